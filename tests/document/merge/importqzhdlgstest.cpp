/*
 * Exercises the dialogs that ask how a job file is to be imported, clicking their buttons and
 * boxes from code instead of showing them. The question tests run once for each of the two
 * question dialogs and look at enabled buttons, the dialog's result and the choices that are
 * remembered. The offer set-up tests put rows into a temporary SQLite database before building the
 * dialog, then check what the lists show and which keys OK stores. Both fixtures reset the
 * remembered state, which is process-wide, before and after a test.
 */
#include "document/merge/importchoices.h"
#include "document/merge/importqzhdlgs.h"
#include "document/sql/sqliteserver.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

template <class Widget>
Widget* Control(QWidget& dialog, int id)
{
    // The dialogs name a child widget with its decimal control number, so control 901 is found as
    // "901". Null comes back when no child has both that name and the type Widget.
    return dialog.findChild<Widget*>(QString::number(id));
}

enum class Question { Exists, NotExists };

std::unique_ptr<CImportQZHQuestionDlg> MakeQuestion(Question question, bool mergeCurrentAllowed, bool offerAllowed)
{
    if (question == Question::Exists)
        return std::make_unique<CImportQZHExistsDlg>(mergeCurrentAllowed, offerAllowed, nullptr, nullptr);
    return std::make_unique<CImportQZHNotExistsDlg>(mergeCurrentAllowed, offerAllowed, nullptr, nullptr);
}

