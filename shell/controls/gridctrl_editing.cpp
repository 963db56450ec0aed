// In-place editing: which editor a cell gets and with what, check boxes and expanders that
// toggle instead, taking an editor's result back into the cell, the new-entry row growing,
// and moving straight on to the next cell with the key that ended the editor.
#include "shell/controls/gridctrl.h"

#include "shell/controls/drawtext.h"
#include "shell/controls/editresultevent.h"
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/inplacecurrency.h"
#include "shell/controls/inplacedate.h"
#include "shell/controls/inplaceedit.h"
#include "shell/controls/inplacelist.h"
#include "shell/controls/virtualkeys.h"

#include "foundation/text/oledatetime.h"

#include <QGuiApplication>
#include <QStringList>

namespace {

Qt::Alignment EditorAlignment(unsigned format)
{
    if (format & DT_RIGHT)
        return Qt::AlignRight;
    if (format & DT_CENTER)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

COleDateTime EditorDate(const oleauto::Variant& value)
{
    if (IsEmptyValue(value))
        return COleDateTime(0.0, COleDateTime::null);
    oleauto::Variant date = value;
    if (FAILED(date.ChangeType(VT_DATE)))
        return COleDateTime(0.0, COleDateTime::invalid);
    return COleDateTime(date.get().date);
}

COleCurrency EditorCurrency(const oleauto::Variant& value)
{
    if (IsEmptyValue(value))
        return COleCurrency(CY{0}, COleCurrency::null);
    oleauto::Variant amount = value;
    if (FAILED(amount.ChangeType(VT_CY)))
        return COleCurrency(CY{0}, COleCurrency::invalid);
    return COleCurrency(amount.get().cyVal);
}

// How the text editor filters typed characters for a kind.
int CharacterFilterFor(int kind)
{
    switch (kind) {
    case GridTypes::CellKind::Integer: return CInPlaceEdit::IntegerCharacters;
    case GridTypes::CellKind::Real: return CInPlaceEdit::RealCharacters;
    default: return CInPlaceEdit::AnyCharacter;
    }
}

bool IsMultiLineKind(int kind)
{
    return kind != GridTypes::CellKind::Text && kind != GridTypes::CellKind::Integer
        && kind != GridTypes::CellKind::Real;
}

// The keys that move the focus on when they end an editor.
bool MovesOn(unsigned key)
{
    return key == VK_TAB || key == VK_LINEFEED || (key >= VK_PRIOR && key <= VK_DOWN);
}

// The key that moves on again while the focus has landed on a read-only cell; 0 stops.
unsigned KeyPastReadOnly(unsigned key)
{
    switch (key) {
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT: return key;
    case VK_LINEFEED:
    case VK_END: return VK_RIGHT;
    case VK_HOME: return VK_LEFT;
    default: return 0;
    }
}

} // namespace

// The editor lies exactly over the part of the cell that is drawn, in the grid's own
// coordinates (editors are children of the grid, the cells are drawn in its viewport).
QRect CGridCtrl::EditorRect(int row, int column) const
{
    QRect cellRect;
    GetCellRect(row, column, &cellRect);
    return DrawRectForCell(cellRect).translated(viewport()->geometry().topLeft());
}

void CGridCtrl::EditCell(int row, int column, unsigned startCharacter)
{
    EnsureVisible(row, column);
    if (!IsValidCell(row, column) || !IsCellEditable(row, column) || !IsCellVisible(row, column))
        return;
    const QRect rect = EditorRect(row, column);
    ItemInfo item;
    item.row = row;
    item.column = column;
    item.mask = ItemMask::Text | ItemMask::Value | ItemMask::Format;
    GetItem(item, true);
    const bool byMouseOrKey = startCharacter == 1 || startCharacter == VK_SPACE;
    const int kind = GetItemKind(row, column);
    // Check boxes and expanders toggle in place, reported as one edit.
    const auto toggleTo = [&](bool on) {
        SendNotify(row, column, -1, -1, GN_BEGINEDIT);
        SetItemValue(row, column, oleauto::Variant(on));
        SetModified(true, row, column);
        SendNotify(row, column, -1, -1, GN_ENDEDIT);
        RefreshCell(CellId(row, column));
    };

    switch (kind) {
    case CellKind::OwnerText:
        if (byMouseOrKey)
            SendNotify(row, column, -1, -1, GN_BEGINEDIT);
        return;
    case CellKind::CheckBox: {
        if (IsEmptyValue(item.value) || !byMouseOrKey)
            return;
        bool readable = false;
        const bool on = ValueAsBool(item.value, &readable);
        toggleTo(readable ? !on : true);
        return;
    }
    case CellKind::Expander: {
        if (IsEmptyValue(item.value))
            return;
        bool readable = false;
        const bool value = ValueAsBool(item.value, &readable);
        const bool current = readable ? value : true;
        bool expanded = current;
        if (byMouseOrKey)
            expanded = !current;
        else if (startCharacter == '+')
            expanded = true;
        else if (startCharacter == '-')
            expanded = false;
        else
            return;
        if (expanded != current)
            toggleTo(expanded);
        return;
    }
    default:
        break;
    }

    SendNotify(row, column, -1, -1, GN_BEGINEDIT);
    const Qt::Alignment alignment = EditorAlignment(item.format);
    const ColumnList list = GetColumnList(column);
    // The editors are children of the grid that close and delete themselves.
    switch (kind) {
    case CellKind::List:
        if (byMouseOrKey)
            new CInPlaceList(this, rect, InPlaceEditorId, row, column, list, item.value, startCharacter);
        return;
    case CellKind::Date:
        new CInPlaceDate(this, rect, alignment, InPlaceEditorId, row, column, EditorDate(item.value), startCharacter);
        return;
    case CellKind::Currency:
        new CInPlaceCurrency(this, rect, alignment, InPlaceEditorId, row, column, EditorCurrency(item.value),
                             startCharacter);
        return;
    default:
        break;
    }
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    if (byMouseOrKey && list && !list->empty() && ctrl) {
        // A value picked from the column's list into a text cell.
        QStringList texts;
        for (const ColumnListEntry& entry : *list)
            texts.append(entry.text);
        new CInPlaceList(this, rect, InPlaceEditorId, row, column, texts, item.text, startCharacter);
        return;
    }
    new CInPlaceEdit(this, rect, alignment, InPlaceEditorId, row, column, item.text, startCharacter,
                     CharacterFilterFor(kind), IsMultiLineKind(kind));
}

void CGridCtrl::OnEndEditText(int row, int column, const QString& text)
{
    if (GetItemText(row, column) == text)
        return;
    SetModified(true, row, column);
    SetItemText(row, column, text);
}

void CGridCtrl::OnEndEditValue(int row, int column, const oleauto::Variant& value)
{
    if (SameValue(GetItemValue(row, column), value))
        return;
    SetModified(true, row, column);
    SetItemValue(row, column, value);
}

void CGridCtrl::customEvent(QEvent* event)
{
    if (event->type() != EditResultEvent::EventType()) {
        QAbstractScrollArea::customEvent(event);
        return;
    }
    const EditResultRecord& record = static_cast<EditResultEvent*>(event)->Record();
    if (record.hdr.idFrom == InPlaceEditorId && record.hdr.code == GN_ENDEDIT)
        OnEndInPlaceEdit(record);
}

void CGridCtrl::OnEndInPlaceEdit(const EditResultRecord& record)
{
    const ItemInfo& item = record.item;
    const int row = item.row;
    const int column = item.column;
    bool changed = false;
    if (item.mask & ItemMask::Value) {
        changed = !SameValue(GetItemValue(row, column), item.value);
        OnEndEditValue(row, column, item.value);
    }
    if (item.mask & ItemMask::Text) {
        const QString text = item.noText ? QString() : item.text;
        changed = changed || GetItemText(row, column) != text;
        OnEndEditText(row, column, text);
    }
    RefreshCell(CellId(row, column));
    SendNotify(row, column, -1, -1, GN_ENDEDIT);

    // A change in the new-entry row makes it an ordinary row, with a new one below it.
    if (changed && m_newEntryRow && row == GetRowCount(true) - 1)
        SetRowCount(GetRowCount(true));

    const unsigned key = static_cast<unsigned>(item.param);
    if (!MovesOn(key))
        return;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    CellId before = m_focusCell;
    OnKeyDown(key, modifiers);
    while (m_focusCell != before && IsItemReadOnly(m_focusCell.row, m_focusCell.col)) {
        const unsigned again = KeyPastReadOnly(key);
        if (again == 0)
            break;
        before = m_focusCell;
        OnKeyDown(again, modifiers);
    }
    if (!IsItemReadOnly(m_focusCell.row, m_focusCell.col))
        EditCell(m_focusCell.row, m_focusCell.col, key);
}
