/*
 * Runs a drop-down choice for one grid cell. Both public constructors find the starting row, let
 * Open place, fill and show the popup, and then attach a value to each row. Input either moves the
 * selection or calls EndWithKey, which stores the key and gives the focus to the grid. The loss of
 * focus runs EndEdit, which reports the current row and queues the close.
 */
#include "shell/controls/inplacelist.h"

#include "shell/controls/dialogitem.h"
#include "shell/controls/editresultevent.h"
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/virtualkeys.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaObject>
#include <QStyle>

#include <algorithm>

namespace {

// The first index whose entry matches, -1 when none does.
template <typename Entries, typename Matches>
int FirstMatch(const Entries& entries, Matches matches)
{
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

} // namespace

CInPlaceList::CInPlaceList(QWidget* grid, int id, int row, int column, int valueMode)
    : CPickList(grid, CPickList::HoverSelection, Qt::Popup)
    , m_id(id)
    , m_row(row)
    , m_column(column)
    , m_valueMode(valueMode)
{
    // The close queued by EndEdit thereby also frees the list.
    setAttribute(Qt::WA_DeleteOnClose);
    SetDialogItemId(this, id);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    if (grid)
        setFont(grid->font());
}

CInPlaceList::CInPlaceList(QWidget* grid, const QRect& cellRect, int id, int row, int column,
                           const GridTypes::ColumnList& list, const oleauto::Variant& value, unsigned)
    : CInPlaceList(grid, id, row, column, 1)
{
    QStringList texts;
    // Without a list, texts stays empty and m_initialRow stays -1, so the loop below never
    // dereferences it.
    if (list) {
        for (const GridTypes::ColumnListEntry& entry : *list)
            texts.append(entry.text);
        m_initialRow =
            FirstMatch(*list, [&value](const GridTypes::ColumnListEntry& entry) { return SameValue(entry.value, value); });
    }
    Open(grid, cellRect, texts);
    // The rows exist only once Open has added them, in the order of the list, so the same index
    // fits both.
    for (int index = 0; index < texts.size(); ++index)
        SetItemData(index, (*list)[static_cast<std::size_t>(index)].value);
}

CInPlaceList::CInPlaceList(QWidget* grid, const QRect& cellRect, int id, int row, int column,
                           const QStringList& texts, const QString& text, unsigned)
    : CInPlaceList(grid, id, row, column, 0)
{
    // Found before Open, which marks this row and scrolls to it. Case counts: "red" does not match
    // "Red".
    m_initialRow = FirstMatch(texts, [&text](const QString& entry) { return entry == text; });
    Open(grid, cellRect, texts);
    for (int index = 0; index < texts.size(); ++index)
        SetItemData(index, oleauto::Variant(texts.at(index)));
}

// Drops down below the cell, at least as wide as the cell and as the widest entry with a
// space either side and room for the scroll bar, four cells high.
void CInPlaceList::Open(QWidget* grid, const QRect& cellRect, const QStringList& texts)
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // right is one past the last pixel. For a cell from 100 to 179, an entry 90 wide, spaces of 4
    // and a scroll bar of 17, it is max(180, 215), so the list is 115 wide instead of 80.
    const int right =
        std::max(cellRect.right() + 1, cellRect.left() + widest + 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + scrollBar);
    // A popup is a window of its own and is placed in screen coordinates, so the cell's corner is
    // mapped from the grid.
    const QPoint topLeft = grid ? grid->mapToGlobal(QPoint(cellRect.left(), cellRect.bottom() + 1)) : cellRect.bottomLeft();
    setGeometry(QRect(topLeft, QSize(right - cellRect.left(), 4 * cellRect.height())));
    for (int index = 0; index < texts.size(); ++index)
        AddItem(texts.at(index), 0, index == m_initialRow);
    if (m_initialRow >= 0)
        EnsureVisible(m_initialRow);
    show();
    setFocus(Qt::OtherFocusReason);
}

void CInPlaceList::OnItemClicked(int)
{
    // The index is not needed, as EndEdit reads the current selection.
    EndWithKey(VK_RETURN);
}

void CInPlaceList::EndWithKey(unsigned key)
{
    // Stored before the focus moves, because the focus loss leads to EndEdit, which reads it. When
    // the focus goes for another reason the key stays 0.
    m_endKey = key;
    if (QWidget* grid = parentWidget())
        grid->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool CInPlaceList::event(QEvent* event)
{
    // Tab ends the editing instead of moving along the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return CPickList::event(event);
}

void CInPlaceList::keyPressEvent(QKeyEvent* event)
{
    // Ctrl makes the vertical keys leave the cell; without it they move within the list. Left and
    // Right leave either way.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left: EndWithKey(VK_LEFT); return;
    case Qt::Key_Right: EndWithKey(VK_RIGHT); return;
    case Qt::Key_PageUp: ctrl ? EndWithKey(VK_PRIOR) : PageUp(); return;
    case Qt::Key_PageDown: ctrl ? EndWithKey(VK_NEXT) : PageDown(); return;
    case Qt::Key_Up: ctrl ? EndWithKey(VK_UP) : SelectPrevious(); return;
    case Qt::Key_Down: ctrl ? EndWithKey(VK_DOWN) : SelectNext(); return;
    case Qt::Key_Escape:
        SetCurSel(m_initialRow);
        EndWithKey(VK_ESCAPE);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: EndWithKey(VK_TAB); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: EndWithKey(ctrl ? VK_LINEFEED : VK_RETURN); return;
    default: CPickList::keyPressEvent(event); return;
    }
}

void CInPlaceList::focusInEvent(QFocusEvent* event)
{
    // No focus notice: the list is the grid's editor, not a control of its own.
    QFrame::focusInEvent(event);
}

void CInPlaceList::focusOutEvent(QFocusEvent* event)
{
    // Calls QFrame directly, passing over CPickList's handler, as focusInEvent does.
    QFrame::focusOutEvent(event);
    EndEdit();
}

void CInPlaceList::EndEdit()
{
    if (m_reported)
        return;
    // Raised before the event is sent, so that a call arriving while the grid handles it returns
    // at once and no second report goes out.
    m_reported = true;
    GridTypes::EditResultRecord record;
    record.hdr = NMHDR{this, m_id, GridTypes::GN_ENDEDIT};
    record.item.row = m_row;
    record.item.column = m_column;
    record.item.param = static_cast<int>(m_endKey);
    // The key is reported in each case; the value or text is added to the mask below.
    record.item.mask = GridTypes::ItemMask::Param;
    // Escape takes nothing back to the cell, whatever row the pointer moved over: a cell
    // whose value matched no row must not lose it.
    if (m_endKey != VK_ESCAPE) {
        const int current = GetCurSel();
        if (m_valueMode == 1) {
            record.item.mask |= GridTypes::ItemMask::Value;
            record.item.value = GetItemData(current);
        } else {
            record.item.mask |= GridTypes::ItemMask::Text;
            // The rows carry their texts as strings.
            record.item.text = current >= 0 ? FormatStringValue(GetItemData(current)) : QString();
            // Tells a list with no current row from a chosen row whose text is empty.
            record.item.noText = current < 0;
        }
    }
    if (QWidget* grid = parentWidget()) {
        EditResultEvent notice(record);
        QCoreApplication::sendEvent(grid, &notice);
    }
    // Queued so that the focus handling which usually leads here finishes before the list closes.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}
