// The page of one level: how it shows the level's fields, which buttons it offers where, and
// the list it builds from its grid.

#include "detailsdialogstestsupport.h"

#include "details/detailsfieldsppg.h"
#include "details/detailstagsdlg.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using detailstest::Field;
using detailstest::Fields;
using detailstest::MessageCapture;

const std::vector<std::uint32_t> kSpecials{DetailSpecialFirstName, DetailSpecialEmail, DetailSpecialSort};

class DetailsFieldsPage : public testing::Test {
protected:
    void SetUp() override
    {
        fields = detailstest::SampleSet().ItemFields;
        tagCodes = detailstest::TagCodesWithName(QStringLiteral("@First"));
        page = std::make_unique<CDetailsFieldsPpg>(&fields, &tagCodes, kSpecials);
        page->show();
        page->OnInitDialog();
    }

    CGridCtrl& grid() { return page->Grid(); }

    void Focus(int row) { grid().SetFocusCell(row, kNameColumn); }

    DetailFields Built()
    {
        DetailFields built;
        EXPECT_TRUE(page->BuildFields(built));
        return built;
    }

    static QStringList Names(const DetailFields& list)
    {
        QStringList names;
        for (int index = 0; index < list.GetCount(); ++index)
            names << list.GetAt(index).Name;
        return names;
    }

    void SetSpecial(int row, std::int16_t special)
    {
        grid().SetItemValue(row, kSpecialColumn, oleauto::Variant(special));
    }

    MessageCapture messages;
    DetailFields fields;
    DetailTagCodes tagCodes;
    std::unique_ptr<CDetailsFieldsPpg> page;
};

TEST_F(DetailsFieldsPage, ShowsOneRowPerFieldUnderTheHeadings)
{
    ASSERT_EQ(grid().GetRowCount(), 4);
    EXPECT_EQ(grid().GetItemText(0, kNameColumn), QStringLiteral("Name"));
    EXPECT_EQ(grid().GetItemText(0, kTypeColumn), QStringLiteral("Type"));
    EXPECT_EQ(grid().GetItemText(0, kSpecialColumn), QStringLiteral("Special"));
    EXPECT_EQ(grid().GetItemText(1, kNameColumn), QStringLiteral("First"));
    EXPECT_EQ(grid().GetItemText(2, kTypeColumn), LoadStringResource(IDS_FIELD_TYPE_INTEGER));
    EXPECT_EQ(grid().GetItemText(1, kSpecialColumn), LoadStringResource(IDS_SPECIAL_FIRST_NAME));
    EXPECT_GT(grid().GetColumnWidth(kSpecialColumn), 0);
    EXPECT_FALSE(page->Button(kAsTagsId)->isHidden());
}

TEST_F(DetailsFieldsPage, OnlyTheJobsOwnFieldsCanBeEdited)
{
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(grid().IsItemReadOnly(1, column)) << column;
    EXPECT_FALSE(grid().IsItemReadOnly(2, kNameColumn));
    EXPECT_FALSE(grid().IsItemReadOnly(3, kTypeColumn));
}

TEST_F(DetailsFieldsPage, ALevelWithoutRolesOrTagsHasNeitherColumnNorButton)
{
    DetailFields jobFields = Fields({Field(DetailScopeJob, QStringLiteral("j1"), QStringLiteral("School"))});
    CDetailsFieldsPpg filePage(&jobFields, nullptr, {});
    filePage.show();
    filePage.OnInitDialog();
    EXPECT_EQ(filePage.Grid().GetColumnWidth(kSpecialColumn), 0);
    EXPECT_TRUE(filePage.Button(kAsTagsId)->isHidden());
}

struct ButtonCase {
    const char* name;
    int focusRow;
    bool remove;
    bool up;
    bool down;
};

class DetailsFieldsPageButtons : public DetailsFieldsPage, public testing::WithParamInterface<ButtonCase> {};

TEST_P(DetailsFieldsPageButtons, FollowTheFocusRow)
{
    const ButtonCase& c = GetParam();
    if (c.focusRow < 0)
        grid().SetFocusCell(-1, -1);
    else
        Focus(c.focusRow);
    page->UpdateButtons();
    EXPECT_EQ(page->Button(kRemoveFieldId)->isEnabled(), c.remove);
    EXPECT_EQ(page->Button(kMoveFieldUpId)->isEnabled(), c.up);
    EXPECT_EQ(page->Button(kMoveFieldDownId)->isEnabled(), c.down);
    EXPECT_TRUE(page->Button(kAddFieldId)->isEnabled());
}

