// The commands every data page answers: delete, duplicate, home folder, copying a key, the
// retouching mark, unique keys, populate, change case, the column layout and selecting every
// row.
#include "details/detailsdatagridpage.h"

#include "details/detailsbusyscope.h"
#include "details/detailschangecasedlg.h"
#include "details/detailsconfirm.h"
#include "details/detailsdatacolumnsdlg.h"
#include "details/detailsdatacommands.h"
#include "details/detailspopulatedlg.h"
#include "document/details/detailsvalues.h"
#include "document/details/changecasechoice.h"
#include "document/details/detailspagekind.h"
#include "document/details/populatesettings.h"
#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"
#include "foundation/archive/objectidset.h"
#include "foundation/events/waitcursor.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/commandtarget.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

#include <set>

namespace {

// The sorting calls take a set, so the order of the list is lost here and callers sort the result
// again before they work through it.
CObjectIDSet ObjectSetOf(const std::vector<CObjectID>& objects)
{
    CObjectIDSet set;
    for (const CObjectID& object : objects)
        set.Insert(object);
    return set;
}

// Any kind that is neither folder nor family falls through to the subjects command, so a new kind
// of page needs its own branch here.
unsigned PopulateCommandOf(int kind)
{
    return kind == kFolderPage ? ID_DETAILS_POPULATE_FOLDERS
         : kind == kFamilyPage ? ID_DETAILS_POPULATE_FAMILIES
                               : ID_DETAILS_POPULATE_SUBJECTS;
}

unsigned ChangeCaseCommandOf(int kind)
{
    return kind == kFolderPage ? ID_DETAILS_CHANGE_CASE_FOLDERS
         : kind == kFamilyPage ? ID_DETAILS_CHANGE_CASE_FAMILIES
                               : ID_DETAILS_CHANGE_CASE_SUBJECTS;
}

} // namespace

// With a ui object the call only reports whether the command can run; without one it runs it. True
// means this page has answered, even if the command is disabled, and false leaves the id to other
// targets.
bool CDetailsDataGridPage::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
    switch (id) {
    case ID_DETAILS_DELETE:
    case ID_DETAILS_DELETE_ALSO_IMAGES:
        // Delete belongs to the pane with the keyboard focus: elsewhere it is the others'.
        if (!GridHasFocus())
            return false;
        if (ui)
            ui->Enable(SelectedRowCount() > 0);
        else
            DeleteSelected();
        return true;
    case ID_DETAILS_DUPLICATE:
    case ID_DETAILS_DUPLICATE_ALSO_IMAGES:
        if (ui)
            ui->Enable(SelectedRowCount() > 0);
        else
            DuplicateSelected();
        return true;
    // A page that is inactive or cannot set home folders declines. One that can, but shows
    // something other than a folder, still claims the command and shows it disabled. The run
    // branch tests the scope again because it does not depend on an earlier ui call.
    case ID_DETAILS_SET_HOME_FOLDER:
        if (!CanSetHomeFolder() || !IsActive())
            return false;
        if (ui)
            ui->Enable(m_scope == ScopeFolder && SelectedRowCount() > 0);
        else if (m_scope == ScopeFolder)
            SetSelectedHomeFolder();
        return true;
    case ID_DETAILS_COPY_KEY:
        if (ui)
            ui->Enable(SelectedRowCount() == 1);
        else
            CopyKey();
        return true;
    case ID_DETAILS_RETOUCH_MARK:
        if (ui)
            ui->Enable(Document().IsOpen() && SelectedRowCount() == 1);
        else
            ToggleRetouchMarks();
        return true;
    case ID_DETAILS_UNIQUE_KEYS:
        if (ui)
            ui->Enable(Document().IsOpen());
        else
            GiveUniqueKeys();
        return true;
    case ID_DETAILS_POPULATE_SUBJECTS:
    case ID_DETAILS_POPULATE_FAMILIES:
    case ID_DETAILS_POPULATE_FOLDERS:
        // The kind of this page picks the one id out of the three that it accepts; for the other
        // two the helper returns false.
        return OnBulkFieldCommand(id, ui, PopulateCommandOf(ObjectKind()), &CDetailsDataGridPage::PopulateField);
    case ID_DETAILS_CHANGE_CASE_SUBJECTS:
    case ID_DETAILS_CHANGE_CASE_FAMILIES:
    case ID_DETAILS_CHANGE_CASE_FOLDERS:
        return OnBulkFieldCommand(id, ui, ChangeCaseCommandOf(ObjectKind()), &CDetailsDataGridPage::ChangeFieldCase);
    case ID_DETAILS_COLUMNS:
        if (ui)
            ui->Enable(true);
        else
            SetupColumnLayout();
        return true;
    case ID_DETAILS_SELECT_ALL:
        // Select all belongs to whichever pane is active: an inactive page leaves it to them.
        if (!IsActive())
            return false;
        if (ui)
            ui->Enable(m_scope != ScopeNone);
        else
            m_grid->OnEditSelectAll();
        return true;
    default:
        return CCmdTarget::OnCmdMsg(id, ui);
    }
}

