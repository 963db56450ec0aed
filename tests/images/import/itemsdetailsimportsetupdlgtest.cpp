/*
 * Opens the details import setup over a small document, works its buttons and grid from code, and
 * checks what accepting it writes to the import settings. Those settings are one shared object: a
 * test fills them before Open, since the dialog takes its state from them, and reads them again
 * after accept. The fixture resets them before and after each test, so no values pass from one to
 * the next. Rows and columns are hidden by giving them no size, so the tests judge them by height
 * and width.
 */
#include "images/import/itemsdetailsimportsetupdlg.h"

#include "../../document/fieldsdocument.h"

#include "document/details/detailsimportsettings.h"
#include "platform/registry/temporarysettings.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/gridctrl.h"
#include "shell/controls/menulist.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Dlg = CItemsDetailsImportSetupDlg;


// Fixed places in the grid, which hold whether or not the rows are shown. The rows of the detail
// fields and the label are asked of the dialog instead.
constexpr int kKeyRow = 9;
constexpr int kFirstImageRow = 10;
constexpr int kLastImageRow = 19;

class DetailsSetupTest : public ::testing::Test {
protected:
    DetailsSetupTest() { TheDetailsImportSettings() = DetailsImportSettings(); }
    ~DetailsSetupTest() override { TheDetailsImportSettings() = DetailsImportSettings(); }

    DetailsImportSettings& Settings() { return TheDetailsImportSettings(); }
    // Settings meant to be seen by the dialog must be set before this call. A second call replaces
    // the dialog of the first.
    Dlg& Open()
    {
        dialog = std::make_unique<Dlg>(&document, nullptr);
        return *dialog;
    }
    CGridCtrl& Grid() const { return dialog->Grid(); }
    // Needs an open dialog and the id of a button in it; for another kind of widget the cast gives
    // null.
    void Click(int id) const { qobject_cast<QAbstractButton*>(FindDialogItem(dialog.get(), id))->click(); }
    bool Checked(int id) const { return qobject_cast<QAbstractButton*>(FindDialogItem(dialog.get(), id))->isChecked(); }
    bool RowShown(int row) const { return Grid().GetRowHeight(row) > 0; }
    // From and to belong to the fixed file type, number to the delimited one. An empty text is
    // stored as 0, so "", "", "4" becomes {0, 0, 4}.
    void SetNumbers(int row, const char* from, const char* to, const char* number) const
    {
        Grid().SetItemText(row, Dlg::kFromColumn, QString::fromLatin1(from));
        Grid().SetItemText(row, Dlg::kToColumn, QString::fromLatin1(to));
        Grid().SetItemText(row, Dlg::kNumberColumn, QString::fromLatin1(number));
    }

    // The dialog is given this document's address, so the document is declared first and destroyed
    // last. Its third field is there to clash with the grid's own Label row.
    FieldsDocument document{"First", "Grade", "label"};
    std::unique_ptr<Dlg> dialog;
};

TEST_F(DetailsSetupTest, TheFileTypeShowsItsColumnsAndKeepsTheNumbers)
{
    Settings().FileType = 0;
    // One position holds the numbers of both file types: from 2 to 5 for fixed, number 3 for
    // delimited.
    Settings().FieldFolder = {2, 5, 3};
    Open();
    EXPECT_EQ(Grid().GetItemText(0, Dlg::kNumberColumn), "Field#");
    EXPECT_GT(Grid().GetColumnWidth(Dlg::kFromColumn), 0);
    EXPECT_GT(Grid().GetColumnWidth(Dlg::kToColumn), 0);
    EXPECT_EQ(Grid().GetColumnWidth(Dlg::kNumberColumn), 0);
    Click(Dlg::IDC_DELIMITED);
    EXPECT_EQ(Grid().GetColumnWidth(Dlg::kFromColumn), 0);
    EXPECT_EQ(Grid().GetColumnWidth(Dlg::kToColumn), 0);
    EXPECT_GT(Grid().GetColumnWidth(Dlg::kNumberColumn), 0);
    // The heading is read whole, not cut to "Fi...".
    EXPECT_GE(Grid().GetColumnWidth(Dlg::kNumberColumn),
              Grid().fontMetrics().horizontalAdvance(QStringLiteral("Field#")) + 2 * Grid().CellMargin);
    EXPECT_GE(Grid().GetColumnWidth(Dlg::kNumberColumn), Grid().GetCellExtent(0, Dlg::kNumberColumn).width());
    EXPECT_EQ(Grid().GetItemText(1, Dlg::kFromColumn), "2");
    // The from and to columns are hidden now but keep their texts, so accepting still stores 2 and
    // 5 beside the 3.
    dialog->accept();
    EXPECT_EQ(Settings().FieldFolder, (ImportFieldPos{2, 5, 3}));
    EXPECT_EQ(Settings().FileType, 1);
}

