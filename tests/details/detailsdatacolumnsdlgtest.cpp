// The data columns dialog: moving blocks of entries, the arrows' enabling, and what OK and
// Cancel leave in the column layout.
#include "detailsdialogstestsupport.h"

#include "details/detailsdatacolumnsdlg.h"
#include "document/settings/detailscolumns.h"

#include <QListWidget>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Six entries, kinds 1 to 6, the third hidden; the layout before the test comes back after it.
class DataColumnsDialog : public testing::Test {
protected:
    // The old layout is copied in the initialiser list, before the body overwrites the shared
    // list. A dialog has to be built after this point, since it takes its entries from that list.
    DataColumnsDialog()
        : saved(GetDetailsColumnList())
    {
        GetDetailsColumnList() = sixEntries;
    }
    // Runs even when a test stops at a failed ASSERT, so a changed layout does not reach the next
    // test.
    ~DataColumnsDialog() override { GetDetailsColumnList() = saved; }

    // Rows count from 0 and must lie within the list, because QListWidget::item gives null outside
    // it. Any selection the dialog starts with is cleared first.
    static void Select(DetailsDataColumnsDlg& dialog, const std::vector<int>& rows)
    {
        dialog.List().clearSelection();
        for (int row : rows)
            dialog.List().item(row)->setSelected(true);
    }
    // The entries' first kinds by the list's order, from 0.
    static std::vector<int> Order(DetailsDataColumnsDlg& dialog)
    {
        // Kinds run from 1, so the subtraction turns them into the entries' starting rows. An
        // order of {0, 2, 4, 1, 3, 5} means that row 1 now holds the entry that began at row 2.
        std::vector<int> order;
        for (int row = 0; row < dialog.List().count(); ++row)
            order.push_back(dialog.List().item(row)->data(Qt::UserRole).toInt() - 1);
        return order;
    }

    const std::vector<DataColumn> sixEntries{
        {DataColumnKind::Folder, true},         {DataColumnKind::Image, true},
        {DataColumnKind::Key, false},           {DataColumnKind::UniqueField, true},
        {DataColumnKind::FirstNameField, true}, {DataColumnKind::LastNameField, true}};
    std::vector<DataColumn> saved;
};

struct MoveCase {
    const char* name;
    // Holds starting rows and is used twice: as the rows to select, and as the entries expected to
    // be selected after the move. It has to be in ascending order to match the second use.
    std::vector<int> selected;
    bool up;
    std::vector<int> order;
};

class DataColumnsMoves : public DataColumnsDialog, public testing::WithParamInterface<MoveCase> {};

TEST_P(DataColumnsMoves, MoveTheSelectionAsOneBlock)
{
    DetailsDataColumnsDlg dialog(nullptr);
    Select(dialog, GetParam().selected);
    // Calls the slots directly, past the arrows' enabling, so the cases at the top and bottom row
    // test the move itself.
    GetParam().up ? dialog.moveUp() : dialog.moveDown();
    EXPECT_EQ(Order(dialog), GetParam().order);
    std::vector<int> stillSelected;
    for (int row = 0; row < dialog.List().count(); ++row)
        if (dialog.List().item(row)->isSelected())
            stillSelected.push_back(dialog.List().item(row)->data(Qt::UserRole).toInt() - 1);
    // The moved entries stay selected, in their order.
    EXPECT_EQ(stillSelected, GetParam().selected);
}