// The member pointer lets populate and change case share one rule: enabled whenever a job is open,
// with no need for a selection or an active page.
bool CDetailsDataGridPage::OnBulkFieldCommand(unsigned int id, CCmdUI* ui, unsigned int own,
                                              void (CDetailsDataGridPage::*run)())
{
    // Each page answers the command of its own kind, whichever tab is shown.
    if (id != own)
        return false;
    if (ui)
        ui->Enable(Document().IsOpen());
    else
        (this->*run)();
    return true;
}

// Counting starts below the fixed heading rows. The result drives the enabled state of commands,
// so it is worked out afresh on each call.
int CDetailsDataGridPage::SelectedRowCount() const
{
    int count = 0;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(true); ++row)
        count += m_grid->IsRowSelected(row) ? 1 : 0;
    return count;
}

bool CDetailsDataGridPage::GridHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The in-place editor is a child of the grid, so focus inside it counts as the grid's own.
    // With no focus widget at all the answer is false.
    return focus && (focus == m_grid || m_grid->isAncestorOf(focus));
}

bool CDetailsDataGridPage::ConfirmDelete(unsigned textId)
{
    return ConfirmDetailsDelete(this, textId);
}

// Removal has two stages: RemoveSelected changes the document, then the rows that are still
// present go from the grid. If the user declines the confirmation, neither happens.
void CDetailsDataGridPage::DeleteSelected()
{
    const std::vector<CObjectID> objects = GetSelectedIds();
    if (m_scope == ScopeNone || objects.empty())
        return;
    CommitEdit();
    {
        // While the page is busy its event handler ignores the removal events of deleted objects,
        // so those rows stay until the code below takes them out together. The inner block ends
        // the busy state before that.
        const CDetailsBusyScope busy(m_busy);
        if (!RemoveSelected(objects))
            return;
    }
    // The removals' own events may have taken some of the rows already.
    std::set<int> rows;
    // Rows are looked up after the removal, since numbers taken earlier could have shifted. An
    // object whose row has already gone gives a negative number and is skipped.
    for (const CObjectID& object : objects)
        if (const int row = FindRow(object); row >= 0)
            rows.insert(row);
    DeleteRowsFromBottom(rows);
}

