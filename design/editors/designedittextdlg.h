#pragma once

#include "designengine/textelements.h"
#include "storage/comptr.h"

#include <QDialog>
#include <QSize>

#include <cstdint>
#include <functional>
#include <map>

class CAlphaToolBar;
class CColourPicker;
class CQyvTextImageCtrl;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Control ids of the text editor and the commands of its tool bar.
enum DesignEditTextControl : int {
    kEditTextControlId = 3182,
    kEditTextFaceId = 3183,
    kEditTextColourId = 3184,
    kEditTextSizeId = 3215,
    kEditTextSpacingId = 3217,
    kEditTextSpacingLabelId = 3218,
    kEditTextOpacityId = 3424,
};
enum DesignEditTextCommand : int {
    kEditTextAlignLeft = 33301,
    kEditTextAlignRight = 33302,
    kEditTextAlignCentre = 33303,
    kEditTextBold = 33304,
    kEditTextItalic = 33305,
    kEditTextUnderline = 33306,
    kEditTextFacePlace = 33307,
    kEditTextColourPlace = 33310,
    kEditTextFit = 33312,
    kEditTextSizePlace = 33314,
    kEditTextWrap = 33315,
    kEditTextAlignTop = 33316,
    kEditTextAlignBottom = 33317,
    kEditTextAlignMiddle = 33318,
    kEditTextSpacingPlace = 33319,
    kEditTextSpacingLabelPlace = 33320,
    kEditTextOpacityPlace = 33321,
};

// What a caller leaves out of the editor: the fit-to-frame button (sizes then always show in
// the extent's unit), the word-wrap button (Return then presses OK instead of breaking the
// line) and the vertical alignments.
enum TextEditOption : std::uint32_t {
    kTextEditNoFit = 1,
    kTextEditSingleLine = 2,
    kTextEditNoVerticalAlign = 4,
};

// The editor of a text element or a curved text: the text is typed and selected in place over
// a preview, and every tool-bar control acts at once on the selection (or, with none, on what
// is typed next). OK gives the text object its scale factor back, which stays 1.0 while the
// sizes are edited, and writes a curved text back from the copy it was edited in, with its
// letter spacing; Cancel leaves a plain text as edited (undoing is the caller's) and a curved
// one as it was. A window size the user gives is taken again by the next editor opened while
// the program runs.
class CDesignEditTextDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDesignEditTextDlg(QWidget* parent = nullptr);
    ~CDesignEditTextDlg() override;

    // The object to edit: a text object (IDesignText, E_POINTER raised without it), or a
    // curved text, copied into a new text object (E_NOINTERFACE raised when none is made).
    void SetText(IUnknown* text, std::uint32_t options);
    void SetCurvedText(IUnknown* curved, std::uint32_t options);

    // Lays the window out, fills its controls and attaches the text; exec() does it first,
    // and a host or a test that shows the dialog itself calls it.
    void OnInitDialog();
    int exec() override;
    void accept() override;
    void reject() override;

    CQyvTextImageCtrl& TextControl() const { return *m_textControl; }
    QComboBox& FaceList() const { return *m_face; }
    QLineEdit& SizeEdit() const { return *m_size; }
    QLineEdit& SpacingEdit() const { return *m_spacing; }
    QLineEdit& OpacityEdit() const { return *m_opacity; }
    CColourPicker& ColourButton() const { return *m_colour; }
    QPushButton& OkButton() const { return *m_ok; }
    // The tool-bar button of a command, null where the editor has none; and the state it
    // shows (partly checked where the selection is mixed).
    QAction* Command(int id) const;
    Qt::CheckState CommandState(int id) const;
    // The text being edited: the plain text itself, or the copy of a curved one.
    IDesignTextFrame* EditedText() const { return m_frame.Get(); }

    // The arrows of the size, spacing and opacity fields: steps > 0 up.
    void StepSize(int steps);
    void StepSpacing(int steps);
    void StepOpacity(int steps);
    // Runs a tool-bar command as its button's click does.
    void RunCommand(int id);

    // The window size the user last gave a text editor while the program runs (empty
    // before any).
    static QSize RememberedSize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class StepField;

    void BuildToolbar();
    // The preview's size of a raw 1.0 in pixels, 0 to follow the text's frame.
    void PinItemSize(double width);
    QAction* EmbedControl(int placeId, QWidget* control);
    void DeleteCommand(int id);
    void FillFaces();
    // The face's entry in the face list, entered when the system has no such face; -1 for
    // none (a selection of several faces).
    int FaceIndex(const QString& face);
    void ReadLayoutButtons();
    void UpdateFromSelection();
    void SetCommandState(int id, Qt::CheckState state);
    void OnCommand(int id);
    // The selection ordered, [start, end).
    void Selection(std::int32_t* start, std::int32_t* end) const;
    bool SizesInUnits() const;
    void ApplyFormat(const qyvImage::TextCharFormat& format);
    void OnEffect(int id, std::uint32_t effect);
    void OnAlignment(int id, std::uint32_t alignment);
    void OnVerticalAlignment(int id, std::int32_t alignment);
    void OnFit();
    void OnWrap();
    void OnSizeTyped();
    void OnOpacityTyped();
    // Runs a control's work under the standard error boxes; the dialog stays open.
    void Guarded(const char* what, const std::function<void()>& work);

    ComPtr<IDesignText> m_text;
    ComPtr<IDesignTextLayout> m_layout;
    ComPtr<IDesignTextFrame> m_frame;
    ComPtr<IUnknown> m_curved;
    std::uint32_t m_options = 0;
    bool m_isCurved = false;
    double m_savedScale = 1.0;
    QSize m_initialSize;

    CAlphaToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_commands;
    std::map<int, Qt::CheckState> m_states;
    CQyvTextImageCtrl* m_textControl = nullptr;
    QComboBox* m_face = nullptr;
    QLineEdit* m_size = nullptr;
    QWidget* m_sizeField = nullptr;
    QLabel* m_spacingLabel = nullptr;
    QLineEdit* m_spacing = nullptr;
    QWidget* m_spacingField = nullptr;
    CColourPicker* m_colour = nullptr;
    QLineEdit* m_opacity = nullptr;
    QWidget* m_opacityField = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
