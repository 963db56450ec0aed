// The subjects page's own commands: delete, duplicate, home folder and responsible member,
// copying a key, the retouching mark, unique keys and selecting every row.
#include "details/detailsdataitemspage.h"

#include "details/detailsbusyscope.h"
#include "details/detailsdatacommands.h"
#include "document/details/detailsvalues.h"
#include "document/details/familydata.h"
#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/orders/objectref.h"
#include "document/subjects/itemssort.h"
#include "document/thedocument.h"
#include "foundation/archive/objectidset.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/events/waitcursor.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/commandtarget.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <set>

// Answers the page's commands in two modes: with ui set it only reports whether the command is
// enabled, and with ui null it carries the command out. Returning false passes the command on,
// which is how delete, set home folder and select all reach another pane when this one lacks the
// focus or is not active. Returning true claims the command even when its scope does not fit. The
// commands then work on the selected subjects through the document, apart from unique keys, which
// covers the document's subjects, and select all, which the grid does itself.
bool CDetailsDataItemsPage::OnCmdMsg(unsigned int id, CCmdUI* ui)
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
    case ID_DETAILS_SET_HOME_FOLDER:
        if (!IsActive())
            return false;
        if (ui)
            ui->Enable(m_scope == ScopeFolder && SelectedRowCount() > 0);
        else if (m_scope == ScopeFolder)
            SetSelectedHomeFolder();
        return true;
    case ID_DETAILS_SET_RESPONSIBLE:
        if (ui)
            ui->Enable(m_scope == ScopeFamily && SelectedRowCount() == 1);
        else if (m_scope == ScopeFamily)
            SetSelectedResponsible();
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

// Starts below the fixed rows, so a selected heading row does not count towards the limits
// OnCmdMsg sets.
int CDetailsDataItemsPage::SelectedRowCount() const
{
    int count = 0;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(true); ++row)
        count += m_grid->IsRowSelected(row) ? 1 : 0;
    return count;
}

// Focus on a child of the grid counts as the grid's own. With no focused widget the answer is
// false, and OnCmdMsg then leaves delete to others.
bool CDetailsDataItemsPage::GridHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == m_grid || m_grid->isAncestorOf(focus));
}

// What delete means depends on the scope: in a folder or family the subjects are only detached and
// stay in the document, while in the remaining scopes they are removed from it. The IDs are taken
// before the question is asked, and any answer but Yes leaves everything untouched, including an
// open edit.
void CDetailsDataItemsPage::DeleteSelected()
{
    const std::vector<CObjectID> subjects = GetSelectedIds();
    if (m_scope == ScopeNone || subjects.empty())
        return;
    UserMessage question;
    question.caption = LoadStringResource(AFX_IDS_APP_TITLE);
    question.text = LoadStringResource(m_scope == ScopeFolder   ? IDS_REMOVE_SUBJECTS_FROM_FOLDER
                                       : m_scope == ScopeFamily ? IDS_REMOVE_SUBJECTS_FROM_FAMILY
                                                                : IDS_DELETE_SUBJECTS);
    question.icon = QMessageBox::Question;
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    question.parent = this;
    if (PresentMessage(question) != QMessageBox::Yes)
        return;
    CommitEdit();
    {
        const CDetailsBusyScope busy(m_busy);
        CTheDocument& document = Document();
        for (const CObjectID& subject : subjects) {
            // A subject can be shown in the folder through a membership or a relationship, so both
            // are removed without asking which one it has.
            if (m_scope == ScopeFolder) {
                document.RemoveSubjectFolder(subject, m_folderId);
                document.RemoveSubjectRelationship(subject, m_folderId);
            } else if (m_scope == ScopeFamily) {
                document.RemoveFamilyMember(m_familyId, subject);
            } else {
                document.RemoveSubject(subject);
            }
        }
    }
    // The removals' own events may have taken some of the rows already.
    std::set<int> rows;
    // Rows are looked up by ID only after the removals, since row numbers taken earlier could
    // point at other subjects by now. A subject whose row has gone gives a negative number and is
    // skipped.
    for (const CObjectID& subject : subjects)
        if (const int row = FindRow(subject); row >= 0)
            rows.insert(row);
    DeleteRowsFromBottom(rows);
}

