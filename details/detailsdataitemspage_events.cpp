// How the subjects page follows the job: each event changes the rows or cells it concerns,
// so that the page never reloads for a single change.

#include "details/detailsdataitemspage.h"

#include "document/details/detailevents.h"
#include "document/details/familyevents.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"
#include "shell/barcodeevents.h"

namespace {

// Null unless the event is an E or derives from it, so each test in OnEvent doubles as the cast.
template <class E>
E* As(Event& event)
{
    return dynamic_cast<E*>(&event);
}

} // namespace

// Adds one row without checking scope or duplicates; OnEvent tests both before calling.
void CDetailsDataItemsPage::AddScopeRow(const CObjectID& subject)
{
    const int row = AddRow(subject);
    // An invalid cache is left alone, since a single entry would not make it complete.
    if (m_rowCacheValid)
        m_rowCache[subject] = row;
    RenumberRows(row);
}

bool CDetailsDataItemsPage::OnEvent(EventSource*, Event& event)
{
    if (As<FileNewEvent>(event) || As<FileOpenEvent>(event)) {
        OnJobOpened();
    } else if (As<FileClosingEvent>(event)) {
        OnJobClosing();
    } else if (As<FileFreezeEvent>(event) || As<PrePrintEvent>(event)) {
        CommitEdit();
    } else if (auto* added = As<AddItemEvent>(event)) {
        if (m_busy)
            return false;
        // Family scope is absent here because its rows come from SyncFamilyRows on
        // FamilyItemsEvent. The FindRow test matters in folder scope, where ItemAddFolderEvent may
        // already have added the same subject.
        const bool belongs = m_scope == ScopeAll
            || (m_scope == ScopeFolder && Document().GetSubjectHomeFolder(added->ID) == m_folderId)
            || (m_scope == ScopeUnallocated && !Document().HasSubjectHomeFolder(added->ID));
        if (belongs && FindRow(added->ID) < 0)
            AddScopeRow(added->ID);
    } else if (auto* changed = As<ChangeItemEvent>(event)) {
        if (const int row = FindRow(changed->ID); row >= 0) {
            FillDetailCells(row, changed->ID);
            FillLabelCell(row, changed->ID);
        }
    } else if (auto* removed = As<RemoveItemEvent>(event)) {
        if (!m_busy)
            RemoveSubjectRow(removed->ID);
    } else if (auto* moved = As<ItemFolderEvent>(event)) {
        // Only the folder cell changes here; in folder scope the row itself comes and goes with
        // ItemAddFolderEvent and ItemRemoveFolderEvent.
        if (const int row = FindRow(moved->Subject); row >= 0)
            FillFolderCell(row, moved->Subject);
    } else if (auto* joined = As<ItemAddFolderEvent>(event)) {
        if (m_scope == ScopeFolder && joined->Folder == m_folderId && FindRow(joined->Subject) < 0)
            AddScopeRow(joined->Subject);
    } else if (auto* left = As<ItemRemoveFolderEvent>(event)) {
        if (m_scope == ScopeFolder && left->Folder == m_folderId)
            RemoveSubjectRow(left->Subject);
    } else if (As<DetailItemsFieldsChangedEvent>(event)) {
        // New fields can alter every row, so this case does reload, and the columns must be in
        // place before the rows are filled.
        SetupColumns();
        Reload();
    } else if (auto* folder = As<RemoveFolderEvent>(event)) {
        if (m_scope == ScopeFolder && folder->ID == m_folderId)
            ShowNone();
    } else if (auto* details = As<BCDetailsEvent>(event)) {
        // Scanned text goes to the selection only while both the view and this page are active, so
        // a page behind another tab ignores it.
        if (m_view->IsActive() && IsActive())
            for (const CObjectID& subject : GetSelectedIds()) {
                // Committed first, so that an open edit cannot later overwrite the scanned text.
                CommitEdit();
                Document().SetSubjectFieldValue(subject, details->GetText());
            }
    } else if (auto* height = As<BCHeightEvent>(event)) {
        // An empty scan is dropped; "=172" stores "172", while "172" only commits the open edit.
        if (m_view->IsActive() && IsActive() && !height->GetText().isEmpty())
            for (const CObjectID& subject : GetSelectedIds()) {
                CommitEdit();
                // Only "=" sets a height: a bare number is a measurement still to be confirmed.
                if (height->GetText().startsWith(QLatin1Char('=')))
                    Document().SetSubjectHeight(subject, height->GetText().mid(1));
            }
    } else if (As<ItemMultipleBeginEvent>(event)) {
        m_grid->SetRedraw(false);
    } else if (As<ItemMultipleEndEvent>(event)) {
        // Cells are refreshed before the sort that reads them, and drawing, off since
        // ItemMultipleBeginEvent, resumes last so that the steps in between stay unseen.
        RefreshDetailCells();
        m_grid->Resort();
        m_grid->SetRedraw(true);
    } else if (auto* family = As<RemoveFamilyEvent>(event)) {
        if (m_scope == ScopeFamily && family->ID == m_familyId)
            ShowNone();
    } else if (auto* members = As<FamilyItemsEvent>(event)) {
        if (!m_busy && m_scope == ScopeFamily && members->ID == m_familyId)
            SyncFamilyRows();
    } else if (auto* request = As<ItemSelectionRequestEvent>(event)) {
        const std::vector<CObjectID> selected = GetSelectedIds();
        // Set even with no selection, so the asker can tell an empty selection from no reply.
        request->Answered = true;
        if (selected.size() == 1) {
            request->Kind = ItemSelectionRequestEvent::One;
            request->ID = selected.front();
        } else if (selected.size() > 1) {
            request->Kind = ItemSelectionRequestEvent::Several;
            request->IDs = QList<CObjectID>(selected.begin(), selected.end());
        } else {
            request->Kind = ItemSelectionRequestEvent::None;
        }
    }
    return false;
}
