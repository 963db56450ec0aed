// What the families page holds of its own: the home and further folders, the one-family
// scope, and how the job's families are made, copied, removed and filled.
#include "details/detailsdatafamiliespage.h"

#include "details/detailspagecolumns.h"
#include "document/details/detailevents.h"
#include "document/details/detailsvalues.h"
#include "document/details/familydata.h"
#include "document/details/familyevents.h"
#include "document/documentevents.h"
#include "document/entityevents.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"
#include "foundation/archive/objectidset.h"
#include "resources/stringids.h"

namespace {

// With editable set to false, PlaceFixedColumn makes the folder column read-only, so a home folder
// is not changed by typing into its cell. The heading comes from the string resource, which is why
// the literal heading is null.
constexpr auto kFixedColumns = PageFixedColumns(
    {DataColumnKind::Folder, IDS_COLUMN_FOLDER, nullptr, false, CDetailsDataGridPage::kTypeText},
    std::array{kTagsColumn});

} // namespace

int CDetailsDataFamiliesPage::ObjectKind() const
{
    return CObjectRef::kFamily;
}

// The span points into the constant table above, so it stays valid for as long as the program
// runs.
std::span<const CDetailsDataGridPage::FixedColumn> CDetailsDataFamiliesPage::FixedColumns() const
{
    return kFixedColumns;
}

DetailFields CDetailsDataFamiliesPage::LevelFields()
{
    return Document().GetFamilyDetailFields();
}

// The ids that Reload turns into rows. With nothing shown the list is empty, and a family shown
// alone gives a list of one, whatever folder it lies in.
std::vector<CObjectID> CDetailsDataFamiliesPage::GetScopeIds()
{
    switch (m_scope) {
    case ScopeAll: return Document().GetFamilies();
    case ScopeUnallocated: return Document().GetFamiliesWithoutFolder();
    case ScopeFolder: return Document().GetFamiliesInFolder(m_folderId);
    case ScopeFamily: return {m_familyId};
    default: return {};
    }
}

bool CDetailsDataFamiliesPage::HasNewEntryRow() const
{
    return m_scope != ScopeNone && m_scope != ScopeFamily;
}

QString CDetailsDataFamiliesPage::DragFormat() const
{
    return QStringLiteral("vq_qel_FamilyIDs");
}

// Called by AddRow once the row carries its family's id. A column that the current layout leaves
// out is skipped by the method that fills it, so the calls need no test here.
void CDetailsDataFamiliesPage::FillRow(int row, const CObjectID& family)
{
    FillNameCell(row, family);
    FillFolderCell(row, family);
    FillTagsCell(row, family);
    FillDetailCells(row, family);
    FillCreatedCells(row, family);
}

// The text names the home folder; the image tells how the family belongs to the shown folder. A
// family with home A and further folder B reads "A" with the diamond when A is shown, and "A" with
// the plus when B is shown. In the other scopes the image is -1, which also replaces one set
// earlier.
void CDetailsDataFamiliesPage::FillFolderCell(int row, const CObjectID& family)
{
    const int column = FixedColumnIndex(DataColumnKind::Folder);
    if (column < 0)
        return;
    const CObjectID home = Document().GetFamilyHomeFolder(family);
    m_grid->SetItemText(row, column, home.isEmpty() ? QString() : Document().GetFolderName(home));
    int image = -1;
    if (m_scope == ScopeFolder) {
        if (home == m_folderId)
            image = kImageDiamond;
        else if (Document().IsFamilyInFolder(family, m_folderId))
            image = kImagePlus;
    }
    m_grid->SetItemImage(row, column, image);
}

DetailValues CDetailsDataFamiliesPage::DetailsOf(const CObjectID& family)
{
    return Document().GetFamilyDetails(family);
}

// Reads a single value; FillDetailCells takes the whole set from DetailsOf instead, so that a row
// costs one lookup of the details.
oleauto::Variant CDetailsDataFamiliesPage::DetailValueOf(const CObjectID& family, const CObjectID& field)
{
    return Document().GetFamilyDetailValue(family, field);
}

void CDetailsDataFamiliesPage::SetDetailValue(const CObjectID& family, const CObjectID& field,
                                              const oleauto::Variant& value)
{
    Document().SetFamilyDetailValue(family, field, value);
}

QString CDetailsDataFamiliesPage::KeyOf(const CObjectID& family)
{
    return Document().GetFamilyKey(family);
}

