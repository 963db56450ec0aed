#pragma once

#include "shell/controls/nmhdr.h"

#include "oleauto/variantvalue.h"

#include <QFrame>
#include <QRect>
#include <QString>

#include <vector>

class QScrollBar;

// A single-choice list drawn by the program itself, because the finders and the grid's
// drop-down need things a stock list lacks: separator and greyed rows, an optional size
// grip, and a select-on-hover mode. Finder dialogs fill it with rows and read back the
// chosen row's data; the grid's drop-down editor derives from it. Only a click or SetCurSel
// notifies the parent; stepping with the keys moves the current row without a word.
class CPickList : public QFrame {
    Q_OBJECT

public:
    // One row. A separator row cannot become current; a greyed row can.
    struct Item {
        bool separator = false;
        QString text;
        oleauto::Variant data;
        int greyed = 0;
    };

    // Style bits. Hover selection: the row under the pointer becomes current, and a click
    // does not take the keyboard focus. Resizable: a size grip in the bottom-right corner.
    static constexpr unsigned HoverSelection = 0x0001;
    static constexpr unsigned Resizable = 0x0002;

    // The notification code for a change of the current row.
    static constexpr int NotifyCurrentChanged = 1;

    explicit CPickList(QWidget* parent = nullptr, unsigned style = 0, Qt::WindowFlags flags = {});
    ~CPickList() override;

    // Appends a row; a null text makes a separator. With makeCurrent the row becomes current
    // without a notification. Returns the new row's index.
    int AddItem(const QString& text, int greyed = 0, bool makeCurrent = false);
    // Out-of-range indexes are ignored; GetItemData then gives an empty value.
    void SetItemData(int index, const oleauto::Variant& data);
    const oleauto::Variant& GetItemData(int index) const;
    // The whole row, for readers of its text and colour; an empty row when out of range.
    const Item& GetItem(int index) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    void ResetContent();

    // The current row, -1 when none.
    int GetCurSel() const { return m_current; }
    // Makes the row current and tells the parent; an index out of range or already current
    // is ignored. It does not scroll.
    void SetCurSel(int index);
    // The current row's text; empty when there is none.
    QString GetCurText() const;

    // Move the current row over separators, scroll it into view, tell nobody.
    void SelectNext();
    void SelectPrevious();
    // Scroll by a page; the current row stays.
    void PageUp();
    void PageDown();

    // -1 takes the height from the font.
    void SetItemHeight(int pixels);
    int GetItemHeight() const;
    int GetTopIndex() const { return m_top; }
    void SetTopIndex(int index);
    void EnsureVisible(int index);
    void UpdateScrollBar();
    // In widget coordinates; spans the client width (the scroll bar covers its right end).
    QRect GetItemRect(int index) const;
    // Whole rows that fit in the client area.
    int VisibleRows() const;
    bool IsScrollBarShown() const { return m_scrollBarShown; }

signals:
    // Codes NotifyCurrentChanged, NM_CLICK, NM_DBLCLK, NM_SETFOCUS and NM_KILLFOCUS; sent only
    // while the list has a parent.
    void notify(const NMHDR& header);

protected:
    // After a left click has made the row current.
    virtual void OnItemClicked(int index);
    // A double click on the current row.
    virtual void OnItemDblClicked(int index);
    void NotifyParent(int code);

    // The row under a point in widget coordinates: top + rows down, unchecked.
    int RowAt(const QPoint& point) const;
    QRect ClientRect() const { return contentsRect(); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateScrollBar();
    void PlaceScrollBar();
    void OnVScroll(int action);
    bool InGrip(const QPoint& point) const;
    void DrawGrip(QPainter& painter) const;

    unsigned m_style;
    int m_scrollBarWidth;
    int m_gripWidth;
    int m_gripHeight;
    bool m_scrollBarShown = false;
    QScrollBar* m_scrollBar = nullptr;
    bool m_sizing = false;
    QPoint m_sizingStart;
    QRect m_startRect;
    std::vector<Item> m_items;
    int m_top = 0;
    int m_current = -1;
    int m_itemHeight = -1;
    // The height measured from the font, once; a new font measures again.
    mutable int m_fontItemHeight = -1;
};

// Moves the current row's text into text when saving; loading leaves the list as it is.
void DDX_PickList(bool saveAndValidate, const CPickList* list, QString& text);
