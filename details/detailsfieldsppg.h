#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailstags.h"
#include "foundation/archive/objectid.h"
#include "shell/controls/gridctrl.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QPushButton;

// Control ids of a detail fields page.
enum DetailsFieldsPageControl : int {
    kFieldsGridId = 3001,
    kAddFieldId = 3002,
    kRemoveFieldId = 3003,
    kMoveFieldUpId = 3004,
    kMoveFieldDownId = 3005,
    kAsTagsId = 3032,
};

// Grid columns of a detail fields page.
enum DetailsFieldsColumn : int {
    kNameColumn = 1,
    kTypeColumn = 2,
    kSpecialColumn = 3,
};

// One page of the detail fields sheet: the field definitions of one level in a grid of name,
// type and special role, with buttons to add, remove and reorder them and, where the level
// has tag codes, to edit its identifying text. It edits a grid and a working copy of the tag
// codes; the sheet's list and record change only on OnOK.
class CDetailsFieldsPpg : public QWidget {
    Q_OBJECT

public:
    // fields and tagCodes (null: the level has none) belong to the sheet; specials are the
    // roles the Special column offers, in list order (none: no Special column).
    CDetailsFieldsPpg(DetailFields* fields, DetailTagCodes* tagCodes, std::vector<std::uint32_t> specials,
                      QWidget* parent = nullptr);
    ~CDetailsFieldsPpg() override;

    // Fills the page on its first activation; later calls do nothing.
    void OnInitDialog();
    bool WasShown() const { return m_shown; }

    // The definitions in the grid, in row order, into fields. On a duplicate name or role the
    // user is told, the focus goes to the offending cell and the answer is false.
    bool BuildFields(DetailFields& fields);
    // Whether the page may be left: its grid builds without fault.
    bool OnKillActive();
    // Builds the list into the sheet's and copies the working tag codes into the sheet's
    // record; false, changing nothing, when the grid does not build.
    bool OnOK();

    void OnAdd();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();
    void OnAsTags();
    void UpdateButtons();

    CGridCtrl& Grid() { return m_grid; }
    QPushButton* Button(int controlId) const;
    const DetailTagCodes& WorkingTagCodes() const { return m_workingTagCodes; }

private:
    // What a row of an existing definition carries.
    struct RowData {
        CObjectID Id;
        std::int32_t Scope = DetailScopeJob;
    };

    void FillGrid();
    void SetUpGrid();
    void AppendRow(const DetailFieldDef* definition);
    void AttachRowData(int row, const DetailFieldDef& definition);
    const RowData* RowDataOf(int row) const;
    bool IsRowReadOnly(int row) const;
    void MoveFocusRow(int by);
    void OnGridNotify(const CGridCtrl::NotifyRecord& record);
    // The field of the row as the grid shows it, or nullopt after telling the user why not.
    std::optional<DetailFieldDef> DefinitionOfRow(int row, const DetailFields& built);
    void RefuseCell(int row, int column, unsigned messageId);

    DetailFields* m_fields;
    DetailTagCodes* m_tagCodes;
    std::vector<std::uint32_t> m_specials;
    DetailTagCodes m_workingTagCodes;
    CGridCtrl m_grid;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_asTags = nullptr;
    // Indexed by the row's data; a slot is emptied when its row is deleted.
    std::vector<std::optional<RowData>> m_rowData;
    bool m_shown = false;
};
