// The subjects page's in-place edits, the new-entry row, double entry, the single-cell
// clipboard and the drag of subjects onto the tree.

#include "details/detailsdataitemspage.h"

#include "document/details/detailvalue.h"
#include "document/details/detailsvalues.h"
#include "document/details/familydata.h"
#include "document/documentevents.h"
#include "document/thedocument.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/errorbox.h"
#include "foundation/errors/messagepresenter.h"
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

// The clipboard format of a list of subjects, as the tree's drop takes it.
const QString& ItemIdsFormat()
{
    // Built on the first call and kept, so the reference returned stays valid for later callers.
    static const QString format = ClipboardFormatMimeType(QStringLiteral("vq_qel_ItemIDs"));
    return format;
}

// Clears the flag however the change that set it ends.
class BusyScope {
public:
    // The destructor writes false rather than the former value, so scopes on the same flag must
    // not be nested: the inner one would end the outer one's busy state.
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

// Qt keeps override cursors on a stack, so each set needs one restore. Tying the pair to a scope
// keeps them matched on early returns and exceptions.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The variant type a typed cell's text must convert to; VT_EMPTY for text cells.
VARTYPE TypedKindOf(int kind)
{
    switch (kind) {
    case CGridCtrl::CellKind::Integer: return VT_I4;
    case CGridCtrl::CellKind::Real: return VT_R8;
    case CGridCtrl::CellKind::Date: return VT_DATE;
    default: return VT_EMPTY;
    }
}

} // namespace

// Routes the grid's notifications to the page. An exception from a handler, such as the type
// mismatch WriteCell throws, reaches RunUnderStandardHandler before it could unwind into the grid.
void CDetailsDataItemsPage::OnNotify(const CGridCtrl::NotifyRecord& record)
{
    RunUnderStandardHandler([&] {
        switch (record.hdr.code) {
        case CGridCtrl::GN_BEGINEDIT: OnBeginEdit(record.row, record.column); break;
        case CGridCtrl::GN_ENDEDIT: OnEndEdit(record.row, record.column); break;
        case CGridCtrl::GN_BEGINDRAG: OnBeginDrag(); break;
        case CGridCtrl::GN_SELCHANGED: OnSelChanged(); break;
        case CGridCtrl::GN_SORTFINISHED:
            // Sorting has moved the rows, so the shown numbers and the cached subject-to-row
            // numbers no longer match them.
            RenumberRows(1);
            InvalidateRowCache();
            break;
        default: break;
        }
    });
}

// Announces a subject only when exactly one row is selected. The new-entry row has no subject yet,
// so selecting it announces nothing.
void CDetailsDataItemsPage::OnSelChanged()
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
    const CObjectID subject = SubjectOfRow(only);
    if (subject.isEmpty())
        return;
    ItemSelectEvent event(subject, {}, 0);
    Document().Fire(event);
}

// Shows a value without storing it. A graphic cell displays a shortened source path while its
// value remains the graphic's key, which OnBeginEdit reads back; a text cell displays the value as
// text, and other kinds get just the value.
void CDetailsDataItemsPage::ShowCellValue(int row, int column, const oleauto::Variant& value)
{
    const DetailFieldDef definition = GetFieldDefOrDefault(m_fields, FieldOfColumn(column));
    if (definition.Type == DetailFieldGraphic) {
        const QString graphic = DetailValueToText(value);
        m_grid->SetItemText(row, column,
                            graphic.isEmpty() ? QString() : ShortenGraphicPath(Document().GetGraphicSource(graphic)));
    } else if (m_grid->GetItemKind(row, column) == CGridCtrl::CellKind::Text) {
        m_grid->SetItemText(row, column, DetailValueToText(value));
    }
    m_grid->SetItemValue(row, column, value);
}