void CDetailsDataFamiliesPage::SetKeyOf(const CObjectID& family, const QString& key)
{
    Document().SetFamilyKey(family, key);
}

CreatedStamp CDetailsDataFamiliesPage::CreatedOf(const CObjectID& family)
{
    return Document().GetFamilyInfo(family).Created;
}

QString CDetailsDataFamiliesPage::NameOf(const CObjectID& family)
{
    return Document().GetFamilyName(family);
}

void CDetailsDataFamiliesPage::Rename(const CObjectID& family, const QString& name)
{
    Document().RenameFamily(family, name);
}

std::set<QString> CDetailsDataFamiliesPage::TagsOf(const CObjectID& family)
{
    return Document().GetFamilyTags(family);
}

void CDetailsDataFamiliesPage::SetTags(const CObjectID& family, const std::set<QString>& tags)
{
    Document().SetFamilyTags(family, tags);
}

void CDetailsDataFamiliesPage::SetFieldValueText(const CObjectID& family, const QString& text)
{
    Document().SetFamilyFieldValue(family, text);
}

void CDetailsDataFamiliesPage::FireSelect(const CObjectID& family)
{
    FamilySelectEvent event(family, {}, 0);
    Document().Fire(event);
}

// The home folder is m_folderId, which the other scopes clear, so a family typed in outside a
// folder starts without one. The name comes from the typed row and is empty when there is no name
// column; the family set and the detail values are passed empty.
CObjectID CDetailsDataFamiliesPage::CreateObject(int row)
{
    const int name = ColumnOf(NameKey());
    return Document().CreateFamily(CObjectID(), m_folderId, name >= 0 ? m_grid->GetItemText(row, name) : QString(),
                                   DetailValues());
}

// The copy gets the family set, home folder and detail values of its source. The name is passed
// empty, and tags and further folders are not passed on.
CObjectID CDetailsDataFamiliesPage::Duplicate(const CObjectID& family)
{
    CTheDocument& document = Document();
    return document.CreateFamily(document.GetFamilySetOf(family), document.GetFamilyHomeFolder(family), QString(),
                                 document.GetFamilyDetails(family));
}

// Returns false, with nothing changed, when the user declines.
bool CDetailsDataFamiliesPage::RemoveSelected(const std::vector<CObjectID>& families)
{
    // Shown alone, a family is deleted as in the lists of families: taking only its row away
    // would bring it back at the next reload.
    const bool fromFolder = m_scope == ScopeFolder;
    // The question has to match what the loop below does: in a folder's scope the families just
    // leave that folder and stay in the job, in the other scopes they are deleted from the job.
    if (!ConfirmDelete(fromFolder ? IDS_REMOVE_FAMILIES_FROM_FOLDER : IDS_DELETE_FAMILIES))
        return false;
    for (const CObjectID& family : families) {
        if (fromFolder)
            Document().RemoveFamilyFolder(family, m_folderId);
        else
            Document().RemoveFamily(family);
    }
    return true;
}

// With home A and B shown, B becomes the home and A is added as a further folder, so the family
// does not drop out of A.
void CDetailsDataFamiliesPage::SetHomeFolder(const CObjectID& family)
{
    CTheDocument& document = Document();
    // Read before the change, because afterwards the document answers with the new home.
    const CObjectID oldHome = document.GetFamilyHomeFolder(family);
    // Without this return, a family already at home here would get its own home folder added as a
    // further folder too.
    if (oldHome == m_folderId)
        return;
    document.SetFamilyHomeFolder(family, m_folderId);
    if (!oldHome.isEmpty())
        document.AddFamilyFolder(family, oldHome);
}

// Uses a default sort, independent of the grid; SortedAsShown is the one that follows the sort
// keys the user set.
std::vector<CObjectID> CDetailsDataFamiliesPage::SortedObjects(const CObjectIDSet& families)
{
    return Document().SortFamilies(families, CFamiliesSort(), nullptr);
}

std::vector<CObjectID> CDetailsDataFamiliesPage::AllObjects()
{
    return Document().GetFamilies();
}

std::vector<CObjectID> CDetailsDataFamiliesPage::ObjectsInFolder(const CObjectID& folder)
{
    // The families the folder shows on this page: those whose home folder it is.
    return Document().GetFamiliesInFolder(folder);
}

