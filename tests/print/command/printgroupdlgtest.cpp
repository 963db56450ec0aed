// The print dialog: the groups and versions it offers, how it counts copies and marks the
// rows, and what OK stores and chooses.
#include "printcommandjob.h"

#include "groups/groupsjobs.h"
#include "print/command/printgroupdlg.h"
#include "print/output/printoutputtestsupport.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/gridcellvalue.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/menulist.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using Dlg = CPrintGroupDlg;

// Finds a control by its id. A missing id or a control of another class gives null and a failed
// expectation that names the id, so the log shows the cause before the caller uses the pointer.
template <class Widget> Widget* Item(const Dlg& dialog, int id)
{
    auto* item = qobject_cast<Widget*>(FindDialogItem(&dialog, id));
    EXPECT_NE(item, nullptr) << "item " << id;
    return item;
}

// Searches from row 1 because row 0 holds the column titles. A group that has no row is reported
// as a failure and gives -1, which is no valid row.
int RowOf(const Dlg& dialog, const CObjectID& group)
{
    for (int row = 1; row < dialog.Grid()->GetRowCount(); ++row) {
        if (dialog.RowGroup(row) == group)
            return row;
    }
    ADD_FAILURE() << "no row for " << group.toStdString();
    return -1;
}

// Reads the tick from the cell's value in the group column, the same cell that Tick writes.
bool Ticked(const Dlg& dialog, const CObjectID& group)
{
    return ValueAsBool(dialog.Grid()->GetItemValue(RowOf(dialog, group), Dlg::kGroupColumn));
}

// As a click on the row's box: the tick, then the end of the edit.
void Tick(Dlg& dialog, const CObjectID& group)
{
    const int row = RowOf(dialog, group);
    // Writes true instead of toggling, so ticking a row twice leaves it ticked.
    dialog.Grid()->SetItemValue(row, Dlg::kGroupColumn, oleauto::Variant(true));
    dialog.Grid()->SendNotify(row, Dlg::kGroupColumn, -1, -1, CGridCtrl::GN_ENDEDIT);
}

// The row's look: bold, black, and whether it can be ticked, as "bold black open".
std::string Look(const Dlg& dialog, const CObjectID& group)
{
    const CGridCtrl& grid = *dialog.Grid();
    const int row = RowOf(dialog, group);
    CGridCtrl::ItemInfo item;
    item.row = row;
    item.column = Dlg::kGroupColumn;
    // Asks the grid for the text colour alone; the font and the read-only state are fetched by
    // their own calls below.
    item.mask = CGridCtrl::ItemMask::FgColour;
    grid.GetItem(item);
    // Any weight other than exactly QFont::Bold counts as normal.
    std::string look = grid.GetItemFont(row, Dlg::kGroupColumn).weight() == QFont::Bold ? "bold" : "normal";
    // A colour that is neither black nor the 128 grey gives "other", so an unexpected colour fails
    // the comparison with the wrong word in the message.
    look += item.fgColour == QColor(0, 0, 0) ? " black" : item.fgColour == QColor(128, 128, 128) ? " grey" : " other";
    look += grid.IsItemReadOnly(row, Dlg::kGroupColumn) ? " closed" : " open";
    return look;
}

