/*
 * Checks the import setup dialog as a form over one global settings record. Opening the dialog
 * fills its controls from the record, clicks decide which edits take input, accepting writes the
 * controls back, and rejecting leaves the record alone. A test that needs stored values must
 * therefore set them before it calls Open(), and only then use the helpers that find controls by
 * id.
 */
#include "groupnames/import/groupnamesimportsetupdlg.h"

#include "../../document/fieldsdocument.h"

#include "document/groupnames/groupnamesimportsettings.h"
#include "shell/controls/dialogitem.h"
#include "shell/controls/menulist.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each line has three edits: the first and last column for a file of fixed columns, then the field
// number for a delimited one. The order matters, as the tests pick edits by their place in the
// line.
constexpr int kSubject[] = {3626, 3627, 3628};
constexpr int kRow[] = {3629, 3630, 3631};
constexpr int kPosition[] = {3632, 3633, 3634};
// Takes the place of the separate row and position lines when both values come in one field.
constexpr int kRowAndPosition[] = {3635, 3636, 3637};
constexpr int kNamed[] = {4184, 4185, 4186};
constexpr int kRowName[] = {4191, 4192, 4193};
constexpr const int* kLines[] = {kSubject, kRow, kPosition, kRowAndPosition, kNamed, kRowName};

// Each case starts from a fresh record, changes it, opens the dialog over it and looks.
class SetupDialogTest : public ::testing::Test {
protected:
    // The record is global and outlives the fixture, so it is reset on both sides: a test neither
    // inherits values nor leaves its own to tests elsewhere in the program.
    SetupDialogTest() { TheGroupNamesImportSettings() = GroupNamesImportSettings(); }
    ~SetupDialogTest() override { TheGroupNamesImportSettings() = GroupNamesImportSettings(); }

    // Must run before Item() and the helpers built on it, because the dialog pointer is null until
    // then. A second call replaces the dialog with one filled from the record as it is at that
    // time.
    CGroupNamesImportSetupDlg& Open()
    {
        dialog = std::make_unique<CGroupNamesImportSetupDlg>(document, nullptr);
        return *dialog;
    }
    QWidget* Item(int id) const { return FindDialogItem(dialog.get(), id); }
    // Gives null when the control is missing or is not a line edit, so callers have to pass the id
    // of an edit.
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Item(id)); }
    bool Checked(int id) const { return qobject_cast<QAbstractButton*>(Item(id))->isChecked(); }
    // click() acts like a user's click, signals included, and does nothing on a disabled button.
    void Click(int id) const { qobject_cast<QAbstractButton*>(Item(id))->click(); }
    // The ids among these that take input.
    std::vector<int> Enabled(std::initializer_list<const int*> lines) const
    {
        // The ids come out in the order of the lines given, and within a line from left to right.
        // The expected vectors are compared element by element and must follow that order.
        std::vector<int> ids;
        for (const int* line : lines)
            for (int i = 0; i < 3; ++i)
                if (Item(line[i])->isEnabled())
                    ids.push_back(line[i]);
        return ids;
    }
    std::vector<int> EnabledFieldEdits() const
    {
        return Enabled({kSubject, kRow, kPosition, kRowAndPosition, kNamed, kRowName});
    }

    // Declared before the dialog, which is built with it, and therefore destroyed after it.
    FieldsDocument document{"Student ID", "Grade"};
    std::unique_ptr<CGroupNamesImportSetupDlg> dialog;
};

TEST_F(SetupDialogTest, AFreshRecordShowsDelimitedByCommaInTwoFieldsWithEmptyEditsOnTheKey)
{
    Open();
    EXPECT_TRUE(Checked(CGroupNamesImportSetupDlg::IDC_DELIMITED));
    EXPECT_TRUE(Checked(CGroupNamesImportSetupDlg::IDC_BY_CHARACTER));
    EXPECT_EQ(Edit(CGroupNamesImportSetupDlg::IDC_SEPARATOR)->text(), ",");
    EXPECT_TRUE(Edit(CGroupNamesImportSetupDlg::IDC_SEPARATOR)->isEnabled());
    EXPECT_FALSE(Checked(CGroupNamesImportSetupDlg::IDC_SKIP_FIRST_LINE));
    EXPECT_TRUE(Checked(CGroupNamesImportSetupDlg::IDC_TWO_FIELDS));
    EXPECT_FALSE(Checked(CGroupNamesImportSetupDlg::IDC_HAVE_NAMED));
    EXPECT_FALSE(Checked(CGroupNamesImportSetupDlg::IDC_HAVE_ROW_NAMES));
    for (const int* line : kLines)
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Edit(line[i])->text().isEmpty()) << line[i];
    EXPECT_EQ(dialog->MatchList().CurrentText(), "[key]");
    // The key entry and the document's two fields make three.
    EXPECT_EQ(dialog->MatchList().Items().size(), 3u);
    // These are the field number edits of the subject, row and position lines. The combined line
    // is off with two fields, and the last two lines wait for their check boxes.
    EXPECT_EQ(EnabledFieldEdits(), (std::vector<int>{3628, 3631, 3634}));
}

