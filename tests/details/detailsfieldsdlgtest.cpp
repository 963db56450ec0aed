// The sheet: its pages, how it moves between them, and what it hands back to its callers.

#include "detailsdialogstestsupport.h"

#include "details/detailsdialogsregistration.h"
#include "details/detailsfieldsdlg.h"
#include "details/detailsfieldsppg.h"
#include "document/details/detailfieldssheet.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/controls/dialogitem.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using detailstest::MessageCapture;
using detailstest::SameSet;
using detailstest::SampleSet;

class DetailsFieldsSheet : public testing::Test {
protected:
    void SetUp() override
    {
        sheet.FieldSet = SampleSet();
        sheet.show();
    }

    CGridCtrl& GridOf(int page) { return sheet.PageAt(page).Grid(); }

    MessageCapture messages;
    CDetailsFieldsDlg sheet;
};

TEST_F(DetailsFieldsSheet, HasItsFourPagesInOrderAndFillsOnlyTheFirst)
{
    EXPECT_EQ(sheet.windowTitle(), LoadStringResource(IDS_DETAIL_FIELDS));
    ASSERT_EQ(sheet.Tabs().count(), 4);
    const unsigned captions[] = {IDS_SUBJECT_FIELDS, IDS_FAMILY_FIELDS, IDS_FOLDER_FIELDS, IDS_FILE_FIELDS};
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(sheet.Tabs().tabText(page), LoadStringResource(captions[page])) << page;
    EXPECT_EQ(sheet.Tabs().currentIndex(), CDetailsFieldsDlg::kSubjectPage);
    EXPECT_TRUE(sheet.PageAt(CDetailsFieldsDlg::kSubjectPage).WasShown());
    EXPECT_FALSE(sheet.PageAt(CDetailsFieldsDlg::kFamilyPage).WasShown());
    EXPECT_EQ(GridOf(CDetailsFieldsDlg::kSubjectPage).GetRowCount(), 4);
}

TEST_F(DetailsFieldsSheet, EachPageShowsItsOwnLevel)
{
    sheet.Tabs().setCurrentIndex(CDetailsFieldsDlg::kFolderPage);
    EXPECT_EQ(GridOf(CDetailsFieldsDlg::kFolderPage).GetItemText(1, kNameColumn), QStringLiteral("Room"));
    sheet.Tabs().setCurrentIndex(CDetailsFieldsDlg::kFilePage);
    EXPECT_EQ(GridOf(CDetailsFieldsDlg::kFilePage).GetItemText(1, kNameColumn), QStringLiteral("School"));
    EXPECT_TRUE(sheet.PageAt(CDetailsFieldsDlg::kFilePage).Button(kAsTagsId)->isHidden());
}

TEST_F(DetailsFieldsSheet, APageThatDoesNotBuildCannotBeLeftNorTheSheetClosed)
{
    GridOf(CDetailsFieldsDlg::kSubjectPage).SetItemText(3, kNameColumn, QStringLiteral("GRADE"));
    sheet.Tabs().setCurrentIndex(CDetailsFieldsDlg::kFamilyPage);
    EXPECT_EQ(sheet.Tabs().currentIndex(), CDetailsFieldsDlg::kSubjectPage);
    EXPECT_FALSE(sheet.PageAt(CDetailsFieldsDlg::kFamilyPage).WasShown());
    sheet.accept();
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(SameSet(sheet.FieldSet, SampleSet()));
    EXPECT_EQ(messages.Texts().size(), 2u);
}

TEST_F(DetailsFieldsSheet, OkWithoutChangeHandsBackTheSameSet)
{
    sheet.Tabs().setCurrentIndex(CDetailsFieldsDlg::kFamilyPage);
    sheet.Tabs().setCurrentIndex(CDetailsFieldsDlg::kFilePage);
    auto* ok = qobject_cast<QPushButton*>(FindDialogItem(&sheet, 1));
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_TRUE(SameSet(sheet.FieldSet, SampleSet()));
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(DetailsFieldsSheet, OkChangesOnlyTheLevelsEditedAndPassesImagesThrough)
{
    GridOf(CDetailsFieldsDlg::kSubjectPage).SetItemText(2, kNameColumn, QStringLiteral("Level"));
    sheet.Tabs().setCurrentIndex(CDetailsFieldsDlg::kFolderPage);
    sheet.PageAt(CDetailsFieldsDlg::kFolderPage).OnAdd();
    GridOf(CDetailsFieldsDlg::kFolderPage).SetItemText(2, kNameColumn, QStringLiteral("Wing"));
    sheet.accept();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);

    const DetailFieldSet before = SampleSet();
    EXPECT_EQ(sheet.FieldSet.ItemFields.GetAt(1).Name, QStringLiteral("Level"));
    EXPECT_EQ(sheet.FieldSet.FolderFields.GetCount(), 2);
    EXPECT_EQ(sheet.FieldSet.FamilyFields, before.FamilyFields);
    EXPECT_EQ(sheet.FieldSet.JobFields, before.JobFields);
    EXPECT_EQ(sheet.FieldSet.ImageFields, before.ImageFields);
    EXPECT_EQ(sheet.FieldSet.ImageTagCodes, before.ImageTagCodes);
    EXPECT_EQ(sheet.FieldSet.ItemTagCodes, before.ItemTagCodes);
}