// Each case is a name and a function that gets the job of its own test. The cases declare the
// settings scope before any dialog, so the scope outlives the dialogs, which write into the shared
// print settings on OK.
std::vector<GroupsCase> DialogCases()
{
    return {
        {"NoGroupLeavesTheGridEmptyAndOkOff",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                Dlg dialog(&job.document, nullptr);
                // The one row is the header.
                EXPECT_EQ(dialog.Grid()->GetRowCount(), 1);
                EXPECT_FALSE(dialog.OkButton()->isEnabled());
                // Selecting all must not switch OK on when there is no row to tick.
                dialog.SelectAll(true);
                EXPECT_FALSE(dialog.OkButton()->isEnabled());
                ASSERT_EQ(dialog.Versions()->Items().size(), 1U);
                EXPECT_FALSE(dialog.Versions()->isEnabled()) << "no version names: nothing to choose";
            }},
        {"RowsByTitleVersionsAfterTheDefault",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                const PrintableGroups groups(job);
                Dlg dialog(&job.document, nullptr);
                const CGridCtrl& grid = *dialog.Grid();
                EXPECT_EQ(grid.GetItemText(0, 0), QStringLiteral("Groups (select to print)"));
                EXPECT_EQ(grid.GetItemText(0, 1), QStringLiteral("Copies"));
                EXPECT_EQ(grid.GetItemText(0, 2), QStringLiteral("Extras"));
                QStringList titles;
                for (int row = 1; row < grid.GetRowCount(); ++row)
                    titles << grid.GetItemText(row, 0);
                // The order ignores case, which puts "empty" before "Hill School", and a title
                // comes before a longer one that starts with it.
                EXPECT_EQ(titles, (QStringList{"empty", "Hill School", "Hill School, 12b", "Zed"}));
                // The 3 is the ExtraCopies value that PrintableGroups stored for this page.
                EXPECT_EQ(grid.GetItemText(RowOf(dialog, groups.room), Dlg::kExtrasColumn), QStringLiteral("3"));
                QStringList versions;
                for (const CMenuList::Item& item : dialog.Versions()->Items())
                    versions << item.text;
                // Both names come from the hill page, the one page that was given versions besides
                // its default.
                EXPECT_EQ(versions, (QStringList{"[default]", "Large", "Odd"}));
                // Value 0 stands for the default version, the choice when the dialog opens.
                EXPECT_EQ(dialog.Versions()->GetValueInt(), 0);
                EXPECT_TRUE(dialog.Versions()->isEnabled());

                EXPECT_FALSE(dialog.OkButton()->isEnabled());
                // OK goes on because three of the four pages can be ticked, and off again once
                // SelectAll(false) has cleared them.
                dialog.SelectAll(true);
                EXPECT_TRUE(dialog.OkButton()->isEnabled());
                EXPECT_FALSE(Ticked(dialog, groups.bare)) << "a page without template stays off";
                dialog.SelectAll(false);
                EXPECT_FALSE(dialog.OkButton()->isEnabled());
            }},
        {"AVersionSomeGroupsHaveMarksThemBold",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                const PrintableGroups groups(job);
                Dlg dialog(&job.document, nullptr);
                // The list still stands on the default version here, so both pages with a template
                // on it are bold; the page without a template is grey and cannot be ticked.
                EXPECT_EQ(Look(dialog, groups.hill), "bold black open");
                EXPECT_EQ(Look(dialog, groups.room), "bold black open");
                EXPECT_EQ(Look(dialog, groups.bare), "normal grey closed");
                // Ticked before the version changes, so the case also shows that the tick survives
                // the change.
                Tick(dialog, groups.room);
                ChooseVersion(dialog, QStringLiteral("Large"));
                EXPECT_EQ(Look(dialog, groups.hill), "bold black open");
                EXPECT_EQ(Look(dialog, groups.room), "normal black open") << "prints its default version";
                EXPECT_EQ(Look(dialog, groups.bare), "normal grey closed");
                dialog.OkButton()->click();
                // The selection carries the chosen name although this page has no "Large". The
                // dialog does not replace it with the default; that is left to the printing.
                EXPECT_EQ(dialog.GetGroupSelection(groups.room), (GroupSelection{{"Large", 1}}));
                EXPECT_TRUE(dialog.GetGroupSelection(groups.hill).empty());
            }},
        {"ExtrasOnlyCountWhileShown",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                const PrintableGroups groups(job);
                // The turn without extras has to come first: click() toggles the box, so the
                // second turn relies on finding it unticked, and OK in each turn writes to the
                // same settings.
                for (const bool extras : {false, true}) {
                    SCOPED_TRACE(extras);
                    Dlg dialog(&job.document, nullptr);
                    dialog.SetCopiesMode(2);
                    Item<QSpinBox>(dialog, Dlg::IDC_ADDITIONAL)->setValue(2);
                    if (extras)
                        Item<QCheckBox>(dialog, Dlg::IDC_PRINT_EXTRAS)->click();
                    // The column is always part of the grid; hiding it means a width of zero.
                    EXPECT_EQ(dialog.Grid()->GetColumnWidth(Dlg::kExtrasColumn) > 0, extras);
                    Tick(dialog, groups.room);
                    dialog.OkButton()->click();
                    // The page has no names to count, which leaves the 2 additional copies; with
                    // the extras shown, the page's own 3 are added, making 5.
                    EXPECT_EQ(dialog.GetGroupSelection(groups.room), (GroupSelection{{"", extras ? 5 : 2}}));
                }
            }},
        {"ATickedGroupWithoutCopiesIsNotChosen",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                const PrintableGroups groups(job);
                const struct {
                    const char* name;
                    std::int32_t mode;
                    CObjectID group;
                    GroupSelection chosen;
                } cases[] = {
                    {"OneOnlyIsOne", 0, groups.hill, {{"", 1}}},
                    {"NamesInAnEmptyPhotoAreNone", 2, groups.hill, {}},
                    {"EachSubjectOfTheFolder", 3, groups.room, {{"", 1}}},
                };
                for (const auto& c : cases) {
                    SCOPED_TRACE(c.name);
                    Dlg dialog(&job.document, nullptr);
                    dialog.SetCopiesMode(c.mode);
                    Tick(dialog, c.group);
                    dialog.OkButton()->click();
                    EXPECT_EQ(dialog.GetGroupSelection(c.group), c.chosen);
                    // One group is ticked, so the whole selection has one entry or none. Comparing
                    // it with the number of versions works because no case expects more than one
                    // version.
                    EXPECT_EQ(dialog.GetSelection().size(), c.chosen.size());
                }
            }},
        {"OnlyCountedOrNotSurvivesAsMode",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                const PrintableGroups groups(job);
                const struct {
                    std::int32_t saved;
                    // Modes 3 and 4 both come back as the names button: what outlives the dialog
                    // is whether copies are counted, not which way of counting was chosen.
                    int reopened;
                } cases[] = {{3, Dlg::IDC_COPIES_NAMES}, {4, Dlg::IDC_COPIES_NAMES}, {0, Dlg::IDC_COPIES_ONE}};
                for (const auto& c : cases) {
                    SCOPED_TRACE(c.saved);
                    {
                        // The inner block destroys the first dialog before the second is built, so
                        // the second has to take its state from what OK stored.
                        Dlg dialog(&job.document, nullptr);
                        dialog.SetCopiesMode(c.saved);
                        // Without a ticked row OK is disabled, and click() on a disabled button
                        // does nothing, so nothing would be stored.
                        Tick(dialog, groups.hill);
                        dialog.OkButton()->click();
                    }
                    Dlg again(&job.document, nullptr);
                    EXPECT_TRUE(Item<QRadioButton>(again, c.reopened)->isChecked());
                    // Extras cannot be asked for when a page prints once only, which is mode 0.
                    EXPECT_EQ(Item<QCheckBox>(again, Dlg::IDC_PRINT_EXTRAS)->isEnabled(), c.saved != 0);
                }
            }},
        {"OkStoresTheChoicesInThePrintSettings",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                const PrintableGroups groups(job);
                CPrintSettings& print = GetPrintSettings();
                // These values are set before the dialog is built, and they differ from what the
                // case enters later, so the checks after OK cannot pass on old values.
                print.outputKind = PrintOutputKind::PdfFile;
                print.filenameUse = 2;
                print.copiesOne = false;
                print.useDrafts = false;
                print.batchPrint = 0;
                Dlg dialog(&job.document, nullptr);
                EXPECT_TRUE(Item<QLineEdit>(dialog, Dlg::IDC_PATH)->isEnabled());
                // The number box is on because the output goes to files and filenameUse is 2; the
                // table in the last case shows when it is off.
                EXPECT_TRUE(Item<QSpinBox>(dialog, Dlg::IDC_NEXT_NUMBER)->isEnabled());
                dialog.SetCopiesMode(1);
                Item<QSpinBox>(dialog, Dlg::IDC_ADDITIONAL)->setValue(4);
                Item<QLineEdit>(dialog, Dlg::IDC_PATH)->setText(QStringLiteral("/tmp/prints"));
                Item<QSpinBox>(dialog, Dlg::IDC_NEXT_NUMBER)->setValue(17);
                Item<QCheckBox>(dialog, Dlg::IDC_USE_DRAFTS)->setChecked(true);
                Item<QCheckBox>(dialog, Dlg::IDC_ONE_AT_A_TIME)->setChecked(true);
                Tick(dialog, groups.spare);
                dialog.OkButton()->click();
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
                EXPECT_TRUE(print.copiesOne);
                EXPECT_EQ(print.copiesExtra, 4);
                // The path box serves whichever output is current: with PdfFile chosen its text
                // ends up in folderPdf.
                EXPECT_EQ(print.folderPdf, QStringLiteral("/tmp/prints"));
                EXPECT_EQ(print.nextNumber, 17);
                EXPECT_TRUE(print.useDrafts);
                // The check box is stored as a number, 0 before and 1 after OK.
                EXPECT_EQ(print.batchPrint, 1);
                // The count is the 4 from the additional box; this page was given no extra copies.
                EXPECT_EQ(dialog.GetGroupSelection(groups.spare), (GroupSelection{{"", 4}}));
            }},
        {"PathAndNumberFollowTheOutput",
            [](NamingJob& job) {
                printtest::PrintSettingsScope settings;
                // The last two fields say whether the path box, with its browse button, and the
                // number box are expected to be enabled.
                const struct {
                    const char* name;
                    PrintOutputKind kind;
                    std::int32_t toFile;
                    std::int32_t filenameUse;
                    bool path;
                    bool number;
                } cases[] = {
                    {"Printer", PrintOutputKind::Printer, 0, 2, false, false},
                    {"PrinterToFile", PrintOutputKind::Printer, 1, 2, true, true},
                    {"JobFileHasAFolderOnly", PrintOutputKind::PrintJobFile, 0, 2, true, false},
                    {"BitmapsNamedWithoutNumber", PrintOutputKind::BitmapFile, 0, 1, true, false},
                };
                for (const auto& c : cases) {
                    SCOPED_TRACE(c.name);
                    // All three settings are in place before the dialog is built, since the case
                    // checks the state in which it opens.
                    GetPrintSettings().outputKind = c.kind;
                    GetPrintSettings().toFile = c.toFile;
                    GetPrintSettings().filenameUse = c.filenameUse;
                    Dlg dialog(&job.document, nullptr);
                    EXPECT_EQ(Item<QLineEdit>(dialog, Dlg::IDC_PATH)->isEnabled(), c.path);
                    EXPECT_EQ(Item<QPushButton>(dialog, Dlg::IDC_BROWSE)->isEnabled(), c.path);
                    EXPECT_EQ(Item<QSpinBox>(dialog, Dlg::IDC_NEXT_NUMBER)->isEnabled(), c.number);
                }
            }},
    };
}

using PrintDialog = JobFileGroups;

TEST_P(PrintDialog, Holds)
{
    GetParam().check(*job);
}

// The list is built before any fixture has a job, so the cases hold functions that receive the job
// when the test runs.
INSTANTIATE_TEST_SUITE_P(Cases, PrintDialog, ::testing::ValuesIn(DialogCases()), GroupsCaseName);

} // namespace