// Clicks from the fresh dialog, and the field edits that take input after them.
struct EnablingCase {
    const char* name;
    // Clicked in this order, each on the state left by the one before.
    std::vector<int> clicks;
    std::vector<int> enabled;
    bool separatorsEnabled;
};

void PrintTo(const EnablingCase& c, std::ostream* os)
{
    *os << c.name;
}

class EnablingTest : public SetupDialogTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(EnablingTest, FollowsTheClicks)
{
    Open();
    for (int id : GetParam().clicks)
        Click(id);
    EXPECT_EQ(EnabledFieldEdits(), GetParam().enabled);
    // The tab and character choices stand for the separator group, which is of use only for a
    // delimited file.
    EXPECT_EQ(Item(CGroupNamesImportSetupDlg::IDC_BY_TAB)->isEnabled(), GetParam().separatorsEnabled);
    EXPECT_EQ(Item(CGroupNamesImportSetupDlg::IDC_BY_CHARACTER)->isEnabled(), GetParam().separatorsEnabled);
}

using Dlg = CGroupNamesImportSetupDlg;

// Two choices combine. The file type picks the edits within a line, and the number of fields picks
// the lines: fixed columns in one field leave 3626 and 3627 of the subject and 3635 and 3636 of
// the combined line. The last case shows that the check made while the file was fixed survives the
// return to delimited, where it enables 4186 instead of 4184 and 4185.
INSTANTIATE_TEST_SUITE_P(Clicks, EnablingTest,
    ::testing::Values(
        EnablingCase{"FixedTakesFromAndToAndNoFieldNumber", {Dlg::IDC_FIXED}, {3626, 3627, 3629, 3630, 3632, 3633}, false},
        EnablingCase{"OneFieldTakesOnlyTheRowAndPositionLine", {Dlg::IDC_ONE_FIELD}, {3628, 3637}, true},
        EnablingCase{"FixedInOneField", {Dlg::IDC_FIXED, Dlg::IDC_ONE_FIELD}, {3626, 3627, 3635, 3636}, false},
        EnablingCase{"FolderAndRowNameChecks", {Dlg::IDC_HAVE_NAMED, Dlg::IDC_HAVE_ROW_NAMES},
                     {3628, 3631, 3634, 4186, 4193}, true},
        EnablingCase{"BackToDelimited", {Dlg::IDC_FIXED, Dlg::IDC_HAVE_NAMED, Dlg::IDC_DELIMITED},
                     {3628, 3631, 3634, 4186}, true}),
    [](const ::testing::TestParamInfo<EnablingCase>& info) { return std::string(info.param.name); });

TEST_F(SetupDialogTest, TheSeparatorEditTakesInputOnlyForACharacterOfADelimitedFile)
{
    Open();
    Click(Dlg::IDC_BY_TAB);
    EXPECT_FALSE(Item(Dlg::IDC_SEPARATOR)->isEnabled());
    Click(Dlg::IDC_BY_CHARACTER);
    EXPECT_TRUE(Item(Dlg::IDC_SEPARATOR)->isEnabled());
    // The character choice was made just before, so here the file type alone has to turn the edit
    // off.
    Click(Dlg::IDC_FIXED);
    EXPECT_FALSE(Item(Dlg::IDC_SEPARATOR)->isEnabled());
}

TEST_F(SetupDialogTest, FormGroupZeroSelectsNoFormatAndDisablesTheFourRowLines)
{
    // One field is stored as 1 and two fields as 2, so 0 matches neither button.
    TheGroupNamesImportSettings().FormGroup = 0;
    Open();
    EXPECT_FALSE(Checked(Dlg::IDC_ONE_FIELD));
    EXPECT_FALSE(Checked(Dlg::IDC_TWO_FIELDS));
    EXPECT_TRUE(Enabled({kRow, kPosition, kRowAndPosition}).empty());
    // With neither button checked, accepting must keep the 0 and not fall back to one of the two
    // formats.
    dialog->accept();
    EXPECT_EQ(TheGroupNamesImportSettings().FormGroup, 0);
}

