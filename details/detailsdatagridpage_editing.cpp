// The data pages' in-place edits, the new-entry row, the single-cell clipboard and the drag
// of the selected objects onto the tree.

#include "details/detailsdatagridpage.h"
#include "details/detailsbusyscope.h"
#include "details/graphicsourcetext.h"

#include "document/details/detailvalue.h"
#include "document/details/detailsvalues.h"
#include "document/details/tagstext.h"
#include "document/documentevents.h"
#include "document/thedocument.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "foundation/graphics/graphic.h"
#include "platform/com/errorinfo.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/clipboardformat.h"
#include "shell/graphicdlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace {

// The variant type a typed cell's text must convert to; VT_EMPTY for text cells.
VARTYPE TypedKindOf(int kind)
{
    // Integer, real and date cells each have a type to test against. The default covers text and
    // owner-drawn cells, which WriteCell handles without a conversion.
    switch (kind) {
    case CGridCtrl::CellKind::Integer: return VT_I4;
    case CGridCtrl::CellKind::Real: return VT_R8;
    case CGridCtrl::CellKind::Date: return VT_DATE;
    default: return VT_EMPTY;
    }
}

} // namespace

// All grid notifications pass through one standard handler, so an error thrown while an edit is
// stored or a drag runs is dealt with here and does not escape into the grid.
void CDetailsDataGridPage::OnNotify(const CGridCtrl::NotifyRecord& record)
{
    RunUnderStandardHandler([&] {
        switch (record.hdr.code) {
        case CGridCtrl::GN_BEGINEDIT: OnBeginEdit(record.row, record.column); break;
        case CGridCtrl::GN_ENDEDIT: EndEdit(record.row, record.column); break;
        case CGridCtrl::GN_BEGINDRAG: OnBeginDrag(); break;
        case CGridCtrl::GN_SELCHANGED: OnSelChanged(); break;
        // A sort moves rows without changing their objects, so the numbers in the first column and
        // the map from object to row are both out of date.
        case CGridCtrl::GN_SORTFINISHED:
            RenumberRows(1);
            InvalidateRowCache();
            break;
        default: break;
        }
    });
}

// Announces an object only when exactly one row is selected. With none or several selected,
// nothing is fired and listeners keep what they had.
void CDetailsDataGridPage::OnSelChanged()
{
    int selected = 0;
    int only = -1;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(true); ++row)
        if (m_grid->IsRowSelected(row)) {
            ++selected;
            only = row;
        }
    if (selected != 1)
        return;
    // A selected row without an object, such as the new-entry row, has nothing to announce.
    if (const CObjectID object = ObjectOfRow(only); !object.isEmpty())
        FireSelect(object);
}

// Keeps the shown text and the stored value of a cell in step. A graphic cell shows where the
// graphic came from while its value remains the graphic's key; integer, real and date cells are
// given the value alone.
void CDetailsDataGridPage::ShowCellValue(int row, int column, const oleauto::Variant& value)
{
    const DetailFieldDef definition = GetFieldDefOrDefault(m_fields, FieldOfColumn(column));
    if (definition.Type == DetailFieldGraphic) {
        const QString graphic = DetailValueToText(value);
        m_grid->SetItemText(row, column,
                            graphic.isEmpty() ? QString() : GraphicSourceText(Document().GetGraphicSource(graphic)));
    } else if (m_grid->GetItemKind(row, column) == CGridCtrl::CellKind::Text) {
        m_grid->SetItemText(row, column, DetailValueToText(value));
    }
    m_grid->SetItemValue(row, column, value);
}

// Only graphic fields are handled here, and a dialog takes the place of in-place typing. The
// result is written to the document at once, without waiting for the end of an edit.
void CDetailsDataGridPage::OnBeginEdit(int row, int column)
{
    if (!IsFieldColumn(column) || GetFieldDefOrDefault(m_fields, FieldOfColumn(column)).Type != DetailFieldGraphic)
        return;
    const QString key = DetailValueToText(m_grid->GetItemValue(row, column));
    const CGraphicEntry entry = key.isEmpty() ? CGraphicEntry() : Document().GetGraphic(key, false);
    // The guarded pointer turns null if the widget is destroyed while the dialog is open, so focus
    // is given back only to a widget that still exists.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    CGraphicDlg dialog(entry, this);
    const int answer = dialog.DoModal();
    if (focus)
        focus->setFocus();
    if (answer != QDialog::Accepted)
        return;
    const CWaitCursor wait;
    if (dialog.IsEmpty()) {
        // Only this object's value goes: a duplicated object may name the same graphic,
        // and the job file's save drops the graphics that nothing names any more.
        if (!key.isEmpty()) {
            ShowCellValue(row, column, oleauto::Variant());
            // WriteCell ignores cells that are not marked as modified, so the mark has to be set
            // before the call. It is cleared again at the end of the method.
            m_grid->SetModified(true, row, column);
            WriteCell(row, column);
        }
    } else {
        // The full path is preferred as the source; the bare file name serves when the dialog has
        // no path.
        const QString source = dialog.GetPath().isEmpty() ? dialog.GetFileName() : dialog.GetPath();
        const QString added = Document().AddGraphic(dialog.GetResult(), source);
        // The cell's value is the key that the document returned for the new graphic, which is how
        // the graphic is found when the cell is opened again.
        m_grid->SetItemValue(row, column, oleauto::Variant(added));
        m_grid->SetModified(true, row, column);
        WriteCell(row, column);
        m_grid->SetItemText(row, column, GraphicSourceText(source));
    }
    m_grid->SetModified(false, row, column);
    m_grid->update();
}

