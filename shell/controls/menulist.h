#pragma once

#include "shell/controls/nmhdr.h"

#include "oleauto/variantvalue.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QAction;
class QMenu;

// A compact choice box: a framed field that shows the current choice's text and, on a left
// click, offers every choice in a popup menu with the current one checked. Dialogs use it
// where a drop-down list would take too much room. Each choice carries a value; lookups by
// value take the first choice whose value is equal (same type and same value).
class CMenuList : public QWidget {
    Q_OBJECT

public:
    struct Item {
        oleauto::Variant value;
        QString text;
    };

    // The notification code sent after every choice from the menu, also when the chosen
    // entry was current already.
    static constexpr int NotifyChoice = 1;

    explicit CMenuList(QWidget* parent = nullptr);
    ~CMenuList() override;

    // Adds a choice at the end, or at position (clamped to the valid range). makeCurrent also
    // selects it, storing a copy of the value as the current choice. Throws
    // oleauto::VariantError if the value is not copyable. Neither call repaints.
    void AddItem(const oleauto::Variant& value, const QString& text, bool makeCurrent = false);
    void InsertItem(int position, const oleauto::Variant& value, const QString& text, bool makeCurrent = false);
    // A choice of the int form dialogs move their values with (SetValue(int), GetValueInt).
    void AddItem(int value, const QString& text, bool makeCurrent = false);
    // No choices and no current choice.
    void RemoveAll();

    // The first choice with an equal value becomes current. With no such choice an empty
    // value clears the current choice and any other value changes nothing. Never notifies.
    void SetValue(const oleauto::Variant& value);
    // The int form dialogs move their values with.
    void SetValue(int value);
    // Value of the selected choice, or an empty variant when nothing is selected.
    oleauto::Variant GetValue() const;
    // The current value as an int (0 when there is none); a value that does not convert
    // throws oleauto::VariantError.
    int GetValueInt() const;
    bool HasCurrent() const { return m_hasCurrent; }
    // The text of the first choice with an equal value; empty when none has it.
    QString GetTextOf(const oleauto::Variant& value) const;
    // The choices sorted by text, ignoring case. The shown text stays what it was.
    void SortItems();

    const std::vector<Item>& Items() const { return m_items; }

    // Room for the widest choice inside the frame, so that a layout never squeezes the
    // field away (it has no contents a layout could measure otherwise).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The current choice's text as shown; empty when there is none.
    QString CurrentText() const { return m_hasCurrent ? m_current.text : QString(); }

signals:
    void notify(const NMHDR& header);

protected:
    // Shows the menu at the global point and returns the chosen entry, or null. Tests put a
    // scripted choice in place of the user's.
    virtual QAction* ExecMenu(QMenu& menu, const QPoint& globalPosition);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void MakeCurrent(const Item& item);
    void PopupMenu();

    std::vector<Item> m_items;
    // A copy of the current choice, not a reference into the list: inserting or sorting
    // later does not change what is shown.
    Item m_current;
    bool m_hasCurrent = false;
};

// Dialog data exchange of an int value: saving reads the current value, loading sets it.
void DDX_MenuList(bool saveAndValidate, CMenuList& list, int& value);
