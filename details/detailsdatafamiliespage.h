#pragma once

#include "details/detailsdatagridpage.h"
#include "document/details/familiessort.h"

// The families tab of the details data view: all families, those without a home folder, the
// families whose home folder is the shown folder, or the one family the tree chose. A family
// has a name and tags of its own besides its detail values.
class CDetailsDataFamiliesPage : public CDetailsDataGridPage {
public:
    // The families' sort order that the grid's sort keys stand for.
    CFamiliesSort BuildSort() const;

protected:
    int ObjectKind() const override;
    std::span<const FixedColumn> FixedColumns() const override;
    bool HasNameColumn() const override { return true; }
    DetailFields LevelFields() override;
    std::vector<CObjectID> GetScopeIds() override;
    // One family shown alone takes no new family.
    bool HasNewEntryRow() const override;
    QString DragFormat() const override;
    void FillRow(int row, const CObjectID& family) override;
    void FillFolderCell(int row, const CObjectID& family) override;
    DetailValues DetailsOf(const CObjectID& family) override;
    oleauto::Variant DetailValueOf(const CObjectID& family, const CObjectID& field) override;
    void SetDetailValue(const CObjectID& family, const CObjectID& field, const oleauto::Variant& value) override;
    QString KeyOf(const CObjectID& family) override;
    void SetKeyOf(const CObjectID& family, const QString& key) override;
    CreatedStamp CreatedOf(const CObjectID& family) override;
    QString NameOf(const CObjectID& family) override;
    void Rename(const CObjectID& family, const QString& name) override;
    std::set<QString> TagsOf(const CObjectID& family) override;
    void SetTags(const CObjectID& family, const std::set<QString>& tags) override;
    void SetFieldValueText(const CObjectID& family, const QString& text) override;
    void FireSelect(const CObjectID& family) override;
    CObjectID CreateObject(int row) override;
    CObjectID Duplicate(const CObjectID& family) override;
    bool RemoveSelected(const std::vector<CObjectID>& families) override;
    bool CanSetHomeFolder() const override { return true; }
    // The old home folder stays as a further folder.
    void SetHomeFolder(const CObjectID& family) override;
    std::vector<CObjectID> SortedObjects(const CObjectIDSet& families) override;
    std::vector<CObjectID> AllObjects() override;
    std::vector<CObjectID> ObjectsInFolder(const CObjectID& folder) override;
    std::vector<CObjectID> SortedAsShown(const CObjectIDSet& families) override;
    void FireMultipleBegin() override;
    void FireMultipleEnd() override;
    void PopulateFields(const std::vector<CObjectID>& families) override;
    void ChangeFieldsCase(const std::vector<CObjectID>& families) override;
    void OnObjectEvent(Event& event) override;
};