// The path of every finished edit: make an object if the row has none, offer the cell to the
// derived page, then handle name and tags, and last write a detail field. Unmodified cells stop at
// once, so just passing through the new-entry row creates nothing.
void CDetailsDataGridPage::EndEdit(int row, int column)
{
    if (!m_grid->IsModified(row, column))
        return;
    if (ObjectOfRow(row).isEmpty())
        CreateRowObject(row);
    // The id is read after the creation step, since a new-entry row has one only from then on.
    const CObjectID object = ObjectOfRow(row);
    // A derived page that returns true has finished with the cell, and nothing below runs for it.
    if (EndEditOwnCell(row, column, object))
        return;
    if (column == ColumnOf(NameKey())) {
        Rename(object, m_grid->GetItemText(row, column));
        // The cell is filled again from the document, so it shows what was actually stored, which
        // may differ from what was typed.
        FillNameCell(row, object);
    } else if (column == FixedColumnIndex(DataColumnKind::Tags)) {
        SetTags(object, SplitTags(m_grid->GetItemText(row, column)));
        FillTagsCell(row, object);
    }
    WriteCell(row, column);
    m_grid->SetModified(false, row, column);
}

// Turns the new-entry row into an ordinary one in place: the new object's id is attached to the
// row, and then the cells that do not come from typing are filled.
void CDetailsDataGridPage::CreateRowObject(int row)
{
    // Creating the object fires an event that would otherwise add a second row for it. The busy
    // state makes the page ignore that event.
    const CDetailsBusyScope busy(m_busy);
    const CObjectID object = CreateObject(row);
    m_grid->SetRowData(row, oleauto::Variant(QString(object)));
    if (const int column = FixedColumnIndex(DataColumnKind::Key); column >= 0)
        m_grid->SetItemText(row, column, KeyOf(object));
    // A valid cache is extended by one entry, which is cheaper than rebuilding it. An invalid one
    // must not be given a single entry as though it were complete.
    if (m_rowCacheValid)
        m_rowCache[object] = row;
    else
        InvalidateRowCache();
    FillCreatedCells(row, object);
    FillNameCell(row, object);
    FillFolderCell(row, object);
    FillTagsCell(row, object);
    m_grid->SetItemValue(row, 0, oleauto::Variant(static_cast<std::int32_t>(row)));
    m_grid->AutoSizeColumn(0, MinimumNumberWidth());
}

// Turns the cell's content into a value and hands it to StoreDetailValue. An empty text leaves the
// variant empty, which is how a field is cleared.
void CDetailsDataGridPage::WriteCell(int row, int column)
{
    if (!IsFieldColumn(column) || !m_grid->IsModified(row, column))
        return;
    const CObjectID object = ObjectOfRow(row);
    const CObjectID field = FieldOfColumn(column);
    const QString text = m_grid->GetItemText(row, column);
    const int kind = m_grid->GetItemKind(row, column);
    oleauto::Variant value;
    if (kind == CGridCtrl::CellKind::OwnerText) {
        value = m_grid->GetItemValue(row, column);
    } else if (!text.isEmpty()) {
        if (const VARTYPE type = TypedKindOf(kind); type != VT_EMPTY) {
            // A text that is no value of the field's type (a pasted word in a number field)
            // leaves the stored value as it was.
            oleauto::Variant probe(text);
            // The conversion runs on a copy only to see whether it succeeds; the value stored
            // comes from the cell. With "abc" in an integer field the conversion to VT_I4 fails,
            // the old value is shown again and the error is raised.
            const HRESULT converted = probe.ChangeType(type);
            if (FAILED(converted)) {
                ShowCellValue(row, column, DetailValueOf(object, field));
                // The mark is cleared before the throw because the line in EndEdit that normally
                // clears it is then never reached.
                m_grid->SetModified(false, row, column);
                ThrowComError(DISP_E_TYPEMISMATCH);
            }
            value = m_grid->GetItemValue(row, column);
        } else {
            value = oleauto::Variant(text);
        }
    }
    StoreDetailValue(row, column, object, field, value);
}