// The block gathers one row beyond its leading entry. Moving {2, 4} up puts 2 at row 1 and pulls 4
// in below it at row 2; moving {1, 3} down puts 3 at row 4 and 1 before it at row 3. When a
// selected entry is already at the edge nothing moves, not even the other selected ones.
INSTANTIATE_TEST_SUITE_P(
    Details, DataColumnsMoves,
    testing::Values(MoveCase{"SecondAndFourthUp", {2, 4}, true, {0, 2, 4, 1, 3, 5}},
                    MoveCase{"FirstAndThirdDown", {1, 3}, false, {0, 2, 4, 1, 3, 5}},
                    MoveCase{"TopRowUpStays", {0, 3}, true, {0, 1, 2, 3, 4, 5}},
                    MoveCase{"BottomRowDownStays", {2, 5}, false, {0, 1, 2, 3, 4, 5}},
                    MoveCase{"NothingSelected", {}, true, {0, 1, 2, 3, 4, 5}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// An arrow is on when something is selected and the row at its end of the list is not. With {0, 5}
// both ends are taken, so both arrows are off.
struct ArrowCase {
    const char* name;
    std::vector<int> selected;
    bool up;
    bool down;
};

class DataColumnsArrows : public DataColumnsDialog, public testing::WithParamInterface<ArrowCase> {};

TEST_P(DataColumnsArrows, AreEnabledWhereTheSelectionCanMove)
{
    DetailsDataColumnsDlg dialog(nullptr);
    Select(dialog, GetParam().selected);
    EXPECT_EQ(dialog.UpButton().isEnabled(), GetParam().up);
    EXPECT_EQ(dialog.DownButton().isEnabled(), GetParam().down);
}

INSTANTIATE_TEST_SUITE_P(Details, DataColumnsArrows,
                         testing::Values(ArrowCase{"NoneSelected", {}, false, false},
                                         ArrowCase{"FirstRow", {0}, false, true},
                                         ArrowCase{"LastRow", {5}, true, false},
                                         ArrowCase{"FirstAndLast", {0, 5}, false, false},
                                         ArrowCase{"Middle", {2, 3}, true, true}),
                         [](const testing::TestParamInfo<ArrowCase>& info) { return info.param.name; });

TEST_F(DataColumnsDialog, ListsTheLayoutWithNamesAndChecks)
{
    DetailsDataColumnsDlg dialog(nullptr);
    ASSERT_EQ(dialog.List().count(), 6);
    EXPECT_EQ(dialog.List().item(0)->text(), QStringLiteral("Folder"));
    EXPECT_EQ(dialog.List().item(0)->toolTip(), QStringLiteral("Forlder name"));
    EXPECT_TRUE(dialog.List().item(0)->font().bold());
    EXPECT_EQ(dialog.List().item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.List().item(3)->checkState(), Qt::Checked);
    EXPECT_FALSE(dialog.UpButton().icon().isNull());
    EXPECT_FALSE(dialog.DownButton().icon().isNull());
}

TEST_F(DataColumnsDialog, OkUnchangedWritesTheSameLayout)
{
    DetailsDataColumnsDlg dialog(nullptr);
    // Emptied after the dialog has read it, so the six entries expected below must come from what
    // accept writes and not from a list left alone.
    GetDetailsColumnList().clear();
    dialog.accept();
    EXPECT_EQ(GetDetailsColumnList(), sixEntries);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DataColumnsDialog, AnUncheckedEntryKeepsItsPlace)
{
    DetailsDataColumnsDlg dialog(nullptr);
    // Unchecking hides the entry without dropping it: the expected layout still has six entries,
    // with only the shown flag of entry 4 changed.
    dialog.List().item(4)->setCheckState(Qt::Unchecked);
    dialog.accept();
    std::vector<DataColumn> expected = sixEntries;
    expected[4].shown = false;
    EXPECT_EQ(GetDetailsColumnList(), expected);
}

TEST_F(DataColumnsDialog, CancelLeavesTheLayout)
{
    DetailsDataColumnsDlg dialog(nullptr);
    Select(dialog, {5});
    dialog.moveUp();
    dialog.List().item(0)->setCheckState(Qt::Unchecked);
    dialog.reject();
    EXPECT_EQ(GetDetailsColumnList(), sixEntries);
}

TEST_F(DataColumnsDialog, RunKeepsThePageButNotItselfDisabledAndTellsTheAnswer)
{
    QWidget page;
    page.resize(400, 300);
    page.show();
    for (const bool accept : {true, false}) {
        DetailsDataColumnsDlg dialog(&page);
        // Both flags start as the opposite of what is expected, so a callback that never ran would
        // fail the test.
        bool pageEnabled = true;
        bool dialogEnabled = false;
        // Has to be set up before run, which does not return until the dialog is closed.
        detailstest::OnNextModal([&](QWidget& modal) {
            // Qt passes a disabled state on to child widgets and the dialog's parent is the page,
            // so the dialog's own state is recorded as well.
            pageEnabled = page.isEnabled();
            dialogEnabled = modal.isEnabled();
            auto& columns = static_cast<DetailsDataColumnsDlg&>(modal);
            columns.List().item(0)->setCheckState(Qt::Unchecked);
            accept ? columns.accept() : columns.reject();
        });
        EXPECT_EQ(dialog.run(), accept);
        EXPECT_FALSE(pageEnabled);
        EXPECT_TRUE(dialogEnabled);
        EXPECT_TRUE(page.isEnabled());
        // The unchecked first entry reaches the layout with accept, giving shown false, and is
        // discarded with reject, giving shown true.
        EXPECT_EQ(GetDetailsColumnList().front().shown, !accept);
        GetDetailsColumnList() = sixEntries;
    }
}

} // namespace