struct QuestionCase {
    const char* name;
    Question question;
    // Buttons expected to be on while merging into the current job is not allowed; the test of the
    // answers clicks its way through the same list.
    std::vector<int> enabledWithoutJob;
    // Buttons expected to be off in that state. 901 is off for both dialogs, while 1508 is off
    // just for the file of no job.
    std::vector<int> disabledWithoutJob;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failure messages instead of its bytes.
void PrintTo(const QuestionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportQuestion : public ::testing::TestWithParam<QuestionCase> {
protected:
    // A click in one test would otherwise decide how the next test's dialog starts.
    void SetUp() override { TheJobFileImportChoices() = JobFileImportChoices{}; }
    void TearDown() override { TheJobFileImportChoices() = JobFileImportChoices{}; }
};

TEST_P(ImportQuestion, WithoutAnOpenJobOnlyTheMergeIntoItIsOff)
{
    const auto dialog = MakeQuestion(GetParam().question, false, true);
    for (const int id : GetParam().enabledWithoutJob) {
        ASSERT_NE(Control<QPushButton>(*dialog, id), nullptr) << id;
        EXPECT_TRUE(Control<QPushButton>(*dialog, id)->isEnabled()) << id;
    }
    for (const int id : GetParam().disabledWithoutJob)
        EXPECT_FALSE(Control<QPushButton>(*dialog, id)->isEnabled()) << id;
}

TEST_P(ImportQuestion, AClickedChoiceOutlivesACancel)
{
    {
        // The dialog is gone at the end of this block, so the checks after it read what was
        // remembered and not the dialog itself.
        const auto dialog = MakeQuestion(GetParam().question, true, true);
        Control<QCheckBox>(*dialog, CImportQZHQuestionDlg::IDC_MATCH_IMAGE_KEYS)->click();
        Control<QCheckBox>(*dialog, CImportQZHQuestionDlg::IDC_IMPORT_OFFER)->click();
        dialog->reject();
    }
    EXPECT_TRUE(TheJobFileImportChoices().MatchImageKeys);
    EXPECT_TRUE(TheJobFileImportChoices().ImportOffer);
    // This box was not clicked, so the reset value must still stand.
    EXPECT_FALSE(TheJobFileImportChoices().ImportAspectRatios);

    const auto next = MakeQuestion(GetParam().question, true, true);
    EXPECT_TRUE(Control<QCheckBox>(*next, CImportQZHQuestionDlg::IDC_MATCH_IMAGE_KEYS)->isChecked());
}

TEST_P(ImportQuestion, AFileWithoutOfferShowsTheRememberedChoiceSwitchedOff)
{
    // Set before the dialog is built, which takes the state of its boxes from here.
    TheJobFileImportChoices().ImportOffer = true;
    const auto dialog = MakeQuestion(GetParam().question, true, false);
    QCheckBox* offer = Control<QCheckBox>(*dialog, CImportQZHQuestionDlg::IDC_IMPORT_OFFER);
    EXPECT_FALSE(offer->isEnabled());
    EXPECT_TRUE(offer->isChecked());
}

TEST_P(ImportQuestion, EachAnswerEndsTheQuestionWithItsNumber)
{
    for (const int id : GetParam().enabledWithoutJob) {
        // The set-up button is no answer, so its click is not expected to end the question.
        if (id == CImportQZHQuestionDlg::IDC_MERGE_SETUP)
            continue;
        // A click ends the dialog, so each button needs a fresh one.
        const auto dialog = MakeQuestion(GetParam().question, true, true);
        Control<QPushButton>(*dialog, id)->click();
        EXPECT_EQ(dialog->result(), id);
    }
}

// The last argument turns the case's name into the end of the test's name, which must therefore be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ImportQuestion,
    ::testing::Values(QuestionCase{"FileOfAJob", Question::Exists, {900, 902, 1508}, {901}},
                      QuestionCase{"FileOfNoJob", Question::NotExists, {903, 904}, {901, 1508}}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

// The offer set-up over a database of its own with the three tables it lists.
class OfferSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheOfferTargetKeys() = OfferTargetKeys{};
        database = sql::Sqlite::Create(folder.filePath(QStringLiteral("offer.db")));
        ASSERT_TRUE(database);
        for (const char* table : {"Seasons", "Workspaces", "Accounts"}) {
            const std::string name(table);
            // Dropping the last letter gives the column stem: "Seasons" becomes "Season", with the
            // columns SeasonID and SeasonKey.
            const std::string singular = name.substr(0, name.size() - 1);
            database->Query("CREATE TABLE " + name + " (" + singular + "ID INTEGER, " + singular
                            + "Key TEXT, Description TEXT, IsDefault INTEGER, IsActive INTEGER)");
        }
    }
    void TearDown() override { TheOfferTargetKeys() = OfferTargetKeys{}; }

    QString Chosen(CImportQZHOfferSetupDlg& dialog, int id) { return dialog.List(id)->currentText(); }

    // Declared before the database, so it is destroyed after it and the file is released before
    // the folder is removed.
    QTemporaryDir folder;
    std::shared_ptr<sql::Sqlite> database;
};

TEST_F(OfferSetup, ARememberedKeyWinsOverTheDefaultRow)
{
    // Autumn is the default row, so Spring can win only through the remembered key S2.
    database->Query("INSERT INTO Seasons VALUES (1,'S1','Autumn',1,1),(2,'S2','Spring',0,1),(3,'S3','Winter',0,0)");
    TheOfferTargetKeys().SeasonKey = QStringLiteral("S2");

    CImportQZHOfferSetupDlg dialog(database, nullptr);

    EXPECT_EQ(Chosen(dialog, CImportQZHOfferSetupDlg::IDC_SEASON), QStringLiteral("Spring"));
    // The star entry plus the two active rows; Winter has IsActive 0 and is not listed.
    EXPECT_EQ(dialog.List(CImportQZHOfferSetupDlg::IDC_SEASON)->count(), 3);
}

TEST_F(OfferSetup, AnUnknownKeyLeavesTheChoiceToTheDefaultRow)
{
    database->Query("INSERT INTO Seasons VALUES (1,'S1','Autumn',0,1),(2,'S2','Spring',1,1)");
    TheOfferTargetKeys().SeasonKey = QStringLiteral("gone");

    CImportQZHOfferSetupDlg dialog(database, nullptr);

    EXPECT_EQ(Chosen(dialog, CImportQZHOfferSetupDlg::IDC_SEASON), QStringLiteral("Spring"));
}

TEST_F(OfferSetup, EmptyTablesLeaveTheStarAloneAndOff)
{
    CImportQZHOfferSetupDlg dialog(database, nullptr);

    QComboBox* accounts = dialog.List(CImportQZHOfferSetupDlg::IDC_ACCOUNT);
    EXPECT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->currentText(), QStringLiteral("*"));
    EXPECT_FALSE(accounts->isEnabled());
    // OK with the star chosen stores an empty key.
    dialog.accept();
    EXPECT_TRUE(TheOfferTargetKeys().AccountKey.isEmpty());
}

TEST_F(OfferSetup, OkStoresTheChosenKeysAndTheStarClearsOne)
{
    // Both rows read "Studio", so the text cannot tell them apart and the key has to follow the
    // index: 0 is the star, 1 is W4 and 2 is W5.
    database->Query("INSERT INTO Workspaces VALUES (4,'W4','Studio',0,1),(5,'W5','Studio',0,1)");
    database->Query("INSERT INTO Accounts VALUES (7,'A7','Main',1,1)");
    // Seasons has no rows, so the star is its one entry and OK must replace this key with an empty
    // one.
    TheOfferTargetKeys().SeasonKey = QStringLiteral("old");
    CImportQZHOfferSetupDlg dialog(database, nullptr);
    QComboBox* workspaces = dialog.List(CImportQZHOfferSetupDlg::IDC_WORKSPACE);
    ASSERT_EQ(workspaces->count(), 3);
    workspaces->setCurrentIndex(2);

    dialog.accept();

    EXPECT_TRUE(TheOfferTargetKeys().SeasonKey.isEmpty());
    EXPECT_EQ(TheOfferTargetKeys().WorkspaceKey, QStringLiteral("W5"));
    // The accounts list was not touched; A7 comes from its default row.
    EXPECT_EQ(TheOfferTargetKeys().AccountKey, QStringLiteral("A7"));
}

} // namespace