// Each copy takes the original's home folder and details but gets an empty string where
// CreateSubject takes its second argument. The selection then moves from the originals to those
// copies that have a row in the grid.
void CDetailsDataItemsPage::DuplicateSelected()
{
    const std::vector<CObjectID> subjects = GetSelectedIds();
    if (subjects.empty())
        return;
    CWaitCursor wait;
    CommitEdit();
    const bool redraw = m_grid->SetRedraw(false);
    CTheDocument& document = Document();
    std::vector<CObjectID> copies;
    for (const CObjectID& subject : subjects)
        copies.push_back(document.CreateSubject(document.GetSubjectHomeFolder(subject), QString(),
                                                document.GetSubjectDetails(subject)));
    m_grid->SelectAll(false);
    for (const CObjectID& copy : copies)
        if (const int row = FindRow(copy); row >= 0)
            m_grid->SetRowSelected(row, true);
    // The sort moves rows, so the cached subject-to-row numbers are dropped right after it, before
    // redrawing resumes.
    m_grid->Resort();
    InvalidateRowCache();
    m_grid->SetRedraw(redraw);
}

// Takes the shown folder as the target without checking the scope, which OnCmdMsg has done. For a
// subject with home A shown in folder B, the home becomes B and A is added as a membership.
void CDetailsDataItemsPage::SetSelectedHomeFolder()
{
    CTheDocument& document = Document();
    for (const CObjectID& subject : GetSelectedIds()) {
        // Read before SetSubjectHomeFolder replaces it, as it is needed afterwards for the
        // membership. A subject already at home here is skipped, so the folder is not added as a
        // membership beside itself.
        const CObjectID oldHome = document.GetSubjectHomeFolder(subject);
        if (oldHome == m_folderId)
            continue;
        if (document.HasSubjectRelationship(subject, m_folderId)) {
            document.RemoveSubjectRelationship(subject, m_folderId);
            document.AddSubjectFolder(subject, m_folderId);
        }
        document.SetSubjectHomeFolder(subject, m_folderId);
        if (!oldHome.isEmpty())
            document.AddSubjectFolder(subject, oldHome);
    }
}

void CDetailsDataItemsPage::SetSelectedResponsible()
{
    const std::vector<CObjectID> selected = GetSelectedIds();
    if (selected.size() != 1)
        return;
    // The member is read whole and written back with one field changed, so its sort order
    // survives.
    CFamilyMember member = Document().GetFamilyMember(m_familyId, selected.front());
    member.Responsible = true;
    Document().SetFamilyMembersOrder(m_familyId, selected.front(), member);
    // The other rows are refilled too, because the member who was responsible until now loses that
    // role.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row)
        FillSortOrderCell(row, SubjectOfRow(row));
}

// Without exactly one selected subject the clipboard keeps what it held.
void CDetailsDataItemsPage::CopyKey()
{
    const std::vector<CObjectID> selected = GetSelectedIds();
    if (selected.size() == 1)
        QGuiApplication::clipboard()->setText(Document().GetSubjectKey(selected.front()));
}

// Each subject's mark flips from its own state, so a mixed selection stays mixed: one marked and
// one unmarked subject swap.
void CDetailsDataItemsPage::ToggleRetouchMarks()
{
    for (const CObjectID& subject : GetSelectedIds()) {
        const CObjectRef reference(CObjectRef::kSubject, subject);
        Document().SetRetouchPending(reference, !Document().GetRetouchPending(reference), 0);
    }
}

// Fills in missing keys only; a subject that has a key keeps it. The subjects are visited in the
// default sort order, and the begin and end events bracket the whole run so that views can treat
// it as one batch.
void CDetailsDataItemsPage::GiveUniqueKeys()
{
    CWaitCursor wait;
    CTheDocument& document = Document();
    CObjectIDSet all;
    for (const CObjectID& subject : document.GetSubjects())
        all.Insert(subject);
    const std::vector<CObjectID> subjects = document.SortSubjects(all, CItemsSort(), nullptr);
    document.Fire<ItemMultipleBeginEvent>();
    try {
        for (const CObjectID& subject : subjects)
            if (document.GetSubjectKey(subject).isEmpty())
                document.SetSubjectKey(subject, MakeRandomCode());
    } catch (...) {
        // The views hold their drawing until the batch ends, so it ends however it stops.
        document.Fire<ItemMultipleEndEvent>();
        throw;
    }
    document.Fire<ItemMultipleEndEvent>();
}