// Handles graphic fields only, with a dialog in place of typing; other fields return at once and
// are stored by OnEndEdit. The dialog result is stored here through WriteCell.
void CDetailsDataItemsPage::OnBeginEdit(int row, int column)
{
    if (!IsFieldColumn(column) || GetFieldDefOrDefault(m_fields, FieldOfColumn(column)).Type != DetailFieldGraphic)
        return;
    const QString key = DetailValueToText(m_grid->GetItemValue(row, column));
    const CGraphicEntry entry = key.isEmpty() ? CGraphicEntry() : Document().GetGraphic(key, false);
    // The focused widget may be destroyed while the dialog runs; QPointer then turns null and the
    // focus is not restored.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    CGraphicDlg dialog(entry, this);
    const int answer = dialog.DoModal();
    if (focus)
        focus->setFocus();
    if (answer != QDialog::Accepted)
        return;
    const WaitCursor wait;
    if (dialog.IsEmpty()) {
        // Only this subject's value goes: a duplicated subject may name the same graphic,
        // and the job file's save drops the graphics that nothing names any more.
        if (!key.isEmpty()) {
            ShowCellValue(row, column, oleauto::Variant());
            // WriteCell ignores a cell that is not marked modified, and a value set from code has
            // to be marked by hand.
            m_grid->SetModified(true, row, column);
            WriteCell(row, column);
        }
    } else {
        const QString source = dialog.GetPath().isEmpty() ? dialog.GetFileName() : dialog.GetPath();
        // AddGraphic returns the key that becomes the cell's value; the picture itself is not kept
        // in the grid.
        const QString added = Document().AddGraphic(dialog.GetResult(), source);
        m_grid->SetItemValue(row, column, oleauto::Variant(added));
        m_grid->SetModified(true, row, column);
        WriteCell(row, column);
        m_grid->SetItemText(row, column, ShortenGraphicPath(source));
    }
    // With the mark cleared, an end-edit notification for this cell finds nothing left to store.
    m_grid->SetModified(false, row, column);
    m_grid->update();
}

// Stores a finished edit by column: sort order to the family member, label to the subject or its
// relationship, anything else through WriteCell. An unmodified cell returns first, so merely
// opening an editor in the new-entry row creates no subject.
void CDetailsDataItemsPage::OnEndEdit(int row, int column)
{
    if (!m_grid->IsModified(row, column))
        return;
    // The subject has to exist before the writes below, since they address it by ID. The ID is
    // read again afterwards because CreateRowSubject has just put it into the row.
    if (SubjectOfRow(row).isEmpty())
        CreateRowSubject(row);
    const CObjectID subject = SubjectOfRow(row);
    if (column == FixedColumnIndex(DataColumnKind::FamilySortOrder)) {
        if (m_scope == ScopeFamily) {
            // Reading the whole member first keeps its other data, such as the responsible mark,
            // when the order is written back.
            CFamilyMember member = Document().GetFamilyMember(m_familyId, subject);
            member.SortOrder = m_grid->GetItemText(row, column);
            Document().SetFamilyMembersOrder(m_familyId, subject, member);
            FillLabelCell(row, subject);
        }
        return;
    }
    if (column == FixedColumnIndex(DataColumnKind::Label)) {
        const QString text = m_grid->GetItemText(row, column);
        // One column serves two texts: for a subject shown through a relationship, the typed text
        // names that relationship in this folder and leaves the subject's own labels alone.
        if (IsRelationshipRow(subject))
            Document().SetSubjectRelationship(subject, m_folderId, text);
        else
            Document().SetSubjectLabels(subject, text);
        FillLabelCell(row, subject);
    }
    WriteCell(row, column);
    m_grid->SetModified(false, row, column);
}

// Turns the new-entry row into the row of a fresh subject in place, with m_busy set throughout,
// including while the document creates the subject and adds it to the shown family. The ID goes
// into the row data first, then the cells that depend on the subject are filled.
void CDetailsDataItemsPage::CreateRowSubject(int row)
{
    const BusyScope busy(m_busy);
    const CObjectID subject = Document().CreateSubject(m_folderId, QString(), DetailValues());
    m_grid->SetRowData(row, oleauto::Variant(QString(subject)));
    if (m_scope == ScopeFamily && !m_familyId.isEmpty())
        Document().AddFamilyMember(m_familyId, subject);
    if (const int column = FixedColumnIndex(DataColumnKind::Key); column >= 0)
        m_grid->SetItemText(row, column, Document().GetSubjectKey(subject));
    // A valid cache needs just this one entry, because no other row has moved. An invalid one is
    // not patched, as a single entry would not make it complete.
    if (m_rowCacheValid)
        m_rowCache[subject] = row;
    else
        InvalidateRowCache();
    FillCreatedCells(row, subject);
    FillFolderCell(row, subject);
    m_grid->SetItemValue(row, 0, oleauto::Variant(static_cast<std::int32_t>(row)));
    m_grid->AutoSizeColumn(0, MinimumNumberWidth());
}

