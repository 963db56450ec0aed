#pragma once

#include "details/detailsdatagridpage.h"
#include "document/subjects/itemssort.h"

#include <map>
#include <set>

// The subjects tab of the details data view: the scopes are all subjects, those without a
// home folder, one folder (with the subjects related to it) and one family. Labels, family
// sort orders and detail values are edited in place; double entry asks every value again.
class CDetailsDataItemsPage : public CDetailsDataGridPage {
public:
    // Double entry and set responsible besides the commands every page answers.
    bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;

    // In double entry mode each field of each subject shows empty until it is typed again,
    // and a value other than the stored one asks before it replaces it. While it is on, the
    // grid has no new-entry row and keeps its order by image.
    void SetDoubleEntry(bool on);
    bool IsDoubleEntry() const { return m_doubleEntry; }

    // The subjects' sort order that the grid's sort keys stand for.
    CItemsSort BuildSort() const;

protected:
    int ObjectKind() const override;
    std::span<const FixedColumn> FixedColumns() const override;
    DetailFields LevelFields() override;
    std::vector<CObjectID> GetScopeIds() override;
    bool HasNewEntryRow() const override;
    QString DragFormat() const override;
    void FillRow(int row, const CObjectID& subject) override;
    void FillFolderCell(int row, const CObjectID& subject) override;
    DetailValues DetailsOf(const CObjectID& subject) override;
    oleauto::Variant DetailValueOf(const CObjectID& subject, const CObjectID& field) override;
    void SetDetailValue(const CObjectID& subject, const CObjectID& field, const oleauto::Variant& value) override;
    bool ShowsStoredValue(const CObjectID& subject, const CObjectID& field) const override;
    void StoreDetailValue(int row, int column, const CObjectID& subject, const CObjectID& field,
                          const oleauto::Variant& value) override;
    QString KeyOf(const CObjectID& subject) override;
    void SetKeyOf(const CObjectID& subject, const QString& key) override;
    CreatedStamp CreatedOf(const CObjectID& subject) override;
    void SetFieldValueText(const CObjectID& subject, const QString& text) override;
    void FireSelect(const CObjectID& subject) override;
    CObjectID CreateObject(int row) override;
    CObjectID Duplicate(const CObjectID& subject) override;
    bool RemoveSelected(const std::vector<CObjectID>& subjects) override;
    bool CanSetHomeFolder() const override { return true; }
    // A relationship in the shown folder turns into a membership, and the old home folder
    // stays as a membership.
    void SetHomeFolder(const CObjectID& subject) override;
    std::vector<CObjectID> SortedObjects(const CObjectIDSet& subjects) override;
    std::vector<CObjectID> AllObjects() override;
    std::vector<CObjectID> ObjectsInFolder(const CObjectID& folder) override;
    std::vector<CObjectID> SortedAsShown(const CObjectIDSet& subjects) override;
    void FireMultipleBegin() override;
    void FireMultipleEnd() override;
    void PopulateFields(const std::vector<CObjectID>& subjects) override;
    void ChangeFieldsCase(const std::vector<CObjectID>& subjects) override;
    void OnObjectEvent(Event& event) override;
    bool EndEditOwnCell(int row, int column, const CObjectID& subject) override;
    bool OwnSortKey(int column, CObjectsSort& sort, std::size_t index) const override;
    void BeforeReload() override;
    void OnJobClosed() override;

private:
    void FillLabelCell(int row, const CObjectID& subject);
    void FillSortOrderCell(int row, const CObjectID& subject);
    bool IsRelationshipRow(const CObjectID& subject);
    void SyncFamilyRows();
    // The selected member becomes the shown family's only responsible member.
    void SetSelectedResponsible();

    int m_savedSortWidth = 0;
    bool m_doubleEntry = false;
    std::map<CObjectID, std::set<CObjectID>> m_verified;
};
