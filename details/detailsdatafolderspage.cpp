// What the folders page holds of its own: the parent column, the scope of every folder below
// the shown one, and how the job's folders are made, copied, removed and filled.
#include "details/detailsdatafolderspage.h"

#include "details/detailspagecolumns.h"
#include "document/details/detailevents.h"
#include "document/details/detailsvalues.h"
#include "document/details/folderdata.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"
#include "foundation/archive/objectidset.h"
#include "resources/stringids.h"

#include <set>

namespace {

constexpr auto kFixedColumns = PageFixedColumns({DataColumnKind::Folder, 0, "Parent", false, CDetailsDataGridPage::kTypeText},
                                                std::array{kTagsColumn});

} // namespace

int CDetailsDataFoldersPage::ObjectKind() const
{
    return CObjectRef::kFolder;
}

std::span<const CDetailsDataGridPage::FixedColumn> CDetailsDataFoldersPage::FixedColumns() const
{
    return kFixedColumns;
}

DetailFields CDetailsDataFoldersPage::LevelFields()
{
    return Document().GetFolderDetailFields();
}

std::vector<CObjectID> CDetailsDataFoldersPage::FoldersBelow(const CObjectID& folder)
{
    std::vector<CObjectID> below;
    for (const CObjectID& child : Document().GetChildFolders(folder)) {
        below.push_back(child);
        for (const CObjectID& further : FoldersBelow(child))
            below.push_back(further);
    }
    return below;
}

bool CDetailsDataFoldersPage::IsBelowShownFolder(const CObjectID& folder)
{
    // A parent chain that runs in a ring (a damaged job) ends the walk rather than the program.
    std::set<CObjectID> seen;
    for (CObjectID parent = Document().GetFolderParent(folder); !parent.isEmpty() && seen.insert(parent).second;
         parent = Document().GetFolderParent(parent))
        if (parent == m_folderId)
            return true;
    return false;
}

std::vector<CObjectID> CDetailsDataFoldersPage::GetScopeIds()
{
    switch (m_scope) {
    case ScopeAll: return Document().GetFolders();
    case ScopeUnallocated: return Document().GetRootFolders();
    case ScopeFolder: return FoldersBelow(m_folderId);
    default: return {};
    }
}

QString CDetailsDataFoldersPage::DragFormat() const
{
    return QStringLiteral("vq_qel_FolderIDs");
}

void CDetailsDataFoldersPage::FillRow(int row, const CObjectID& folder)
{
    FillNameCell(row, folder);
    FillFolderCell(row, folder);
    FillTagsCell(row, folder);
    FillDetailCells(row, folder);
    FillCreatedCells(row, folder);
}

void CDetailsDataFoldersPage::FillFolderCell(int row, const CObjectID& folder)
{
    const int column = FixedColumnIndex(DataColumnKind::Folder);
    if (column < 0)
        return;
    const CObjectID parent = Document().GetFolderParent(folder);
    m_grid->SetItemText(row, column, parent.isEmpty() ? QString() : Document().GetFolderName(parent));
    // Outside a folder's scope the page's folder is the root, so the root folders carry the
    // diamond there.
    m_grid->SetItemImage(row, column, parent == m_folderId ? kImageDiamond : kImageDot);
}

DetailValues CDetailsDataFoldersPage::DetailsOf(const CObjectID& folder)
{
    return Document().GetFolderDetails(folder);
}

oleauto::Variant CDetailsDataFoldersPage::DetailValueOf(const CObjectID& folder, const CObjectID& field)
{
    return Document().GetFolderDetailValue(folder, field);
}

void CDetailsDataFoldersPage::SetDetailValue(const CObjectID& folder, const CObjectID& field,
                                             const oleauto::Variant& value)
{
    Document().SetFolderDetailValue(folder, field, value);
}

QString CDetailsDataFoldersPage::KeyOf(const CObjectID& folder)
{
    return Document().GetFolderKey(folder);
}

void CDetailsDataFoldersPage::SetKeyOf(const CObjectID& folder, const QString& key)
{
    Document().SetFolderKey(folder, key);
}

CreatedStamp CDetailsDataFoldersPage::CreatedOf(const CObjectID& folder)
{
    return Document().GetFolderInfo(folder).Created;
}

QString CDetailsDataFoldersPage::NameOf(const CObjectID& folder)
{
    return Document().GetFolderName(folder);
}

void CDetailsDataFoldersPage::Rename(const CObjectID& folder, const QString& name)
{
    Document().RenameFolder(folder, name);
}

std::set<QString> CDetailsDataFoldersPage::TagsOf(const CObjectID& folder)
{
    return Document().GetFolderTags(folder);
}

void CDetailsDataFoldersPage::SetTags(const CObjectID& folder, const std::set<QString>& tags)
{
    Document().SetFolderTags(folder, tags);
}

void CDetailsDataFoldersPage::SetFieldValueText(const CObjectID& folder, const QString& text)
{
    Document().SetFolderFieldValue(folder, text);
}

void CDetailsDataFoldersPage::FireSelect(const CObjectID& folder)
{
    FolderSelectEvent event(folder, {}, 0);
    Document().Fire(event);
}

CObjectID CDetailsDataFoldersPage::CreateObject(int row)
{
    const int name = ColumnOf(NameKey());
    return Document().CreateFolder(m_scope == ScopeFolder ? m_folderId : CObjectID(),
                                   name >= 0 ? m_grid->GetItemText(row, name) : QString(), DetailValues());
}