TEST_F(SetupDialogTest, OkStoresTheEditsReadAsTheirLeadingNumbersDisabledOnesIncluded)
{
    // A reference to the global record itself, so the checks after accept() see what the dialog
    // wrote.
    GroupNamesImportSettings& s = TheGroupNamesImportSettings();
    s.FieldRowName = {7, 9, 0};
    Open();
    // Reading skips the leading space and stops at the first letter, giving 12. In the same way
    // "-3" keeps its sign, and "x4" has no leading number and gives 0.
    Edit(3628)->setText(QStringLiteral(" 12abc"));
    Edit(3631)->setText(QStringLiteral("-3"));
    Edit(3634)->setText(QStringLiteral("x4"));
    Edit(Dlg::IDC_SEPARATOR)->setText(QStringLiteral(";"));
    Click(Dlg::IDC_SKIP_FIRST_LINE);
    dialog->accept();
    EXPECT_EQ(s.FieldItem, (ImportFieldPos{0, 0, 12}));
    EXPECT_EQ(s.FieldRow, (ImportFieldPos{0, 0, -3}));
    EXPECT_EQ(s.FieldRowPosition, ImportFieldPos());
    // The row name line was disabled and keeps its columns.
    EXPECT_EQ(s.FieldRowName, (ImportFieldPos{7, 9, 0}));
    EXPECT_EQ(s.FieldDelimiter, QChar(u';'));
    EXPECT_TRUE(s.SkipFirstLine);
    // Neither of these was touched, so they keep the fresh record's values for a delimited file
    // and two fields.
    EXPECT_EQ(s.FileType, 1);
    EXPECT_EQ(s.FormGroup, 2);
    EXPECT_FALSE(s.FieldDelimitedTab);
}

TEST_F(SetupDialogTest, AnEmptySeparatorStoresZero)
{
    Open();
    Edit(Dlg::IDC_SEPARATOR)->clear();
    dialog->accept();
    EXPECT_TRUE(TheGroupNamesImportSettings().FieldDelimiter.isNull());
}

// The field name in the record, the entry the list shows for it, and the name in the record after
// accepting.
struct MatchCase {
    const char* name;
    const char* stored;
    const char* shown;
    const char* saved;
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatchTest : public SetupDialogTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTest, ShowsAndStoresTheField)
{
    TheGroupNamesImportSettings().UniqueField = QString::fromUtf8(GetParam().stored);
    Open();
    EXPECT_EQ(dialog->MatchList().CurrentText(), QString::fromUtf8(GetParam().shown));
    dialog->accept();
    EXPECT_EQ(TheGroupNamesImportSettings().UniqueField, QString::fromUtf8(GetParam().saved));
}

// A name the document lacks falls back to the key entry, which is stored as an empty name, so
// "Locker" is lost on accepting. Names match without regard to case, and the document's own
// spelling is saved: "student id" becomes "Student ID".
INSTANTIATE_TEST_SUITE_P(Fields, MatchTest,
    ::testing::Values(MatchCase{"Empty", "", "[key]", ""}, MatchCase{"UnknownField", "Locker", "[key]", ""},
                      MatchCase{"FieldInOtherCase", "student id", "Student ID", "Student ID"},
                      MatchCase{"SecondField", "Grade", "Grade", "Grade"}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST_F(SetupDialogTest, CancelLeavesTheRecord)
{
    Open();
    // Both a button and an edit are changed, so that each kind of control is shown to leave the
    // record alone on reject.
    Click(Dlg::IDC_FIXED);
    Edit(3626)->setText(QStringLiteral("5"));
    dialog->reject();
    EXPECT_EQ(TheGroupNamesImportSettings().FileType, 1);
    EXPECT_EQ(TheGroupNamesImportSettings().FieldItem, ImportFieldPos());
}

TEST_F(SetupDialogTest, AStoredRecordIsShown)
{
    GroupNamesImportSettings& s = TheGroupNamesImportSettings();
    s.FileType = 0;
    s.FieldDelimitedTab = true;
    s.FormGroup = 1;
    s.HaveNamed = true;
    // All three numbers are shown, although 3628 takes no input for a file of fixed columns.
    s.FieldItem = {1, 6, 2};
    // A zero is shown as an empty edit, so this line reads "10" followed by blanks.
    s.FieldNamed = {10, 0, 0};
    Open();
    EXPECT_TRUE(Checked(Dlg::IDC_FIXED));
    EXPECT_TRUE(Checked(Dlg::IDC_BY_TAB));
    EXPECT_TRUE(Checked(Dlg::IDC_ONE_FIELD));
    EXPECT_TRUE(Checked(Dlg::IDC_HAVE_NAMED));
    EXPECT_EQ(Edit(3626)->text(), "1");
    EXPECT_EQ(Edit(3627)->text(), "6");
    EXPECT_EQ(Edit(3628)->text(), "2");
    EXPECT_EQ(Edit(4184)->text(), "10");
    EXPECT_TRUE(Edit(4185)->text().isEmpty());
    EXPECT_EQ(EnabledFieldEdits(), (std::vector<int>{3626, 3627, 3635, 3636, 4184, 4185}));
}

} // namespace