TEST_F(DetailsSetupTest, TheKeySearchShowsTheKeyRowAndStoresItsNumbers)
{
    Open();
    EXPECT_FALSE(RowShown(kKeyRow));
    dialog->SearchList().SetValue(1);
    // The test sends the list's choice notification itself after setting the value, and the key
    // row is expected to appear on it.
    emit dialog->SearchList().notify(NMHDR{nullptr, Dlg::IDC_SEARCH, CMenuList::NotifyChoice});
    EXPECT_TRUE(RowShown(kKeyRow));
    SetNumbers(kKeyRow, "", "", "4");
    dialog->accept();
    EXPECT_EQ(Settings().ItemUniqueField, "{key}");
    EXPECT_EQ(Settings().FieldItem, (ImportFieldPos{0, 0, 4}));
}

struct SearchCase {
    const char* name;
    const char* stored;
    int value;
    const char* saved;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class SearchTest : public DetailsSetupTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, SelectsAndStores)
{
    Settings().ItemUniqueField = QString::fromLatin1(GetParam().stored);
    Settings().SetFieldMapItem(QStringLiteral("Grade"), {0, 0, 6});
    Open();
    EXPECT_EQ(dialog->SearchList().GetValueInt(), GetParam().value);
    dialog->accept();
    EXPECT_EQ(Settings().ItemUniqueField, QString::fromLatin1(GetParam().saved));
    // Grade was mapped to number 6 above. When it is the field searched by, that number is also
    // stored as the item's own position; in the other cases the position stays 0.
    EXPECT_EQ(Settings().FieldItem.No, GetParam().value == 3 ? 6 : 0);
}

