// The find dialogs on a job database the tests fill: what the pick list shows for a typed
// text, the choice they hand back, and their boxes.

#include "document/sql/casename.h"
#include "document/sqlbackend/sqlfinddialogs.h"
#include "document/sqlbackend/sqlnavigationtest.h"
#include "shell/controls/picklist.h"
#include "support/dialogroom.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

using RowList = std::vector<std::string>;

// Spring (active) and Winter (not active), with images whose names hold the characters LIKE
// reads as wildcards, each beside a name that only the wildcard matches.
class SqlFindImageTest : public sqlnavigationtest::SqlNavigationTest {
protected:
    // Three image names begin with "50", two in Spring and one in Winter, so a search for "50"
    // gives two rows as long as inactive jobs are left out and three if they are not.
    void AddRows() override
    {
        const std::int32_t spring = AddJob("Spring", "AAAAAAAA");
        const std::int32_t winter = AddJob("Winter", "BBBBBBBB");
        Run("UPDATE Jobs SET IsActive=0 WHERE JobID=" + std::to_string(winter));
        // The id of this image alone is kept, because the tests of the handed-back choice compare
        // with it; the others are told apart by their row texts.
        percent = AddImage(spring, "50% off", {}, -2, "X1");
        AddImage(spring, "50 percent", {}, -2, "X2");
        AddImage(spring, "a_b", {}, -2, "Y1");
        AddImage(spring, "axb", {}, -2, "Y2");
        AddImage(spring, "O'Neil!", {}, -2, "Z1");
        AddImage(winter, "50% off too");
    }

    // Id of "50% off", 0 until AddRows has run.
    std::int32_t percent = 0;
};

struct ImageSearchCase {
    const char* name;
    const char* text;
    // Expected texts from top to bottom as "image, job"; the comparison is by vector, so a wrong
    // order fails as well as a wrong row.
    RowList rows;
};

// The parameter sits in a class of its own, so the plain tests can use SqlFindImageTest without
// one; GetParam fails in a test that has no parameter.
class SqlFindImageSearchTest : public SqlFindImageTest, public testing::WithParamInterface<ImageSearchCase> {};