CObjectID CDetailsDataFoldersPage::Duplicate(const CObjectID& folder)
{
    CTheDocument& document = Document();
    return document.CreateFolder(document.GetFolderParent(folder), QString(), document.GetFolderDetails(folder));
}

bool CDetailsDataFoldersPage::RemoveSelected(const std::vector<CObjectID>& folders)
{
    // Below a shown folder the folders are deleted as in the lists of folders: taking only
    // their rows away would bring them back at the next reload.
    if (!ConfirmDelete(IDS_DELETE_FOLDERS))
        return false;
    for (const CObjectID& folder : folders)
        // A folder below another selected one went with it.
        if (Document().FolderExists(folder))
            Document().RemoveFolder(folder);
    return true;
}

std::vector<CObjectID> CDetailsDataFoldersPage::SortedObjects(const CObjectIDSet& folders)
{
    return Document().SortFolders(folders);
}

std::vector<CObjectID> CDetailsDataFoldersPage::AllObjects()
{
    return Document().GetFolders();
}

std::vector<CObjectID> CDetailsDataFoldersPage::ObjectsInFolder(const CObjectID& folder)
{
    return Document().GetChildFolders(folder);
}

std::vector<CObjectID> CDetailsDataFoldersPage::SortedAsShown(const CObjectIDSet& folders)
{
    return Document().SortFolders(folders);
}

void CDetailsDataFoldersPage::FireMultipleBegin()
{
    Document().Fire<FolderMultipleBeginEvent>();
}

void CDetailsDataFoldersPage::FireMultipleEnd()
{
    Document().Fire<FolderMultipleEndEvent>();
}

void CDetailsDataFoldersPage::PopulateFields(const std::vector<CObjectID>& folders)
{
    Document().PopulateFolderFields(folders);
}

void CDetailsDataFoldersPage::ChangeFieldsCase(const std::vector<CObjectID>& folders)
{
    Document().ChangeFolderFieldsCase(folders);
}

void CDetailsDataFoldersPage::FollowMovedFolder(const CObjectID& folder)
{
    // Each folder is asked on its own: a move of the shown folder or of one above it leaves
    // the folders below the shown one where they were.
    std::vector<CObjectID> moved{folder};
    for (const CObjectID& below : FoldersBelow(folder))
        moved.push_back(below);
    for (const CObjectID& each : moved) {
        if (!IsBelowShownFolder(each))
            RemoveObjectRow(each);
        else if (FindRow(each) < 0)
            AddScopeRow(each);
    }
}

void CDetailsDataFoldersPage::DropRowsNoLongerBelow()
{
    // A removed folder's children may stay in the job without it, and so no longer below the
    // shown folder.
    std::set<int> rows;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row)
        if (const CObjectID folder = ObjectOfRow(row); !folder.isEmpty() && !IsBelowShownFolder(folder))
            rows.insert(row);
    DeleteRowsFromBottom(rows);
}

void CDetailsDataFoldersPage::OnObjectEvent(Event& event)
{
    if (auto* added = dynamic_cast<AddFolderEvent*>(&event)) {
        if (m_busy)
            return;
        // Scope 3 lists every folder below the shown one, so a new grandchild belongs as much
        // as a new child.
        const bool belongs = m_scope == ScopeAll || (m_scope == ScopeFolder && IsBelowShownFolder(added->ID))
            || (m_scope == ScopeUnallocated && Document().GetFolderParent(added->ID).isEmpty());
        if (belongs && FindRow(added->ID) < 0)
            AddScopeRow(added->ID);
    } else if (dynamic_cast<ChangeFolderEvent*>(&event) || dynamic_cast<FolderChangedEvent*>(&event)) {
        const CObjectID& folder = static_cast<ObjectEvent&>(event).ID;
        if (const int row = FindRow(folder); row >= 0)
            FillDetailCells(row, folder);
    } else if (auto* tagged = dynamic_cast<FolderTagsEvent*>(&event)) {
        if (const int row = FindRow(tagged->ID); row >= 0)
            FillTagsCell(row, tagged->ID);
    } else if (auto* removed = dynamic_cast<RemoveFolderEvent*>(&event)) {
        if (!m_busy)
            RemoveObjectRow(removed->ID);
        if (m_scope == ScopeFolder)
            DropRowsNoLongerBelow();
    } else if (auto* renamed = dynamic_cast<RenameFolderEvent*>(&event)) {
        // The folder's own row and the parent cells of its children show the name.
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(false); ++row) {
            const CObjectID folder = ObjectOfRow(row);
            if (folder == renamed->ID)
                FillNameCell(row, folder);
            else if (Document().GetFolderParent(folder) == renamed->ID)
                FillFolderCell(row, folder);
        }
    } else if (auto* moved = dynamic_cast<MoveFolderEvent*>(&event)) {
        if (m_scope == ScopeFolder)
            FollowMovedFolder(moved->ID);
        if (const int row = FindRow(moved->ID); row >= 0)
            FillFolderCell(row, moved->ID);
    } else if (dynamic_cast<DetailFoldersFieldsChangedEvent*>(&event)) {
        SetupColumns();
        Reload();
    } else if (dynamic_cast<FolderMultipleBeginEvent*>(&event)) {
        m_grid->SetRedraw(false);
    } else if (dynamic_cast<FolderMultipleEndEvent*>(&event)) {
        EndBatch();
    }
}