// Takes the value from the cell, checks that typed text converts, then stores it directly or, in
// double entry, compares it with the stored one. Cells that hold no detail field or were not
// modified are left alone, so callers may pass any cell.
void CDetailsDataItemsPage::WriteCell(int row, int column)
{
    if (!IsFieldColumn(column) || !m_grid->IsModified(row, column))
        return;
    const CObjectID subject = SubjectOfRow(row);
    const CObjectID field = FieldOfColumn(column);
    const QString text = m_grid->GetItemText(row, column);
    const int kind = m_grid->GetItemKind(row, column);
    // Stays empty when the cell's text is empty, so clearing a cell stores an empty value and
    // skips the type check.
    oleauto::Variant value;
    if (kind == CGridCtrl::CellKind::OwnerText) {
        value = m_grid->GetItemValue(row, column);
    } else if (!text.isEmpty()) {
        if (const VARTYPE type = TypedKindOf(kind); type != VT_EMPTY) {
            // A text that is no value of the field's type (a pasted word in a number field)
            // leaves the stored value as it was.
            oleauto::Variant probe(text);
            // The probe is only a test; the value stored comes from the grid. In an integer cell
            // "12" converts and goes on, while "abc" fails, the stored value is shown again and
            // the error is thrown.
            const HRESULT converted = probe.ChangeType(type);
            if (FAILED(converted)) {
                ShowCellValue(row, column, Document().GetSubjectDetailValue(subject, field));
                m_grid->SetModified(false, row, column);
                ThrowComError(DISP_E_TYPEMISMATCH);
            }
            value = m_grid->GetItemValue(row, column);
        } else {
            value = oleauto::Variant(text);
        }
    }
    if (!m_doubleEntry) {
        Document().SetSubjectDetailValue(subject, field, value);
        return;
    }
    const oleauto::Variant stored = Document().GetSubjectDetailValue(subject, field);
    const QString storedText = DetailValueToText(stored);
    const QString newText = DetailValueToText(value);
    // The comparison is by text, so values of different variant types that read the same count as
    // equal. Equal values ask nothing and store nothing; the field is just marked verified.
    if (storedText != newText) {
        UserMessage question;
        question.caption = LoadStringResource(AFX_IDS_APP_TITLE);
        question.text = LoadStringResource(IDS_REPLACE_PREVIOUS_VALUE)
                            .replace(QStringLiteral("%1!s!"), storedText)
                            .replace(QStringLiteral("%2!s!"), newText);
        question.icon = QMessageBox::Question;
        question.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        question.defaultButton = QMessageBox::Cancel;
        question.parent = this;
        // Yes replaces the stored value and No keeps it, and both count as verified. Cancel, or
        // closing the question, empties the cell and returns before the mark, so the field still
        // has to be typed.
        switch (PresentMessage(question)) {
        case QMessageBox::Yes:
            // Verified first: the store's change event refills the row, and an unverified
            // field would show empty there.
            m_verified[subject].insert(field);
            Document().SetSubjectDetailValue(subject, field, value);
            break;
        case QMessageBox::No:
            ShowCellValue(row, column, stored);
            break;
        default:
            ShowCellValue(row, column, oleauto::Variant());
            return;
        }
    }
    m_verified[subject].insert(field);
}

// --- Clipboard ---------------------------------------------------------------------------

void CDetailsDataItemsPage::StoreCellText(int row, int column, const QString& text)
{
    // Cut and paste come through here and are stored as if typed. Unchanged text stops at once, so
    // pasting an empty text into an empty new-entry cell creates no subject.
    if (m_grid->GetItemText(row, column) == text)
        return;
    // Noted before OnEndEdit, which may give the row its subject; afterwards the two cases could
    // not be told apart.
    const bool newEntry = SubjectOfRow(row).isEmpty();
    m_grid->SetItemText(row, column, text);
    m_grid->SetModified(true, row, column);
    // This call does not come through OnNotify, so it needs its own standard handler for errors
    // such as a pasted word in a number field.
    RunUnderStandardHandler([&] { OnEndEdit(row, column); });
    if (newEntry && !SubjectOfRow(row).isEmpty())
        m_grid->SetRowCount(m_grid->GetRowCount(true));
}

