// The SQL job dialog on a job database the test fills: listing, filtering, the placement
// lists and the checks of OK in its three modes.
#include "sqldialogstestsupport.h"

#include "document/sql/sqlsettings.h"
#include "document/sqldialogs/sqljobselectdlg.h"
#include "foundation/errors/myexception.h"
#include "shell/controls/picklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sqldialogstest;

class JobDialog : public JobDialogTest {
protected:
    void SetUp() override
    {
        GetSqlConnectionSettings() = SqlConnectionSettings{};
        JobDialogTest::SetUp();
    }
    void TearDown() override
    {
        dialog.reset();
        GetSqlConnectionSettings() = SqlConnectionSettings{};
        JobDialogTest::TearDown();
    }

    CSqlJobSelectDlg& Open(SqlJobDialogMode mode, const QString& jobText = QString(), std::uint32_t flags = 0,
                           std::int32_t season = 0, std::int32_t workspace = 0, std::int32_t account = 0,
                           std::int32_t offer = 0, const QString& auxiliaryName = QString(),
                           const QString& auxiliaryFolder = QString())
    {
        dialog = std::make_unique<CSqlJobSelectDlg>(nullptr, QStringLiteral("Choose"), jobText, Shared(), mode, flags, 0,
                                                    season, workspace, account, offer, auxiliaryName,
                                                    auxiliaryFolder);
        dialog->OnInitDialog();
        dialog->show();
        FinishListing(*dialog);
        return *dialog;
    }
    void TypeJob(const QString& text)
    {
        dialog->JobEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(dialog->JobEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(dialog->JobEdit(), text);
        FinishListing(*dialog);
    }
    void Scope(int season, int workspace, int account)
    {
        SelectId(dialog->SeasonList(), season);
        SelectId(dialog->WorkspaceList(), workspace);
        SelectId(dialog->AccountList(), account);
        FinishListing(*dialog);
    }
    // Presses OK; whether the dialog closed with it.
    bool PressOk()
    {
        dialog->setResult(QDialog::Rejected);
        dialog->OkButton()->click();
        return dialog->result() == QDialog::Accepted;
    }

    MessageCapture messages;
    std::unique_ptr<CSqlJobSelectDlg> dialog;
};

struct ListingCase {
    const char* name;
    const char* typed;
    int season;
    int workspace;
    int account;
    std::vector<QString> jobs;
};

class JobListing : public JobDialog, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(JobListing, ListsTheActiveJobsBeginningWithTheText)
{
    const ListingCase& c = GetParam();
    Open(SqlJobDialogOpen);
    Scope(c.season, c.workspace, c.account);
    TypeJob(QString::fromUtf8(c.typed));
    EXPECT_EQ(PickListTexts(*dialog), c.jobs);
    EXPECT_TRUE(messages.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    SqlDialogs, JobListing,
    ::testing::Values(ListingCase{"AnyPlacementByName", "Smi", 0, 0, 0, {"Smith", "Smithers"}},
                      ListingCase{"SeasonWorkspaceAndAccount", "Smi", 1, 1, 1, {"Smith"}},
                      ListingCase{"OtherSeason", "Smi", 2, 0, 0, {}},
                      ListingCase{"EmptyTextListsEveryJobOfTheSeason", "", 2, 0, 0, {"Smart"}},
                      ListingCase{"PercentIsAWildcard", "50%", 0, 0, 0, {"50% Off", "500 Club"}},
                      ListingCase{"PercentMatchesWithin", "5%b", 0, 0, 0, {"500 Club"}},
                      ListingCase{"UnderscoreIsAWildcard", "A_B", 0, 0, 0, {"A_B", "AxB"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobDialog, OpenModeListsThePlacementsWithAnyOnTop)
{
    Open(SqlJobDialogOpen);
    EXPECT_EQ(ListTexts(dialog->SeasonList()), (std::vector<QString>{"*", "Autumn 2025", "Spring 2024"}))
        << "inactive seasons are left out";
    EXPECT_EQ(dialog->WorkspaceList()->currentText(), QStringLiteral("Studio")) << "the default";
    EXPECT_EQ(dialog->SeasonList()->currentText(), QStringLiteral("*"));
    EXPECT_TRUE(dialog->AccountList()->isEnabled()) << "one account and the entry on top";
    EXPECT_EQ(dialog->SubSampleList(), nullptr);
    EXPECT_FALSE(dialog->SetupButton()->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "no job chosen yet";
}

TEST_F(JobDialog, TheOnlyMatchBecomesCurrentAndOkReturnsIt)
{
    Open(SqlJobDialogOpen);
    Scope(1, 1, 0);
    TypeJob(QStringLiteral("Smith"));
    ASSERT_EQ(dialog->PickList()->GetCurSel(), -1) << "Smith and Smithers";
    TypeJob(QStringLiteral("Smithe"));
    EXPECT_EQ(dialog->PickList()->GetCurSel(), 0);
    EXPECT_EQ(dialog->JobEdit()->text(), QStringLiteral("Smithe")) << "the typed text stays";
    EXPECT_FALSE(dialog->PickList()->GetItem(0).greyed);
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dialog->GetJobId(), 2);
    EXPECT_EQ(dialog->GetJobName(), QStringLiteral("Smithers"));
    EXPECT_EQ(dialog->GetJobKey(), QStringLiteral("KEYSMTRS"));
    const SqlConnectionSettings& settings = GetSqlConnectionSettings();
    EXPECT_EQ(settings.LastOpenSeason, 1);
    EXPECT_EQ(settings.LastOpenWorkspace, 1);
    EXPECT_EQ(settings.LastOpenAccount, 0);
}

TEST_F(JobDialog, OpenModePreselectsWhereAJobWasLastOpened)
{
    GetSqlConnectionSettings().LastOpenSeason = 2;
    GetSqlConnectionSettings().LastOpenWorkspace = 2;
    Open(SqlJobDialogOpen);
    EXPECT_EQ(dialog->SeasonList()->currentText(), QStringLiteral("Autumn 2025"));
    EXPECT_EQ(dialog->WorkspaceList()->currentText(), QStringLiteral("Field"));
    EXPECT_TRUE(PickListTexts(*dialog).empty()) << "no job in Autumn 2025 and Field";
}

TEST_F(JobDialog, KeysInTheJobEditMoveThroughTheJobs)
{
    Open(SqlJobDialogOpen);
    Scope(0, 0, 0);
    TypeJob(QStringLiteral("Smi"));
    QTest::keyClick(dialog->JobEdit(), Qt::Key_Down);
    EXPECT_EQ(dialog->JobEdit()->text(), QStringLiteral("Smith"));
    QTest::keyClick(dialog->JobEdit(), Qt::Key_Down);
    EXPECT_EQ(dialog->JobEdit()->text(), QStringLiteral("Smithers"));
    FinishListing(*dialog);
    EXPECT_EQ(dialog->PickList()->GetCount(), 2) << "the list stays as it is";
    QTest::keyClick(dialog->JobEdit(), Qt::Key_Up);
    EXPECT_EQ(dialog->JobEdit()->text(), QStringLiteral("Smith"));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
}

TEST_F(JobDialog, ATypedTextReplacesTheListingUnderWay)
{
    Open(SqlJobDialogOpen);
    Scope(0, 0, 0);
    QTest::keyClicks(dialog->JobEdit(), QStringLiteral("Sm"));
    // Typed before the rows of "S" and "Sm" were read: only "Sm" rows arrive.
    FinishListing(*dialog);
    EXPECT_EQ(PickListTexts(*dialog), (std::vector<QString>{"Smart", "Smith", "Smithers"}));
}

TEST_F(JobDialog, NewModeShowsExistingNamesGreyedAndAsksAboutThem)
{
    Open(SqlJobDialogNew);
    Scope(0, 0, 0);
    TypeJob(QStringLiteral("Smith"));
    ASSERT_EQ(PickListTexts(*dialog), (std::vector<QString>{"Smith", "Smithers"}));
    EXPECT_TRUE(dialog->PickList()->GetItem(0).greyed);

    messages.SetAnswer(QMessageBox::No);
    EXPECT_FALSE(PressOk());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].startsWith(QStringLiteral("A job with this name already exists.")));

    messages.SetAnswer(QMessageBox::Yes);
    EXPECT_TRUE(PressOk());
    EXPECT_EQ(dialog->GetJobName(), QStringLiteral("Smith"));
}

TEST_F(JobDialog, NewModeGivesThePlacementSubsampleAndOffer)
{
    Open(SqlJobDialogNew);
    EXPECT_EQ(ListTexts(dialog->SeasonList()).front(), QStringLiteral("[none]"));
    EXPECT_EQ(ListTexts(dialog->SubSampleList()), (std::vector<QString>{"Large", "Small"}));
    EXPECT_EQ(dialog->SubSampleList()->currentText(), QStringLiteral("Large")) << "the default";
    EXPECT_EQ(ListTexts(dialog->OfferList()), (std::vector<QString>{"[none]", "Portrait"}));
    EXPECT_EQ(dialog->OfferList()->currentText(), QStringLiteral("[none]"));

    SelectId(dialog->SeasonList(), 1);
    FinishListing(*dialog);
    EXPECT_EQ(ListTexts(dialog->OfferList()), (std::vector<QString>{"[none]", "Portrait", "Spring deal"}));
    EXPECT_EQ(dialog->OfferList()->currentText(), QStringLiteral("Spring deal")) << "the season's default";

    TypeJob(QStringLiteral("Jones"));
    EXPECT_TRUE(PressOk());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(dialog->GetJobName(), QStringLiteral("Jones"));
    EXPECT_EQ(dialog->GetSeasonId(), 1);
    EXPECT_EQ(dialog->GetWorkspaceId(), 1);
    EXPECT_EQ(dialog->GetAccountId(), 0);
    EXPECT_EQ(dialog->GetSubSampleId(), 2);
    EXPECT_EQ(dialog->GetOfferId(), 2);
    EXPECT_FALSE(dialog->HasAuxiliary());
    EXPECT_TRUE(dialog->GetAuxiliaryName().isEmpty());
}

TEST_F(JobDialog, TheNoOfferFlagDisablesTheOffers)
{
    Open(SqlJobDialogNew, QString(), CSqlJobSelectDlg::NoOffer);
    EXPECT_FALSE(dialog->OfferList()->isEnabled());
    TypeJob(QStringLiteral("Jones"));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dialog->GetOfferId(), 0);
}

TEST_F(JobDialog, TheAuxiliaryFileNameFollowsTheJobName)
{
    const QTemporaryDir folder;
    AddAuxiliaryFolder(folder.path(), 0);
    Open(SqlJobDialogNew);
    EXPECT_FALSE(dialog->AuxiliaryNameEdit()->isEnabled());
    dialog->AuxiliaryCheck()->click();
    ASSERT_TRUE(dialog->AuxiliaryCheck()->isChecked());
    TypeJob(QStringLiteral("Smith/Jones"));
    EXPECT_EQ(dialog->AuxiliaryNameEdit()->text(), QStringLiteral("Smith_Jones")) << "made fit for a file name";
    EXPECT_EQ(dialog->AuxiliaryFolderList()->currentText(), folder.path());
    EXPECT_TRUE(dialog->OkButton()->isEnabled());

    dialog->AuxiliaryNameEdit()->clear();
    EXPECT_FALSE(dialog->OkButton()->isEnabled()) << "a ticked box needs a file name";
}

TEST_F(JobDialog, WithoutFoldersANewJobCannotHaveAnAuxiliaryFile)
{
    Open(SqlJobDialogNew, QStringLiteral("Jones"));
    EXPECT_EQ(dialog->AuxiliaryFolderList()->count(), 0);
    EXPECT_EQ(dialog->AuxiliaryFolderList()->placeholderText(), QStringLiteral("No paths defined. Cannot create job."));
    EXPECT_TRUE(dialog->OkButton()->isEnabled());
    dialog->AuxiliaryCheck()->click();
    EXPECT_EQ(dialog->AuxiliaryNameEdit()->text(), QStringLiteral("Jones"));
    EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

TEST_F(JobDialog, AnExistingAuxiliaryFileAtTheRealPathIsAskedAbout)
{
    const QTemporaryDir root;
    // The season's folder, with the job's name as a token, comes before the common one.
    AddAuxiliaryFolder(root.path() + QStringLiteral("/@+"), 1);
    AddAuxiliaryFolder(root.path() + QStringLiteral("/common"), 0);
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Jones")));
    QFile existing(root.path() + QStringLiteral("/Jones/Jones.auxiliary"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    Open(SqlJobDialogNew);
    SelectId(dialog->SeasonList(), 1);
    FinishListing(*dialog);
    EXPECT_EQ(ListTexts(dialog->AuxiliaryFolderList()),
              (std::vector<QString>{root.path() + "/@+", root.path() + "/common"}));
    EXPECT_EQ(dialog->AuxiliaryFolderList()->currentIndex(), 1) << "the folder shown before stays";
    dialog->AuxiliaryFolderList()->setCurrentIndex(0);
    dialog->AuxiliaryCheck()->click();
    TypeJob(QStringLiteral("Jones"));
    EXPECT_EQ(dialog->AuxiliaryFilePath(), root.path() + QStringLiteral("/Jones/Jones.auxiliary"));

    messages.SetAnswer(QMessageBox::No);
    EXPECT_FALSE(PressOk());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].startsWith(QStringLiteral("An auxiliary file with this path/name already exists.")));

    messages.Clear();
    dialog->AuxiliaryFolderList()->setCurrentIndex(1);
    EXPECT_TRUE(PressOk()) << "no such file in the common folder";
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(dialog->GetAuxiliaryName(), QStringLiteral("Jones"));
    EXPECT_EQ(dialog->GetAuxiliaryFolder(), root.path() + QStringLiteral("/common"));
}

TEST_F(JobDialog, PropertiesModeShowsThePlacementAndGivesMinusOneForClearedLists)
{
    Open(SqlJobDialogProperties, QStringLiteral("Smith"), 0, 1, 1, 1, 1, QStringLiteral("Smith"),
         QStringLiteral("/jobs/aux"));
    EXPECT_EQ(dialog->SeasonList()->currentText(), QStringLiteral("Spring 2024"));
    EXPECT_EQ(dialog->AccountList()->currentText(), QStringLiteral("North School"));
    EXPECT_EQ(dialog->OfferList()->currentText(), QStringLiteral("Portrait"));
    EXPECT_EQ(dialog->SubSampleList()->currentIndex(), -1);
    EXPECT_TRUE(dialog->AuxiliaryCheck()->isChecked());
    EXPECT_EQ(dialog->AuxiliaryFolderList()->currentText(), QStringLiteral("/jobs/aux")) << "the job's own folder";

    dialog->WorkspaceList()->setCurrentIndex(-1);
    FinishListing(*dialog);
    ASSERT_TRUE(PressOk()) << "nothing changed in the auxiliary settings";
    EXPECT_TRUE(messages.Messages().empty()) << "no question about the name";
    EXPECT_EQ(dialog->GetSeasonId(), 1);
    EXPECT_EQ(dialog->GetWorkspaceId(), -1);
    EXPECT_EQ(dialog->GetSubSampleId(), -1);
    EXPECT_EQ(dialog->GetAuxiliaryName(), QStringLiteral("Smith"));
}

TEST_F(JobDialog, TheSetupButtonCallsItsCallback)
{
    int calls = 0;
    dialog = std::make_unique<CSqlJobSelectDlg>(nullptr, QStringLiteral("Merge"), QString(), Shared(),
                                                SqlJobDialogOpen, 0, 0, 0, 0, 0, 0, QString(), QString());
    dialog->SetSetupCallback([&](CSqlJobSelectDlg& shown) { calls += &shown == dialog.get(); },
                             QStringLiteral("Press to set merge parameters"));
    dialog->OnInitDialog();
    dialog->show();
    EXPECT_TRUE(dialog->SetupButton()->isVisible());
    EXPECT_EQ(dialog->SetupLabel()->text(), QStringLiteral("Press to set merge parameters"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Merge"));
    dialog->SetupButton()->click();
    EXPECT_EQ(calls, 1);
}

TEST_F(JobDialog, AFailingSetupCallbackIsShownAndTheDialogStaysOpen)
{
    dialog = std::make_unique<CSqlJobSelectDlg>(nullptr, QStringLiteral("Merge"), QString(), Shared(),
                                                SqlJobDialogOpen, 0, 0, 0, 0, 0, 0, QString(), QString());
    dialog->SetSetupCallback([](CSqlJobSelectDlg&) { throw CMyException(E_FAIL, QStringLiteral("No merge setup")); },
                             QStringLiteral("Press to set merge parameters"));
    dialog->OnInitDialog();
    dialog->show();
    EXPECT_NO_THROW(dialog->SetupButton()->click());
    ASSERT_EQ(messages.Errors().size(), 1u);
    EXPECT_NE(messages.Errors()[0].indexOf(QStringLiteral("No merge setup")), -1);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(JobDialog, AFailingStatementIsShownAndTheDialogStaysOpen)
{
    Open(SqlJobDialogNew);
    Run("RENAME TABLE Jobs TO JobsGone");
    QTest::keyClick(dialog->JobEdit(), Qt::Key_S);
    FinishListing(*dialog);
    ASSERT_EQ(messages.Errors().size(), 1u);
    EXPECT_NE(messages.Errors()[0].indexOf(QStringLiteral("Jobs")), -1);
    EXPECT_FALSE(PressOk()) << "the name check fails too";
    EXPECT_EQ(messages.Errors().size(), 2u);
}

} // namespace
