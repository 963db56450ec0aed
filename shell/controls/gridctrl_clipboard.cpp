// The clipboard, clearing and drag and drop: cell texts travel as lines of tab-separated
// fields, and an owner with a clipboard of its own takes every clipboard command instead.
#include "shell/controls/gridctrl.h"

#include "shell/controls/mousekeyflags.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

#include <vector>

CGridCtrl::CClipboardOps::~CClipboardOps() = default;

void CGridCtrl::SetClipboardOps(std::unique_ptr<CClipboardOps> operations)
{
    m_clipboardOps = std::move(operations);
}

void CGridCtrl::OnEditCopy()
{
    if (m_clipboardOps) {
        m_clipboardOps->Copy(*this);
        return;
    }
    if (std::unique_ptr<QMimeData> data = CreateClipboardData())
        QApplication::clipboard()->setMimeData(data.release());
}

void CGridCtrl::OnEditCut()
{
    if (m_clipboardOps) {
        m_clipboardOps->Cut(*this);
        return;
    }
    if (!EditingEnabled)
        return;
    std::unique_ptr<QMimeData> data = CreateClipboardData();
    if (!data)
        return;
    QApplication::clipboard()->setMimeData(data.release());
    ClearSelectedCells();
}

void CGridCtrl::OnEditPaste()
{
    if (m_clipboardOps) {
        m_clipboardOps->Paste(*this);
        return;
    }
    if (!EditingEnabled)
        return;
    CellId start;
    const CellRange range = GetSelectedCellRange();
    if (range.IsValid())
        start = CellId(range.minRow, range.minCol);
    else if (m_focusCell.IsValid())
        start = m_focusCell;
    else if (GetTopLeftNonFixedCell().IsValid())
        start = GetTopLeftNonFixedCell();
    else
        return;
    if (const QMimeData* data = QApplication::clipboard()->mimeData())
        PasteText(start.row, start.col, data);
}