// The check comes before the copy, so cutting a read-only cell changes neither the cell nor the
// clipboard.
void CDetailsDataItemsPage::Clipboard::Cut(CGridCtrl& grid)
{
    const CGridCtrl::CellId cell = grid.GetFocusCell();
    if (!grid.IsCellIdEditable(cell))
        return;
    Copy(grid);
    m_page->StoreCellText(cell.row, cell.col, QString());
}

// The grid separates lines with a bare carriage return, so "a\rb" goes out as "a\r\nb" for other
// programs.
void CDetailsDataItemsPage::Clipboard::Copy(CGridCtrl& grid)
{
    const CGridCtrl::CellId cell = grid.GetFocusCell();
    if (!cell.IsValid())
        return;
    QString text = grid.GetItemText(cell.row, cell.col);
    text.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    QGuiApplication::clipboard()->setText(text);
}

void CDetailsDataItemsPage::Clipboard::Paste(CGridCtrl& grid)
{
    const CGridCtrl::CellId cell = grid.GetFocusCell();
    if (!grid.IsCellIdEditable(cell))
        return;
    QString text = QGuiApplication::clipboard()->text();
    // Pairs are replaced before single line feeds. The other way round, "a\r\nb" would become
    // "a\r\rb" and gain an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    m_page->StoreCellText(cell.row, cell.col, text);
}

// Copying needs just a valid cell, so read-only cells can be copied although cut and paste are
// disabled for them.
void CDetailsDataItemsPage::Clipboard::OnUpdateCopy(CGridCtrl& grid, QAction* command)
{
    command->setEnabled(grid.GetFocusCell().IsValid());
}

void CDetailsDataItemsPage::Clipboard::OnUpdateCut(CGridCtrl& grid, QAction* command)
{
    command->setEnabled(grid.IsCellIdEditable(grid.GetFocusCell()));
}

void CDetailsDataItemsPage::Clipboard::OnUpdatePaste(CGridCtrl& grid, QAction* command)
{
    command->setEnabled(grid.IsCellIdEditable(grid.GetFocusCell()));
}

// --- Drag --------------------------------------------------------------------------------

QByteArray CDetailsDataItemsPage::DragPayload(const std::vector<CObjectID>& subjects) const
{
    // The reader must take the parts in this order: folder, family, count, subjects. At most one
    // of the first two is filled. Three subjects dragged from a folder give the folder's ID, an
    // empty ID, the number 3 and three IDs.
    ArchiveMemory archive;
    CObjectID::Write(archive, m_scope == ScopeFolder ? m_folderId : CObjectID());
    CObjectID::Write(archive, m_scope == ScopeFamily ? m_familyId : CObjectID());
    archive.Write32(static_cast<std::uint32_t>(subjects.size()));
    for (const CObjectID& subject : subjects)
        CObjectID::Write(archive, subject);
    // QByteArray copies the bytes, so the result outlives the archive's buffer.
    return QByteArray(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<int>(archive.GetLength()));
}

// Offers the selected subjects as a drag and blocks until the drop ends. While m_dragging is set,
// rows to be removed are collected instead of deleted.
void CDetailsDataItemsPage::OnBeginDrag()
{
    const std::vector<CObjectID> subjects = GetSelectedIds();
    if (subjects.empty())
        return;
    auto data = std::make_unique<QMimeData>();
    data->setData(ItemIdsFormat(), DragPayload(subjects));
    m_dragging = true;
    Qt::DropAction effect = Qt::IgnoreAction;
    try {
        // When m_runDrag is set it runs the drag in place of QDrag and takes over the data.
        if (m_runDrag) {
            effect = m_runDrag(std::move(data));
        } else {
            auto* drag = new QDrag(m_grid);
            // QDrag becomes the owner of the data, hence the release; keeping the unique_ptr would
            // delete it twice.
            drag->setMimeData(data.release());
            effect = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        }
    } catch (...) {
        m_dragging = false;
        // Row numbers left from a failed drag would delete unrelated rows after the next one.
        m_rowsRemovedWhileDragging.clear();
        throw;
    }
    m_dragging = false;
    // Rows of subjects the drop took away go only now, so that the rows did not move
    // under the drag.
    if (effect != Qt::IgnoreAction)
        DeleteRowsFromBottom(m_rowsRemovedWhileDragging);
    m_rowsRemovedWhileDragging.clear();
}
