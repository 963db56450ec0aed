#pragma once

#include "details/detailsdatagridpage.h"

// The folders tab of the details data view: all folders, the root folders, or every folder
// below the shown one (children, grandchildren and further down). A folder has a name and
// tags of its own; its folder column shows its parent.
class CDetailsDataFoldersPage : public CDetailsDataGridPage {
public:
    // Folders are not shown by family: the page keeps what it showed.
    void ShowFamily(const CObjectID&) override {}

protected:
    int ObjectKind() const override;
    std::span<const FixedColumn> FixedColumns() const override;
    bool HasNameColumn() const override { return true; }
    DetailFields LevelFields() override;
    std::vector<CObjectID> GetScopeIds() override;
    bool DragCarriesFamily() const override { return false; }
    QString DragFormat() const override;
    void FillRow(int row, const CObjectID& folder) override;
    void FillFolderCell(int row, const CObjectID& folder) override;
    DetailValues DetailsOf(const CObjectID& folder) override;
    oleauto::Variant DetailValueOf(const CObjectID& folder, const CObjectID& field) override;
    void SetDetailValue(const CObjectID& folder, const CObjectID& field, const oleauto::Variant& value) override;
    QString KeyOf(const CObjectID& folder) override;
    void SetKeyOf(const CObjectID& folder, const QString& key) override;
    CreatedStamp CreatedOf(const CObjectID& folder) override;
    QString NameOf(const CObjectID& folder) override;
    void Rename(const CObjectID& folder, const QString& name) override;
    std::set<QString> TagsOf(const CObjectID& folder) override;
    void SetTags(const CObjectID& folder, const std::set<QString>& tags) override;
    void SetFieldValueText(const CObjectID& folder, const QString& text) override;
    void FireSelect(const CObjectID& folder) override;
    CObjectID CreateObject(int row) override;
    CObjectID Duplicate(const CObjectID& folder) override;
    bool RemoveSelected(const std::vector<CObjectID>& folders) override;
    std::vector<CObjectID> SortedObjects(const CObjectIDSet& folders) override;
    std::vector<CObjectID> AllObjects() override;
    std::vector<CObjectID> ObjectsInFolder(const CObjectID& folder) override;
    std::vector<CObjectID> SortedAsShown(const CObjectIDSet& folders) override;
    void FireMultipleBegin() override;
    void FireMultipleEnd() override;
    void PopulateFields(const std::vector<CObjectID>& folders) override;
    void ChangeFieldsCase(const std::vector<CObjectID>& folders) override;
    void OnObjectEvent(Event& event) override;

private:
    // Every folder below the folder, each child followed by the folders below it.
    std::vector<CObjectID> FoldersBelow(const CObjectID& folder);
    // Whether the folder lies somewhere below the shown folder.
    bool IsBelowShownFolder(const CObjectID& folder);
    // Rows of folders that a removal left outside the shown folder go.
    void DropRowsNoLongerBelow();
    // The moved folder and those below it come into the scope or leave it together.
    void FollowMovedFolder(const CObjectID& folder);
};
