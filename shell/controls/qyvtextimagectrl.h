#pragma once

#include "imaging/displaymapping.h"

#include "imaging/textinterfaces.h"
#include "storage/comptr.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

// In-place editor for an imaging-engine text item. Rendering (fonts, colours, highlight) is
// left to the engine; this widget paints only the caret on top and translates keyboard,
// mouse and clipboard input into item calls. All state (characters, caret, selection,
// formats) stays in the item, never duplicated here. The caret is placed from the engine's
// caret rectangle, the view scrolls to keep it visible, and selChanged notifies the host
// whenever the selection moves.
//
// Failed engine calls throw ComError to callers of the public functions; in the control's
// own event handlers they are logged and the event ends there.
class CQyvTextImageCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CQyvTextImageCtrl(QWidget* parent = nullptr);
    ~CQyvTextImageCtrl() override;

    // Attaches a text item (which must answer IDispatch, ITextItem and IImageRender; the line
    // and layout interfaces are optional), or detaches with null.
    void Attach(IUnknown* item);

    // The caret position, cached between changes; 0 with nothing attached.
    std::int32_t GetCaret();
    std::int32_t GetSelStart() const;
    std::int32_t GetSelEnd() const;
    void SetCaret(std::int32_t position);
    void SetSelStart(std::int32_t position);
    void SetSelEnd(std::int32_t position);

    // With enter passes set, Enter is left to the dialog (its default button) instead of
    // starting a new paragraph.
    bool EnterPasses() const { return m_enterPasses; }
    void SetEnterPasses(bool passes) { m_enterPasses = passes; }
    QColor Background() const { return m_background; }
    void SetBackground(const QColor& colour);

    // The caret as drawn; empty while none is shown.
    QRect CaretRect() const;
    const DisplayMapping& Mapping() const { return m_mapping; }

    // The editing operations the keys run, for hosts with their own commands.
    void Copy();
    void Paste();

signals:
    void selChanged(int caret, int selStart, int selEnd);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    class XImageEventsSink;
    friend class XImageEventsSink;

    enum CaretState { NoCaret = 0, CaretCached = 1, CaretShown = 2 };

    void SetImage(IUnknown* object);
    void ReleaseInterfaces();
    void OnImageChanged();
    void RecalcLayout(bool invalidate);
    DisplayMapping ComputeLayout(const QRect& rect);
    void UpdateCaret();
    void ForgetCaret();
    void PlaceCaret(std::int32_t position);

    // Editing (qyvtextimagectrl_editing.cpp).
    void MoveCaretTo(std::int32_t target, bool extend);
    void MoveCaretBy(std::int32_t delta, bool extend);
    void MoveCaretToPoint(QPoint point, bool extend);
    void HandleKey(QKeyEvent& event);
    void HandleCharacter(char16_t character);
    void InsertChar(std::uint16_t codePage, char16_t character);
    void DeleteBackward();
    void DeleteForward();
    void DeleteSelection();
    void GetLineHeight(std::int32_t* line, std::int32_t* height);
    void CollapseTo(std::int32_t position);

    // The attached text interface; E_POINTER with none.
    qyvImage::ITextItem& Text() const;

    // Geometry arguments of every engine call.
    qyvImage::TextContext Context() const { return m_measuring.get(); }
    const std::uint8_t* Frame() const { return m_mapping.data() + qyvImage::kTextFrameOffset; }
    bool CanMeasure() const { return m_measuring && !m_clientRect.isEmpty(); }
    // Runs an event's work; a failing engine call is logged.
    static void Guarded(const char* what, const std::function<void()>& work);

    bool m_enterPasses = false;
    QColor m_background = Qt::white;
    ComPtr<qyvImage::IImageRender> m_image;
    DWORD m_eventCookie = 0;
    ComPtr<qyvImage::ITextItem> m_text;
    ComPtr<qyvImage::ITextLines> m_lines;
    ComPtr<qyvImage::ITextLayout> m_layout;
    ComPtr<IDispatch> m_dispatch;
    std::uint32_t m_geometryFlags = 0;
    std::unique_ptr<QImage> m_measuring;
    QRect m_clientRect;
    DisplayMapping m_mapping;
    CaretState m_caretState = NoCaret;
    std::int32_t m_caretPosition = 0;
    int m_caretHeight = 0;
    int m_caretX = 0;
    int m_caretY = 0;
    QTimer m_blink;
    bool m_caretLit = false;
    std::unique_ptr<XImageEventsSink> m_sink;
};