// Sorts by the keys set in the grid at the moment of the call, through BuildSort.
std::vector<CObjectID> CDetailsDataFamiliesPage::SortedAsShown(const CObjectIDSet& families)
{
    return Document().SortFamilies(families, BuildSort(), nullptr);
}

void CDetailsDataFamiliesPage::FireMultipleBegin()
{
    Document().Fire<FamilyMultipleBeginEvent>();
}

void CDetailsDataFamiliesPage::FireMultipleEnd()
{
    Document().Fire<FamilyMultipleEndEvent>();
}

void CDetailsDataFamiliesPage::PopulateFields(const std::vector<CObjectID>& families)
{
    Document().PopulateFamilyFields(families);
}

void CDetailsDataFamiliesPage::ChangeFieldsCase(const std::vector<CObjectID>& families)
{
    Document().ChangeFamilyFieldsCase(families);
}

// The key translation is shared with the other pages in FillSortKeys; this method supplies the
// sort type that the document expects for families.
CFamiliesSort CDetailsDataFamiliesPage::BuildSort() const
{
    CFamiliesSort sort;
    FillSortKeys(sort);
    return sort;
}

// Keeps the rows in step with the document. A change refills just the cells it touches, so
// selection and scroll position need no full Reload; a change of the field definitions does need
// one.
void CDetailsDataFamiliesPage::OnObjectEvent(Event& event)
{
    if (auto* added = dynamic_cast<AddFamilyEvent*>(&event)) {
        // While the page itself is busy, additions are ignored here, and so are removals further
        // down.
        if (m_busy)
            return;
        // Mirrors GetScopeIds for a single new family. In the one-family and empty scopes nothing
        // belongs, so no row is added.
        const bool belongs = m_scope == ScopeAll
            || (m_scope == ScopeFolder && Document().GetFamilyHomeFolder(added->ID) == m_folderId)
            || (m_scope == ScopeUnallocated && !Document().HasFamilyHomeFolder(added->ID));
        // The FindRow test keeps a family that already has a row from getting a second one.
        if (belongs && FindRow(added->ID) < 0)
            AddScopeRow(added->ID);
    } else if (auto* changed = dynamic_cast<ChangeFamilyEvent*>(&event)) {
        if (const int row = FindRow(changed->ID); row >= 0)
            FillDetailCells(row, changed->ID);
    } else if (auto* tagged = dynamic_cast<FamilyTagsEvent*>(&event)) {
        if (const int row = FindRow(tagged->ID); row >= 0)
            FillTagsCell(row, tagged->ID);
    } else if (auto* removed = dynamic_cast<RemoveFamilyEvent*>(&event)) {
        if (!m_busy)
            RemoveObjectRow(removed->ID);
    } else if (auto* renamed = dynamic_cast<RenameFamilyEvent*>(&event)) {
        if (const int row = FindRow(renamed->ID); row >= 0)
            FillNameCell(row, renamed->ID);
    } else if (auto* joined = dynamic_cast<FamilyAddFolderEvent*>(&event)) {
        // A family that gains the shown folder as a further folder belongs in the list as well,
        // although its home lies elsewhere.
        if (m_scope == ScopeFolder && joined->Folder == m_folderId && FindRow(joined->ID) < 0)
            AddScopeRow(joined->ID);
    } else if (auto* left = dynamic_cast<FamilyRemoveFolderEvent*>(&event)) {
        if (m_scope == ScopeFolder && left->Folder == m_folderId)
            RemoveObjectRow(left->ID);
    } else if (auto* moved = dynamic_cast<FamilyFolderEvent*>(&event)) {
        // Refreshes the folder name and image in place; the row itself is neither added nor
        // removed by this event.
        if (const int row = FindRow(moved->ID); row >= 0)
            FillFolderCell(row, moved->ID);
    } else if (dynamic_cast<DetailFamiliesFieldsChangedEvent*>(&event)) {
        // The columns come first, since Reload fills cells by looking up their columns.
        SetupColumns();
        Reload();
    } else if (dynamic_cast<FamilyMultipleBeginEvent*>(&event)) {
        // Drawing stays off from here until EndBatch turns it on again, so a begin event needs its
        // matching end event.
        m_grid->SetRedraw(false);
    } else if (dynamic_cast<FamilyMultipleEndEvent*>(&event)) {
        EndBatch();
    }
}