// The plain version ignores row and column. They are passed so that an override can change what
// the cell shows, as double entry does.
void CDetailsDataGridPage::StoreDetailValue(int, int, const CObjectID& object, const CObjectID& field,
                                            const oleauto::Variant& value)
{
    SetDetailValue(object, field, value);
}

// --- Clipboard ---------------------------------------------------------------------------

void CDetailsDataGridPage::StoreCellText(int row, int column, const QString& text)
{
    // Pasting or cutting to the same text is no edit, so it neither writes to the document nor
    // creates an object in the new-entry row.
    if (m_grid->GetItemText(row, column) == text)
        return;
    // Remembered beforehand, because EndEdit gives the row its object and the difference could not
    // be seen afterwards.
    const bool newEntry = ObjectOfRow(row).isEmpty();
    m_grid->SetItemText(row, column, text);
    m_grid->SetModified(true, row, column);
    RunUnderStandardHandler([&] { EndEdit(row, column); });
    if (newEntry && !ObjectOfRow(row).isEmpty())
        m_grid->SetRowCount(m_grid->GetRowCount(true));
}

// The cell must be editable before anything is copied, so cutting from a read-only cell leaves the
// clipboard as it was.
void CDetailsDataGridPage::Clipboard::Cut(CGridCtrl& grid)
{
    const CGridCtrl::CellId cell = grid.GetFocusCell();
    if (!grid.IsCellIdEditable(cell))
        return;
    Copy(grid);
    m_page->StoreCellText(cell.row, cell.col, QString());
}

void CDetailsDataGridPage::Clipboard::Copy(CGridCtrl& grid)
{
    const CGridCtrl::CellId cell = grid.GetFocusCell();
    if (!cell.IsValid())
        return;
    QString text = grid.GetItemText(cell.row, cell.col);
    // Cells break lines with a lone carriage return, while the clipboard gets the pair: "a\rb" is
    // copied as "a\r\nb". Paste does the reverse.
    text.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    QGuiApplication::clipboard()->setText(text);
}

void CDetailsDataGridPage::Clipboard::Paste(CGridCtrl& grid)
{
    const CGridCtrl::CellId cell = grid.GetFocusCell();
    if (!grid.IsCellIdEditable(cell))
        return;
    QString text = QGuiApplication::clipboard()->text();
    // Pairs are reduced first. If line feeds were replaced first, "a\r\nb" would become "a\r\rb",
    // with an extra empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    m_page->StoreCellText(cell.row, cell.col, text);
}

void CDetailsDataGridPage::Clipboard::OnUpdateCopy(CGridCtrl& grid, QAction* command)
{
    command->setEnabled(grid.GetFocusCell().IsValid());
}

void CDetailsDataGridPage::Clipboard::OnUpdateCut(CGridCtrl& grid, QAction* command)
{
    command->setEnabled(grid.IsCellIdEditable(grid.GetFocusCell()));
}

void CDetailsDataGridPage::Clipboard::OnUpdatePaste(CGridCtrl& grid, QAction* command)
{
    command->setEnabled(grid.IsCellIdEditable(grid.GetFocusCell()));
}

// --- Drag --------------------------------------------------------------------------------

QByteArray CDetailsDataGridPage::DragPayload(const std::vector<CObjectID>& objects) const
{
    ArchiveMemory archive;
    CObjectID::Write(archive, m_scope == ScopeFolder ? m_folderId : CObjectID());
    if (DragCarriesFamily())
        CObjectID::Write(archive, m_scope == ScopeFamily ? m_familyId : CObjectID());
    archive.Write32(static_cast<std::uint32_t>(objects.size()));
    for (const CObjectID& object : objects)
        CObjectID::Write(archive, object);
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

void CDetailsDataGridPage::OnBeginDrag()
{
    const std::vector<CObjectID> objects = GetSelectedIds();
    if (objects.empty())
        return;
    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardFormatMimeType(DragFormat()), DragPayload(objects));
    // Set before the drag starts, since the drop can remove objects while exec is still running.
    m_dragging = true;
    Qt::DropAction effect = Qt::IgnoreAction;
    try {
        if (m_runDrag) {
            effect = m_runDrag(std::move(data));
        } else {
            auto* drag = new QDrag(m_grid);
            // The drag object takes ownership of the data, hence the release. Qt also disposes of
            // the drag itself, so it is not deleted here.
            drag->setMimeData(data.release());
            effect = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        }
    } catch (...) {
        // An error must not leave the page believing a drag is still under way, nor leave row
        // numbers behind for the next drag to delete.
        m_dragging = false;
        m_rowsRemovedWhileDragging.clear();
        throw;
    }
    m_dragging = false;
    // Rows of objects the drop took away go only now, so that the rows did not move
    // under the drag.
    if (effect != Qt::IgnoreAction)
        DeleteRowsFromBottom(m_rowsRemovedWhileDragging);
    // Cleared in either case, so rows noted during a drag that was ignored are not carried over to
    // a later one.
    m_rowsRemovedWhileDragging.clear();
}