// Rows: 1 a common field (read-only), 2 and 3 the job's own.
INSTANTIATE_TEST_SUITE_P(
    Rows, DetailsFieldsPageButtons,
    testing::Values(ButtonCase{"NoFocus", -1, false, false, false}, ButtonCase{"ReadOnlyRow", 1, false, false, false},
                    ButtonCase{"BelowAReadOnlyRow", 2, true, false, true}, ButtonCase{"LastRow", 3, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailsFieldsPage, AnUntouchedPageBuildsTheListItWasGiven)
{
    EXPECT_EQ(Built(), fields);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(DetailsFieldsPage, AnAddedFieldIsANewTextFieldOfTheJob)
{
    page->OnAdd();
    EXPECT_EQ(grid().GetFocusCell().row, 4);
    EXPECT_EQ(grid().GetFocusCell().col, kNameColumn);
    grid().SetItemText(4, kNameColumn, QStringLiteral("Locker"));
    const DetailFields built = Built();
    ASSERT_EQ(built.GetCount(), 4);
    const DetailFieldDef& added = built.GetAt(3);
    EXPECT_EQ(added.Name, QStringLiteral("Locker"));
    EXPECT_TRUE(added.Id.isEmpty());
    EXPECT_EQ(added.Scope, DetailScopeJob);
    EXPECT_EQ(added.Type, DetailFieldText);
    EXPECT_EQ(added.Special, DetailSpecialNone);
}

TEST_F(DetailsFieldsPage, RemovingDropsTheFocusRowButNeverACommonField)
{
    Focus(1);
    page->OnRemove();
    Focus(2);
    page->OnRemove();
    EXPECT_EQ(Names(Built()), (QStringList{QStringLiteral("First"), QStringLiteral("Teacher")}));
}

TEST_F(DetailsFieldsPage, MovingSwapsRowsWithinTheJobsOwnFields)
{
    Focus(3);
    page->OnMoveUp();
    EXPECT_EQ(grid().GetFocusCell().row, 2);
    EXPECT_EQ(Names(Built()), (QStringList{QStringLiteral("First"), QStringLiteral("Teacher"), QStringLiteral("Grade")}));
    // Above the moved row is the common field: it stays first.
    page->OnMoveUp();
    EXPECT_EQ(grid().GetFocusCell().row, 2);
    page->OnMoveDown();
    EXPECT_EQ(Names(Built()), (QStringList{QStringLiteral("First"), QStringLiteral("Grade"), QStringLiteral("Teacher")}));
    EXPECT_EQ(Built().GetByName(QStringLiteral("Teacher")).Id, CObjectID(QStringLiteral("t1")));
}

TEST(DetailsFieldsPageOrder, AJobFieldMayMoveDownPastACommonOne)
{
    MessageCapture messages;
    DetailFields fields = Fields({Field(DetailScopeJob, QStringLiteral("j1"), QStringLiteral("Locker")),
                                  Field(DetailScopeCommon, QStringLiteral("c1"), QStringLiteral("Last"))});
    CDetailsFieldsPpg page(&fields, nullptr, {});
    page.show();
    page.OnInitDialog();
    page.Grid().SetFocusCell(1, kNameColumn);
    page.UpdateButtons();
    EXPECT_TRUE(page.Button(kMoveFieldDownId)->isEnabled());
    page.OnMoveDown();
    DetailFields built;
    ASSERT_TRUE(page.BuildFields(built));
    EXPECT_EQ(built.GetAt(0).Name, QStringLiteral("Last"));
    EXPECT_EQ(built.GetAt(0).Scope, DetailScopeCommon);
    EXPECT_EQ(built.GetAt(1).Id, CObjectID(QStringLiteral("j1")));
}

TEST_F(DetailsFieldsPage, RenamingKeepsTheId)
{
    grid().SetItemText(2, kNameColumn, QStringLiteral("Level"));
    const DetailFields built = Built();
    EXPECT_EQ(built.GetAt(1).Name, QStringLiteral("Level"));
    EXPECT_EQ(built.GetAt(1).Id, CObjectID(QStringLiteral("g1")));
}

TEST_F(DetailsFieldsPage, AFieldRemovedAndAddedAgainIsANewField)
{
    Focus(2);
    page->OnRemove();
    page->OnAdd();
    grid().SetItemText(3, kNameColumn, QStringLiteral("Grade"));
    const DetailFields built = Built();
    EXPECT_TRUE(built.GetByName(QStringLiteral("Grade")).Id.isEmpty());
    EXPECT_EQ(built.GetByName(QStringLiteral("Grade")).Type, DetailFieldText);
}

TEST_F(DetailsFieldsPage, TypeAndRoleComeFromTheirPickLists)
{
    grid().SetItemValue(2, kTypeColumn, oleauto::Variant(std::int16_t{DetailFieldDate}));
    SetSpecial(2, DetailSpecialEmail);
    const DetailFields built = Built();
    EXPECT_EQ(built.GetAt(1).Type, DetailFieldDate);
    EXPECT_EQ(built.GetAt(1).Special, DetailSpecialEmail);
    EXPECT_EQ(grid().GetItemText(2, kSpecialColumn), LoadStringResource(IDS_SPECIAL_EMAIL));
    // A type the list does not offer survives an untouched row.
    EXPECT_EQ(built.GetAt(2).Type, DetailFieldReal);
}

struct DuplicateCase {
    const char* name;
    int row;
    int column;
    QString text;
    std::int16_t special;
    unsigned message;
};

class DetailsFieldsPageDuplicates : public DetailsFieldsPage, public testing::WithParamInterface<DuplicateCase> {};

TEST_P(DetailsFieldsPageDuplicates, StopTheBuildAtTheOffendingCell)
{
    const DuplicateCase& c = GetParam();
    grid().SetItemText(c.row, kNameColumn, c.text);
    SetSpecial(c.row, c.special);
    DetailFields built;
    EXPECT_FALSE(page->BuildFields(built));
    EXPECT_FALSE(page->OnKillActive());
    EXPECT_FALSE(page->OnOK());
    EXPECT_EQ(grid().GetFocusCell().row, c.row);
    EXPECT_EQ(grid().GetFocusCell().col, c.column);
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_EQ(messages.Texts().back(), LoadStringResource(c.message));
    EXPECT_EQ(fields, detailstest::SampleSet().ItemFields);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DetailsFieldsPageDuplicates,
    testing::Values(DuplicateCase{"NameInOtherCase", 3, kNameColumn, QStringLiteral("grade"), 0,
                                  IDS_DUPLICATE_FIELD_NAMES},
                    DuplicateCase{"Role", 3, kSpecialColumn, QStringLiteral("Teacher"), DetailSpecialFirstName,
                                  IDS_DUPLICATE_SPECIAL_FIELDS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DetailsFieldsPage, OneEmptyNameIsANameASecondIsADuplicate)
{
    grid().SetItemText(2, kNameColumn, QString());
    EXPECT_EQ(Built().GetAt(1).Name, QString());
    grid().SetItemText(3, kNameColumn, QString());
    DetailFields built;
    EXPECT_FALSE(page->BuildFields(built));
    EXPECT_EQ(grid().GetFocusCell().row, 3);
}

TEST_F(DetailsFieldsPage, OkReplacesTheListAndTheTagCodes)
{
    grid().SetItemText(3, kNameColumn, QStringLiteral("Homeroom"));
    detailstest::OnNextModal([](QWidget& dialog) {
        auto& tags = dynamic_cast<CDetailsTagsDlg&>(dialog);
        tags.TextEdit().setPlainText(QStringLiteral("@Homeroom"));
        tags.accept();
    });
    page->OnAsTags();
    EXPECT_EQ(page->WorkingTagCodes().Entries[kTagCodeName].Text, QStringLiteral("@Homeroom"));
    EXPECT_EQ(tagCodes.Entries[kTagCodeName].Text, QStringLiteral("@First"));
    EXPECT_EQ(fields.GetAt(2).Name, QStringLiteral("Teacher"));

    EXPECT_TRUE(page->OnOK());
    EXPECT_EQ(fields.GetAt(2).Name, QStringLiteral("Homeroom"));
    EXPECT_EQ(tagCodes.Entries[kTagCodeName].Text, QStringLiteral("@Homeroom"));
    EXPECT_EQ(tagCodes.Entries[kTagCodeSorting].Text, QStringLiteral("@sort"));
}

TEST_F(DetailsFieldsPage, AsTagsOpensNothingWhileTheGridDoesNotBuild)
{
    grid().SetItemText(3, kNameColumn, QStringLiteral("GRADE"));
    // A tags dialog opened here would be left open and fail the wait below.
    bool opened = false;
    detailstest::OnNextModal([&opened](QWidget& dialog) {
        opened = true;
        dialog.close();
    });
    page->OnAsTags();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.Texts().size(), 1u);
}

} // namespace