// The sheet opens with room for what it shows: every tab in sight and, on each page, every
// column wide enough for its heading and for each text its list offers.
struct PageRoomCase {
    const char* name;
    int page;
};

class DetailsFieldsSheetRoom : public DetailsFieldsSheet, public testing::WithParamInterface<PageRoomCase> {};

TEST_P(DetailsFieldsSheetRoom, NoTabScrollsAndNoColumnIsCut)
{
    sheet.Tabs().setCurrentIndex(GetParam().page);
    QTabBar& tabs = *sheet.Tabs().tabBar();
    EXPECT_GE(tabs.tabRect(0).left(), 0) << "the tabs are scrolled";
    EXPECT_LE(tabs.tabRect(tabs.count() - 1).right(), tabs.width()) << "the last tab is out of sight";

    CGridCtrl& grid = GridOf(GetParam().page);
    QFont headingFont = grid.font();
    headingFont.setWeight(QFont::DemiBold);
    const QFontMetrics heading(headingFont);
    const QFontMetrics cell(grid.font());
    for (int column = kNameColumn; column <= kSpecialColumn; ++column) {
        const int width = grid.GetColumnWidth(column);
        if (width == 0)
            continue;
        EXPECT_GE(width, heading.horizontalAdvance(grid.GetItemText(0, column)) + 2 * grid.CellMargin)
            << "heading of column " << column;
        if (const CGridCtrl::ColumnList list = grid.GetColumnList(column)) {
            for (const CGridCtrl::ColumnListEntry& entry : *list)
                EXPECT_GE(width, cell.horizontalAdvance(entry.text) + 2 * grid.CellMargin)
                    << "column " << column << " cuts \"" << entry.text.toStdString() << '"';
        }
    }
}

void PrintTo(const PageRoomCase& page, std::ostream* out)
{
    *out << page.name;
}

INSTANTIATE_TEST_SUITE_P(Pages, DetailsFieldsSheetRoom,
                         testing::Values(PageRoomCase{"Subject", CDetailsFieldsDlg::kSubjectPage},
                                         PageRoomCase{"Family", CDetailsFieldsDlg::kFamilyPage},
                                         PageRoomCase{"Folder", CDetailsFieldsDlg::kFolderPage},
                                         PageRoomCase{"File", CDetailsFieldsDlg::kFilePage}),
                         [](const testing::TestParamInfo<PageRoomCase>& info) { return std::string(info.param.name); });

class InstalledDetailsFieldsSheet : public testing::Test {
protected:
    void SetUp() override { RegisterDetailsDialogs(); }
    void TearDown() override { SetDetailFieldsSheet({}); }

    MessageCapture messages;
    DetailFieldSet set = SampleSet();
};

TEST_F(InstalledDetailsFieldsSheet, OkWithoutChangeReportsOkAndKeepsTheSet)
{
    detailstest::OnNextModal([](QWidget& dialog) { dynamic_cast<CDetailsFieldsDlg&>(dialog).accept(); });
    EXPECT_TRUE(RunDetailFieldsSheet(nullptr, set));
    EXPECT_TRUE(SameSet(set, SampleSet()));
}

TEST_F(InstalledDetailsFieldsSheet, OkHandsBackTheEditedSet)
{
    detailstest::OnNextModal([](QWidget& dialog) {
        auto& sheet = dynamic_cast<CDetailsFieldsDlg&>(dialog);
        sheet.PageAt(CDetailsFieldsDlg::kSubjectPage).Grid().SetItemText(3, kNameColumn, QStringLiteral("Tutor"));
        sheet.accept();
    });
    EXPECT_TRUE(RunDetailFieldsSheet(nullptr, set));
    EXPECT_EQ(set.ItemFields.GetAt(2).Name, QStringLiteral("Tutor"));
    EXPECT_EQ(set.ItemFields.GetAt(2).Id, CObjectID(QStringLiteral("t1")));
}

TEST_F(InstalledDetailsFieldsSheet, CancelKeepsTheSet)
{
    detailstest::OnNextModal([](QWidget& dialog) {
        auto& sheet = dynamic_cast<CDetailsFieldsDlg&>(dialog);
        sheet.PageAt(CDetailsFieldsDlg::kSubjectPage).OnAdd();
        sheet.reject();
    });
    EXPECT_FALSE(RunDetailFieldsSheet(nullptr, set));
    EXPECT_TRUE(SameSet(set, SampleSet()));
}

TEST_F(InstalledDetailsFieldsSheet, WithoutASheetNothingRuns)
{
    SetDetailFieldsSheet({});
    EXPECT_FALSE(RunDetailFieldsSheet(nullptr, set));
    EXPECT_TRUE(SameSet(set, SampleSet()));
}

} // namespace