// The key marker counts only in its exact case, so {KEY} falls back to 0 and is saved empty. A
// field name matches in any case and is saved in the document's spelling: GRADE selects 3 and
// becomes Grade. A name the document does not have is dropped like no name at all.
INSTANTIATE_TEST_SUITE_P(Stored, SearchTest,
    ::testing::Values(SearchCase{"Key", "{key}", 1, "{key}"}, SearchCase{"KeyInOtherCase", "{KEY}", 0, ""},
                      SearchCase{"FieldInOtherCase", "GRADE", 3, "Grade"}, SearchCase{"UnknownField", "Locker", 0, ""},
                      SearchCase{"None", "", 0, ""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(DetailsSetupTest, ClearingAFieldRowRemovesItsMapEntry)
{
    Settings().SetFieldMapItem(QStringLiteral("First"), {0, 0, 2});
    Open();
    EXPECT_EQ(Grid().GetItemText(dialog->DetailFieldRow(0), Dlg::kNumberColumn), "2");
    SetNumbers(dialog->DetailFieldRow(0), "", "", "");
    dialog->accept();
    // A row without numbers must leave no entry behind, not even one of three zeros.
    EXPECT_EQ(Settings().FieldMapItem.count(QStringLiteral("FIRST")), 0u);
}

// A subject field called like the label keeps its own column.
TEST_F(DetailsSetupTest, TheLabelRowIsStoredOnlyAsTheLabel)
{
    Open();
    EXPECT_EQ(Grid().GetItemText(dialog->LabelRow(), Dlg::kPositionColumn), "Label");
    SetNumbers(dialog->DetailFieldRow(2), "", "", "4");
    SetNumbers(dialog->LabelRow(), "", "", "5");
    dialog->accept();
    EXPECT_EQ(Settings().FieldLabel, (ImportFieldPos{0, 0, 5}));
    EXPECT_EQ(Settings().GetFieldMapItem(QStringLiteral("label")), (ImportFieldPos{0, 0, 4}));
    // A single entry shows that the 5 went to the label's own setting and did not reach the map,
    // where it would meet the field's 4 under the same name.
    EXPECT_EQ(Settings().FieldMapItem.size(), 1u);
}

TEST_F(DetailsSetupTest, WithoutImagesTheImageRowsHideAndTheirNumbersAreStillWritten)
{
    Settings().ItemMatchImage = true;
    Settings().MatchBy = 1;
    Settings().ImportPose = true;
    Settings().ImportRetouch = true;
    Settings().FieldRetouch = {0, 0, 9};
    Open();
    EXPECT_TRUE(RowShown(kFirstImageRow));
    EXPECT_TRUE(RowShown(kFirstImageRow + 1));
    EXPECT_FALSE(RowShown(kFirstImageRow + 2));
    EXPECT_TRUE(RowShown(kLastImageRow));
    // Matching was switched on in the settings, so this click switches it off.
    Click(Dlg::IDC_MATCH_IMAGES);
    for (int row = kFirstImageRow; row <= kLastImageRow; ++row)
        EXPECT_FALSE(RowShown(row)) << row;
    EXPECT_FALSE(FindDialogItem(dialog.get(), Dlg::IDC_IMPORT_POSE)->isEnabled());
    // The row is hidden by now, yet its cells can be filled and are read on accept: the 8 is
    // stored, and the retouch number 9 and its check come back unchanged. Switching matching off
    // thus loses none of the numbers.
    SetNumbers(kFirstImageRow + 1, "", "", "8");
    dialog->accept();
    EXPECT_EQ(Settings().FieldPose, (ImportFieldPos{0, 0, 8}));
    EXPECT_EQ(Settings().FieldRetouch, (ImportFieldPos{0, 0, 9}));
    EXPECT_TRUE(Settings().ImportRetouch);
    EXPECT_FALSE(Settings().ItemMatchImage);
}

TEST_F(DetailsSetupTest, RadioGroupsOutOfRangeStoreZero)
{
    Settings().Different = 7;
    Settings().MatchImage = 4;
    Settings().FormGroup = 5;
    Open();
    // A value without a button is not shown as this choice instead; accepting then writes 0 over
    // the 7, the 4 and the 5.
    EXPECT_FALSE(Checked(Dlg::IDC_LEAVE_DETAILS));
    dialog->accept();
    EXPECT_EQ(Settings().Different, 0);
    EXPECT_EQ(Settings().MatchImage, 0);
    EXPECT_EQ(Settings().FormGroup, 0);
}

TEST_F(DetailsSetupTest, TheOrderCheckStartsClearedAndTheGroupRowsFollowTheForm)
{
    Open();
    EXPECT_FALSE(Checked(Dlg::IDC_IMPORT_ORDER));
    // Row 4 belongs to the form with one group field, rows 5 and 6 to the form with two; choosing
    // one form hides the row checked for the other.
    EXPECT_FALSE(RowShown(4));
    Click(Dlg::IDC_GROUP_ONE_FIELD);
    EXPECT_TRUE(RowShown(4));
    EXPECT_FALSE(RowShown(5));
    Click(Dlg::IDC_GROUP_TWO_FIELDS);
    EXPECT_FALSE(RowShown(4));
    EXPECT_TRUE(RowShown(5));
    EXPECT_TRUE(RowShown(6));
}

TEST_F(DetailsSetupTest, ValuesStoredAreSavedAtExitAndReadBackEqual)
{
    // Has to be in place before the save and last until the load, so that both use the temporary
    // folder and not the user's settings.
    TemporarySettingsFolder folder;
    ASSERT_TRUE(folder.isValid());
    Open();
    Click(Dlg::IDC_FIXED);
    Click(Dlg::IDC_SKIP_FIRST_LINE);
    Click(Dlg::IDC_UPDATE_DETAILS);
    Click(Dlg::IDC_GROUP_TWO_FIELDS);
    SetNumbers(1, "1", "10", "");
    SetNumbers(dialog->DetailFieldRow(1), "11", "12", "");
    dialog->accept();
    // A copy and not a reference, since the shared settings are reset below. Without that reset
    // the comparison would hold even if loading did nothing.
    const DetailsImportSettings stored = Settings();
    SaveDetailsImportSettings();
    Settings() = DetailsImportSettings();
    LoadDetailsImportSettings();
    EXPECT_EQ(Settings().FileType, stored.FileType);
    EXPECT_EQ(Settings().SkipFirstLine, true);
    EXPECT_EQ(Settings().Different, 3);
    EXPECT_EQ(Settings().FormGroup, 2);
    EXPECT_EQ(Settings().FieldFolder, stored.FieldFolder);
    EXPECT_EQ(Settings().FieldMapItem, stored.FieldMapItem);
}

} // namespace