void CGridCtrl::OnUpdateEditCopy(QAction* action)
{
    if (m_clipboardOps)
        m_clipboardOps->OnUpdateCopy(*this, action);
    else if (action)
        action->setEnabled(GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditCut(QAction* action)
{
    if (m_clipboardOps)
        m_clipboardOps->OnUpdateCut(*this, action);
    else if (action)
        action->setEnabled(EditingEnabled && GetSelectedCount() > 0);
}

void CGridCtrl::OnUpdateEditPaste(QAction* action)
{
    if (m_clipboardOps) {
        m_clipboardOps->OnUpdatePaste(*this, action);
        return;
    }
    if (!action)
        return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    action->setEnabled(IsValidCell(m_focusCell.row, m_focusCell.col) && IsCellIdEditable(m_focusCell) && data
                       && data->hasText());
}

// The selected block, or the focus cell alone: a row's cells separated by tabs, rows by line
// feeds. Inside a block only the selected cells give their text; the others stay empty
// between their tabs.
std::unique_ptr<QMimeData> CGridCtrl::CreateClipboardData()
{
    CellRange range = GetSelectedCellRange();
    if (!range.IsValid())
        range = CellRange(m_focusCell.row, m_focusCell.col, m_focusCell.row, m_focusCell.col);
    if (!range.IsValid() || range.maxRow >= GetRowCount(true) || range.maxCol >= GetColumnCount())
        return nullptr;
    const bool single = range.minRow == range.maxRow && range.minCol == range.maxCol;
    QString text;
    for (int row = range.minRow; row <= range.maxRow; ++row) {
        for (int column = range.minCol; column <= range.maxCol; ++column) {
            const CGridCell* cell = GetCell(row, column);
            if (cell && (single || (cell->state & CellState::Selected)))
                text += cell->text;
            if (column < range.maxCol)
                text += QLatin1Char('\t');
        }
        if (row < range.maxRow)
            text += QLatin1Char('\n');
    }
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// Lines go to successive rows and their tab-separated fields to successive columns from the
// start cell on. Every field keeps its place, an empty one included, so that a table copied
// elsewhere lands cell for cell; commas are part of a field ("Smith, John" is one name).
// Fields beyond the grid are dropped and read-only cells keep their contents.
bool CGridCtrl::PasteText(int row, int column, const QMimeData* data)
{
    if (!IsValidCell(row, column) || !IsCellEditable(row, column) || !data || !data->hasText())
        return false;
    QString text = data->text();
    const int end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int line = 0; line < lines.size(); ++line) {
        // The empty text after a final line feed is no line of its own.
        if (lines.at(line).isEmpty() && line == lines.size() - 1)
            break;
        const QStringList fields = lines.at(line).split(QLatin1Char('\t'));
        for (int field = 0; field < fields.size(); ++field) {
            const int targetRow = row + line;
            const int targetColumn = column + field;
            if (!IsValidCell(targetRow, targetColumn) || !IsCellEditable(targetRow, targetColumn))
                continue;
            SendNotify(targetRow, targetColumn, -1, -1, GN_BEGINEDIT);
            SetItemText(targetRow, targetColumn, fields.at(field).trimmed());
            SetModified(true, targetRow, targetColumn);
            SendNotify(targetRow, targetColumn, -1, -1, GN_ENDEDIT);
            SetItemState(targetRow, targetColumn, GetItemState(targetRow, targetColumn) & ~CellState::Selected);
        }
    }
    viewport()->update();
    return true;
}

// Emptied cells lose their value with their text, so that a typed cell holds nothing the
// user no longer sees. Check boxes and expanders keep theirs: an empty value would remove
// the box itself.
void CGridCtrl::ClearSelectedCells()
{
    if (!EditingEnabled)
        return;
    std::vector<CellId> cells(m_selectedCells.begin(), m_selectedCells.end());
    if (cells.empty() && IsValidCell(m_focusCell.row, m_focusCell.col))
        cells.push_back(m_focusCell);
    for (const CellId& id : cells) {
        if (!IsValidCell(id.row, id.col) || !IsCellIdEditable(id))
            continue;
        SendNotify(id.row, id.col, -1, -1, GN_BEGINEDIT);
        CGridCell* cell = GetCell(id.row, id.col);
        EmptyCell(cell, id.row, id.col);
        if (cell->kind != CellKind::CheckBox && cell->kind != CellKind::Expander)
            cell->value = oleauto::Variant();
        SetModified(true, id.row, id.col);
        SendNotify(id.row, id.col, -1, -1, GN_ENDEDIT);
    }
    if (m_redraw)
        viewport()->update();
}

QPixmap CGridCtrl::CreateDragImage(QSize* size)
{
    QRect rect;
    if (!GetCellRect(m_focusCell.row, m_focusCell.col, &rect))
        return QPixmap();
    const QColor background = isEnabled() ? BackColour : DisabledBackColour;
    QPixmap image(rect.size());
    image.fill(background);
    {
        QPainter painter(&image);
        DrawCell(painter, m_focusCell.row, m_focusCell.col, QRect(QPoint(0, 0), rect.size()));
    }
    image.setMask(image.createMaskFromColor(background));
    if (size)
        *size = rect.size();
    return image;
}

void CGridCtrl::SetDropMark(const CellId& cell, bool on)
{
    if (!IsValidCell(cell.row, cell.col))
        return;
    const unsigned state = GetItemState(cell.row, cell.col);
    SetItemState(cell.row, cell.col, on ? state | CellState::DropTarget : state & ~CellState::DropTarget);
    RedrawCell(cell.row, cell.col);
}

Qt::DropAction CGridCtrl::OnDragEnter(const QMimeData* data, unsigned keyState, const QPoint& point)
{
    if (!DragDropEnabled || !data || !data->hasText())
        return Qt::IgnoreAction;
    m_dropCell = GetCellFromPoint(point, false);
    if (!IsValidCell(m_dropCell.row, m_dropCell.col) || !IsCellIdEditable(m_dropCell))
        return Qt::IgnoreAction;
    SetDropMark(m_dropCell, true);
    return (keyState & MK_CONTROL) ? Qt::CopyAction : Qt::MoveAction;
}

Qt::DropAction CGridCtrl::OnDragOver(const QMimeData* data, unsigned keyState, const QPoint& point)
{
    if (!DragDropEnabled || !EditingEnabled || !data || !data->hasText())
        return Qt::IgnoreAction;
    const CellId cell = GetCellFromPoint(point, false);
    if (!IsValidCell(cell.row, cell.col)) {
        OnDragLeave();
        m_dropCell = CellId();
        return Qt::IgnoreAction;
    }
    if (!IsCellIdEditable(cell))
        return Qt::IgnoreAction;
    if (cell != m_dropCell) {
        SetDropMark(m_dropCell, false);
        SetDropMark(cell, true);
        m_dropCell = cell;
    }
    return (keyState & MK_CONTROL) ? Qt::CopyAction : Qt::MoveAction;
}

void CGridCtrl::OnDragLeave()
{
    SetDropMark(m_dropCell, false);
}

bool CGridCtrl::OnDrop(const QMimeData* data, Qt::DropAction, const QPoint&)
{
    if (!DragDropEnabled || !IsValidCell(m_dropCell.row, m_dropCell.col) || !IsCellIdEditable(m_dropCell))
        return false;
    m_mouseMode = MOUSE_NOTHING;
    OnDragLeave();
    return PasteText(m_dropCell.row, m_dropCell.col, data);
}