// The page is deliberately not marked busy here: on the subjects page, the event for each new
// object is what adds its row.
void CDetailsDataGridPage::DuplicateSelected()
{
    const std::vector<CObjectID> objects = GetSelectedIds();
    if (objects.empty())
        return;
    CWaitCursor wait;
    CommitEdit();
    // A copy that fails must not leave the grid without drawing: the rows made so far show.
    const bool redraw = m_grid->SetRedraw(false);
    // The earlier drawing state is put back, not simply switched on. If a surrounding batch had
    // already turned drawing off, redraw is false and the grid stays quiet until that batch ends.
    const auto restoreDrawing = qScopeGuard([this, redraw] { m_grid->SetRedraw(redraw); });
    std::vector<CObjectID> copies;
    for (const CObjectID& object : objects)
        copies.push_back(Duplicate(object));
    m_grid->SelectAll(false);
    // A copy may have no row in the current scope. A duplicate made in a family's scope, for
    // instance, does not join the family, so FindRow gives a negative number and nothing is
    // selected for it.
    for (const CObjectID& copy : copies)
        if (const int row = FindRow(copy); row >= 0)
            m_grid->SetRowSelected(row, true);
    // Sorting moves rows, so the cached row numbers are dropped straight afterwards. The selection
    // is made first, while FindRow still agrees with the grid.
    m_grid->Resort();
    InvalidateRowCache();
}

void CDetailsDataGridPage::SetSelectedHomeFolder()
{
    for (const CObjectID& object : GetSelectedIds())
        SetHomeFolder(object);
}

void CDetailsDataGridPage::CopyKey()
{
    const std::vector<CObjectID> selected = GetSelectedIds();
    if (selected.size() == 1)
        QGuiApplication::clipboard()->setText(KeyOf(selected.front()));
}

void CDetailsDataGridPage::ToggleRetouchMarks()
{
    for (const CObjectID& object : GetSelectedIds()) {
        const CObjectRef reference(ObjectKind(), object);
        // Each object's mark is read and inverted on its own, so a mixed selection would swap its
        // marks and not become uniform.
        Document().SetRetouchPending(reference, !Document().GetRetouchPending(reference), 0);
    }
}

// Works on all objects of the page's kind in the job, whatever the scope or selection. Only empty
// keys are filled; a key that has text is kept.
void CDetailsDataGridPage::GiveUniqueKeys()
{
    CWaitCursor wait;
    const std::vector<CObjectID> objects = SortedObjects(ObjectSetOf(AllObjects()));
    FireMultipleBegin();
    try {
        for (const CObjectID& object : objects)
            if (KeyOf(object).isEmpty())
                SetKeyOf(object, MakeRandomCode());
    } catch (...) {
        // The views hold their drawing until the batch ends, so it ends however it stops.
        FireMultipleEnd();
        throw;
    }
    FireMultipleEnd();
}

void CDetailsDataGridPage::PopulateField()
{
    CommitEdit();
    CDetailsPopulateDlg dialog(&Document(), ObjectKind(), m_folderId, this);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    CWaitCursor wait;
    // The settings are read only after the dialog is accepted, so that they hold the choices just
    // made there.
    const PopulateSettings settings = GetPopulateSettings(static_cast<DetailsPageKind>(ObjectKind()));
    std::vector<CObjectID> objects;
    // The selection wins over the folder choice: with both flags set, only the selected rows are
    // populated. With neither set, the whole job is.
    if (settings.SelectedOnly)
        objects = GetSelectedIds();
    else if (settings.ThisFolderOnly)
        objects = ObjectsInFolder(dialog.GetFolderId());
    else
        objects = AllObjects();
    // Populating follows the order the user sees in the grid, unlike the key and case commands,
    // which use the default sort.
    PopulateFields(SortedAsShown(ObjectSetOf(objects)));
}

// Neither scope nor selection narrows this command: the objects passed on are all those of the
// page's kind.
void CDetailsDataGridPage::ChangeFieldCase()
{
    CommitEdit();
    CDetailsChangeCaseDlg dialog(&Document(), ObjectKind(), this);
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    CWaitCursor wait;
    ChangeFieldsCase(SortedObjects(ObjectSetOf(AllObjects())));
}

void CDetailsDataGridPage::SetupColumnLayout()
{
    CommitEdit();
    DetailsDataColumnsDlg dialog(this);
    if (!dialog.run())
        return;
    // The columns must be rebuilt before the rows are loaded, because filling a cell looks up its
    // column in the current layout.
    SetupColumns();
    Reload();
}