TEST_P(SqlFindImageSearchTest, ListsTheImagesOfActiveJobsBeginningWithTheText)
{
    CSqlFindImageDlg dialog(nullptr, BackEnd().Connection());
    Type(dialog, dialog.NameBox(), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(this->Rows(dialog), GetParam().rows);
    // An empty list alone does not prove a search that ran: the NoMatch case expects no rows, and
    // a failed search could leave none too. The empty error list tells them apart.
    EXPECT_EQ(errors, std::vector<QString>{});
}

// The typed text works as the start of a LIKE pattern. "50% o" needs "50", then any run, then "
// o": "50% off" has it with "%" as the run, while "50 percent" has no " o". "a_" takes any second
// character and so finds both "a_b" and "axb". The apostrophe in "O'Neil!" has to reach the
// database as part of the text and not end it. Rows come by name, which puts "50 percent" first
// although it was added second.
INSTANTIATE_TEST_SUITE_P(Texts, SqlFindImageSearchTest,
    testing::Values(ImageSearchCase{"Prefix", "50", {"50 percent, Spring", "50% off, Spring"}},
        ImageSearchCase{"PercentIsAWildcard", "50%", {"50 percent, Spring", "50% off, Spring"}},
        ImageSearchCase{"PercentMatchesWithin", "50% o", {"50% off, Spring"}},
        ImageSearchCase{"UnderscoreIsAWildcard", "a_", {"a_b, Spring", "axb, Spring"}},
        ImageSearchCase{"QuoteIsLiteral", "O'Neil!", {"O'Neil!, Spring"}},
        ImageSearchCase{"NoMatch", "zz", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs a text that leaves exactly one row, since only then is a row made current without a key or
// click; "50% o" leaves just "50% off".
TEST_F(SqlFindImageTest, OneRowIsMadeCurrentAndOkHandsItsIdBack)
{
    CSqlFindImageDlg dialog(nullptr, BackEnd().Connection());
    Type(dialog, dialog.NameBox(), QStringLiteral("50% o"));
    EXPECT_EQ(dialog.PickList()->GetCurSel(), 0);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The type is checked beside the number, so an id handed back as text or as another kind of
    // integer fails here.
    EXPECT_EQ(dialog.GetResult().GetType(), sql::Value::Type::Int32);
    EXPECT_EQ(dialog.GetResult().ToInt(), percent);
}

// Both ways out of the dialog are tried with two rows listed and none current, once through
// accept() and once through reject().
TEST_F(SqlFindImageTest, OkWithoutACurrentRowAndCancelGiveNoResult)
{
    for (const bool cancel : {false, true}) {
        CSqlFindImageDlg dialog(nullptr, BackEnd().Connection());
        Type(dialog, dialog.NameBox(), QStringLiteral("50"));
        ASSERT_EQ(dialog.PickList()->GetCurSel(), -1) << "two rows: none is made current";
        // accept() is called directly instead of clicking the button, so the dialog's own check
        // for a current row is reached even while the button is disabled.
        if (cancel)
            dialog.reject();
        else
            dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.GetResult().IsNull());
    }
}

// The first Down goes from no row to row 0, the second to row 1. The rows are "50 percent" and
// "50% off" in that order, so accepting on row 1 must give the id kept in percent.
TEST_F(SqlFindImageTest, TheArrowKeysInTheBoxMoveThroughTheRows)
{
    CSqlFindImageDlg dialog(nullptr, BackEnd().Connection());
    Type(dialog, dialog.NameBox(), QStringLiteral("50"));
    QTest::keyClick(dialog.NameBox(), Qt::Key_Down);
    EXPECT_EQ(dialog.PickList()->GetCurSel(), 0);
    QTest::keyClick(dialog.NameBox(), Qt::Key_Down);
    EXPECT_EQ(dialog.PickList()->GetCurSel(), 1);
    // The box keeps the focus and its text while the list moves; a changed text would start a new
    // search and lose the current row.
    EXPECT_EQ(dialog.NameBox()->text(), QStringLiteral("50")) << "the keys are not typed";
    dialog.accept();
    EXPECT_EQ(dialog.GetResult().ToInt(), percent);
}

// Covers the time between typing and the answer: emptying the box has to end the search, not just
// clear the rows already there.
TEST_F(SqlFindImageTest, EmptyingTheBoxDropsTheRunningSearch)
{
    CSqlFindImageDlg dialog(nullptr, BackEnd().Connection());
    // The text is set directly here because the search must still be running at the next check;
    // the other tests read finished rows right after Type.
    dialog.NameBox()->setText(QStringLiteral("50"));
    EXPECT_TRUE(dialog.IsSearching());
    Type(dialog, dialog.NameBox(), QString());
    EXPECT_FALSE(dialog.IsSearching());
    // Rows of the dropped search must not turn up after the box was emptied.
    EXPECT_EQ(dialog.PickList()->GetCount(), 0);
}

// Emptying the other box changes its text as well. That change must not come back and empty the
// box being typed in, so both texts are checked after a switch. The ID box is hidden in this
// dialog but still searches when its text is set.
TEST_F(SqlFindImageTest, EachBoxEmptiesTheOtherAndKeepsItsOwnText)
{
    CSqlFindImageDlg dialog(nullptr, BackEnd().Connection());
    EXPECT_TRUE(dialog.IdBox()->isHidden());
    Type(dialog, dialog.NameBox(), QStringLiteral("a"));
    Type(dialog, dialog.IdBox(), QStringLiteral("Y"));
    EXPECT_EQ(dialog.NameBox()->text(), QString());
    EXPECT_EQ(dialog.IdBox()->text(), QStringLiteral("Y"));
    EXPECT_EQ(Rows(dialog), (RowList{"a_b, Spring", "axb, Spring"})) << "by ID, in ID order";
    Type(dialog, dialog.NameBox(), QStringLiteral("O"));
    EXPECT_EQ(dialog.IdBox()->text(), QString());
    EXPECT_EQ(Rows(dialog), (RowList{"O'Neil!, Spring"}));
}

// The table is renamed only after the dialog is built, so the failure hits the search and not the
// constructor. Exactly one message is expected, and the search must count as ended, or the next
// text could not be shown to work.
TEST_F(SqlFindImageTest, AFailingSearchIsShownAndTheDialogStaysUsable)
{
    CSqlFindImageDlg dialog(nullptr, BackEnd().Connection());
    Run("RENAME TABLE Images TO ImagesAway");
    EXPECT_NO_THROW(Type(dialog, dialog.NameBox(), QStringLiteral("50")));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(dialog.IsSearching());
    Run("RENAME TABLE ImagesAway TO Images");
    Type(dialog, dialog.NameBox(), QStringLiteral("50% o"));
    EXPECT_EQ(Rows(dialog), (RowList{"50% off, Spring"}));
}

// Subjects of Spring, in folders, with the common fields of the three roles.
class SqlFindSubjectTest : public sqlnavigationtest::SqlNavigationTest {
protected:
    // The subject fields are left out here, because some tests need a dialog over a database that
    // has none or only some of them; the others call AddFields themselves.
    void AddRows() override
    {
        spring = AddJob("Spring", "AAAAAAAA");
        classA = AddFolder(spring, "Class A");
    }

    // Has to run before the dialog is built, since the dialog reads the fields in its constructor
    // and enables its boxes from them.
    void AddFields()
    {
        AddSubjectField("Student ID", 6);
        // Backticks quote identifiers in MySQL-style SQL, so a search that put this field name
        // into its statement unescaped would fail.
        AddSubjectField("Last`Name", 3);
        AddSubjectField("FirstName", 2);
        smith = AddPerson("SMIT0001", "Smith_Jones", "Ann", "S-100");
        AddPerson("SMIX0002", "Smithx", "Bob", "S-101");
        // A subject without a key: its row ends after the job name, and a key search does not find
        // it. The "%" in its name and ID is plain data, unlike one typed into a box.
        AddPerson({}, "Smith%", "Cy", "P%1");
    }

    // Stores the details by field name, so the three fields must exist first, as AddFields sees
    // to. Returns the new subject's id for tests that check the choice.
    std::int32_t AddPerson(const std::string& key, const std::string& last, const std::string& first,
        const std::string& id)
    {
        const std::int32_t subject = AddSubject(spring, key, classA);
        SetSubjectDetail(subject, "Last`Name", last);
        SetSubjectDetail(subject, "FirstName", first);
        SetSubjectDetail(subject, "Student ID", id);
        return subject;
    }

    // Ids filled in by AddRows, except smith, which stays 0 until AddFields has run.
    std::int32_t spring = 0, classA = 0, smith = 0;
};

struct SubjectSearchCase {
    const char* name;
    int box; // 0 name, 1 id, 2 key
    const char* text;
    RowList rows;
};

class SqlFindSubjectSearchTest : public SqlFindSubjectTest, public testing::WithParamInterface<SubjectSearchCase> {};

TEST_P(SqlFindSubjectSearchTest, ListsTheSubjectsBeginningWithTheText)
{
    AddFields();
    CSqlFindItemDlg dialog(nullptr, BackEnd().Connection());
    // SubjectSearchCase::box is an index into this array, so another order here would send the
    // texts to the wrong boxes.
    QLineEdit* boxes[] = {dialog.NameBox(), dialog.IdBox(), dialog.KeyBox()};
    Type(dialog, boxes[GetParam().box], QString::fromUtf8(GetParam().text));
    EXPECT_EQ(this->Rows(dialog), GetParam().rows);
    EXPECT_EQ(errors, std::vector<QString>{});
}

// The box typed in decides the row's form: names give "last, first, ID", the ID box "ID, first,
// last", the key box "key: last, first, ID", each followed by folder and job. In the first two
// forms the key comes last after two spaces. "Smith_Jones" stands before "Smith%" because the
// database's collation sorts them; by character code "%" would come before "_". "S%1" finds S-100
// and S-101, since more text may follow the 1, but not P%1, which begins with P.
INSTANTIATE_TEST_SUITE_P(Texts, SqlFindSubjectSearchTest,
    testing::Values(SubjectSearchCase{"NameUnderscoreIsAWildcard", 0, "Smith_",
                        {"Smith_Jones, Ann, S-100 (Class A) Spring  SMIT0001", "Smith%, Cy, P%1 (Class A) Spring",
                            "Smithx, Bob, S-101 (Class A) Spring  SMIX0002"}},
        SubjectSearchCase{"NamePercentIsAWildcard", 0, "S%x", {"Smithx, Bob, S-101 (Class A) Spring  SMIX0002"}},
        SubjectSearchCase{"NamesInTheCollationsOrder", 0, "Smith",
            {"Smith_Jones, Ann, S-100 (Class A) Spring  SMIT0001", "Smith%, Cy, P%1 (Class A) Spring",
                "Smithx, Bob, S-101 (Class A) Spring  SMIX0002"}},
        SubjectSearchCase{"IdShowsTheIdFirst", 1, "S-10",
            {"S-100, Ann, Smith_Jones (Class A) Spring  SMIT0001", "S-101, Bob, Smithx (Class A) Spring  SMIX0002"}},
        SubjectSearchCase{"IdPercentIsAWildcard", 1, "S%1",
            {"S-100, Ann, Smith_Jones (Class A) Spring  SMIT0001", "S-101, Bob, Smithx (Class A) Spring  SMIX0002"}},
        SubjectSearchCase{"KeyShowsTheKeyFirst", 2, "SMIT", {"SMIT0001: Smith_Jones, Ann, S-100 (Class A) Spring"}},
        SubjectSearchCase{"KeyUnderscoreIsAWildcard", 2, "SMI_",
            {"SMIT0001: Smith_Jones, Ann, S-100 (Class A) Spring", "SMIX0002: Smithx, Bob, S-101 (Class A) Spring"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialogs are shown before they are measured, because Qt gives the boxes and the list their
// final places when a window is shown.
TEST_F(SqlFindSubjectTest, BothFindersOpenWithRoomForTheirBoxesAndList)
{
    AddFields();
    CSqlFindItemDlg subjects(nullptr, BackEnd().Connection());
    subjects.show();
    dialogtest::ExpectRoomy(subjects);
    CSqlFindImageDlg images(nullptr, BackEnd().Connection());
    images.show();
    dialogtest::ExpectRoomy(images);
}

// Walks the OK button through its states: no rows, two rows with none current, a row picked by
// key, an emptied box, and a single row made current.
TEST_F(SqlFindSubjectTest, OkFollowsTheCurrentRow)
{
    AddFields();
    CSqlFindItemDlg dialog(nullptr, BackEnd().Connection());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    Type(dialog, dialog.IdBox(), QStringLiteral("S-"));
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "two rows, none current";
    QTest::keyClick(dialog.IdBox(), Qt::Key_Down);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // Emptying the box takes the rows away and the current row with them, so OK must go off again.
    Type(dialog, dialog.IdBox(), QString());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    Type(dialog, dialog.KeyBox(), QStringLiteral("SMIT"));
    EXPECT_TRUE(dialog.OkButton()->isEnabled()) << "one row is made current";
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResult().ToInt(), smith);
}

// Goes from name to ID to key, checking after a switch that the box used before is empty; texts
// left in two boxes would not show which one the rows belong to.
TEST_F(SqlFindSubjectTest, TheIdBoxAndTheOthersEmptyEachOther)
{
    AddFields();
    CSqlFindItemDlg dialog(nullptr, BackEnd().Connection());
    Type(dialog, dialog.NameBox(), QStringLiteral("Smith"));
    Type(dialog, dialog.IdBox(), QStringLiteral("S"));
    EXPECT_EQ(dialog.NameBox()->text(), QString());
    Type(dialog, dialog.KeyBox(), QStringLiteral("SMI"));
    EXPECT_EQ(dialog.IdBox()->text(), QString());
    EXPECT_EQ(dialog.KeyBox()->text(), QStringLiteral("SMI"));
}

struct FieldsCase {
    const char* name;
    bool idField;
    bool lastNameField;
    bool nameEnabled;
    bool idEnabled;
    // The first enabled box in this order is expected to have the focus.
    int focus; // 0 name, 1 id, 2 key
};

class SqlFindSubjectFieldsTest : public SqlFindSubjectTest, public testing::WithParamInterface<FieldsCase> {};

TEST_P(SqlFindSubjectFieldsTest, BoxesWithoutAFieldAreDisabled)
{
    const FieldsCase& c = GetParam();
    if (c.idField)
        AddSubjectField("Student ID", 6);
    if (c.lastNameField)
        AddSubjectField("LastName", 3);
    CSqlFindItemDlg dialog(nullptr, BackEnd().Connection());
    EXPECT_EQ(dialog.NameBox()->isEnabled(), c.nameEnabled);
    EXPECT_EQ(dialog.IdBox()->isEnabled(), c.idEnabled);
    EXPECT_TRUE(dialog.KeyBox()->isEnabled());
    QLineEdit* boxes[] = {dialog.NameBox(), dialog.IdBox(), dialog.KeyBox()};
    // focusWidget() gives the child that was last asked to take the focus, even in a window not
    // yet shown, so the dialog need not be opened.
    EXPECT_EQ(dialog.focusWidget(), boxes[c.focus]);
    EXPECT_EQ(dialog.FirstNameField(), QString()) << "no first-name field: an empty column";
}

// Without a last-name field the name box is off and the focus moves on to the ID box, 1; without
// the ID field too it ends at the key box, 2, which needs no field.
INSTANTIATE_TEST_SUITE_P(Fields, SqlFindSubjectFieldsTest,
    testing::Values(FieldsCase{"Both", true, true, true, true, 0}, FieldsCase{"NoIdField", false, true, true, false, 0},
        FieldsCase{"NoLastNameField", true, false, false, true, 1},
        FieldsCase{"Neither", false, false, false, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlFindSubjectTest, AKeySearchWorksWithoutAnyField)
{
    const std::int32_t subject = AddSubject(spring, "KEYS0001", classA);
    CSqlFindItemDlg dialog(nullptr, BackEnd().Connection());
    Type(dialog, dialog.KeyBox(), QStringLiteral("KEYS"));
    // The three missing details are empty but their separators stay: nothing, ", ", nothing, ", ",
    // nothing, then " (Class A)", hence the two spaces before the bracket.
    EXPECT_EQ(Rows(dialog), (RowList{"KEYS0001: , ,  (Class A) Spring"}));
    dialog.accept();
    EXPECT_EQ(dialog.GetResult().ToInt(), subject);
}

// The table goes before the dialog is built, so its constructor meets the error. It must report it
// once and not throw, leaving the name box off and the key box usable.
TEST_F(SqlFindSubjectTest, AFailureReadingTheFieldsIsShownAndTheDialogOpens)
{
    Run("DROP TABLE Fields");
    CSqlFindItemDlg dialog(nullptr, BackEnd().Connection());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(dialog.NameBox()->isEnabled());
    EXPECT_TRUE(dialog.KeyBox()->isEnabled());
}

} // namespace
