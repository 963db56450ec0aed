// Choosing an SQL job through the registered chooser: the path and the new job's parameters
// it gives back, on the shared connection.
#include "sqldialogstestsupport.h"

#include "document/sql/mysqllibrary.h"
#include "document/sql/sqlsettings.h"
#include "document/sqldialogs/choosesqljob.h"
#include "document/sqldialogs/sqldialogsregistration.h"
#include "document/sqldialogs/sqljobselectdlg.h"
#include "document/sqljobchooser.h"
#include "oleauto/bstr.h"
#include "shell/controls/picklist.h"
#include "shell/modalrunner.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sqldialogstest;

// The shared connection open on the test's database, so that no connect dialog comes up.
class ChooseJob : public JobDialogTest {
protected:
    void SetUp() override
    {
        GetSqlConnectionSettings() = SqlConnectionSettings{};
        JobDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(Database().Connect(*GetSqlServer()));
        RegisterSqlDialogs();
    }
    void TearDown() override
    {
        SetSqlJobChooser({});
        GetSqlServer()->Close();
        GetSqlConnectionSettings() = SqlConnectionSettings{};
        JobDialogTest::TearDown();
    }

    // Runs the dialog the chooser shows: what the user does, then OK.
    static ScopedModalRunner Answer(std::function<void(CSqlJobSelectDlg&)> user)
    {
        return ScopedModalRunner([user](QDialog& shown) {
            auto& dialog = static_cast<CSqlJobSelectDlg&>(shown);
            dialog.show();
            FinishListing(dialog);
            user(dialog);
            FinishListing(dialog);
            dialog.OkButton()->click();
            return dialog.result();
        });
    }

    MessageCapture messages;
};

TEST_F(ChooseJob, AnExistingJobGivesItsPathWithTheKey)
{
    const auto runner = Answer([](CSqlJobSelectDlg& dialog) {
        EXPECT_EQ(dialog.JobEdit()->text(), QStringLiteral("Smithe")) << "the path text comes in as the job text";
        SelectId(dialog.WorkspaceList(), 0);
    });
    QString path = QStringLiteral("Smithe");
    ASSERT_TRUE(ChooseSqlJob(nullptr, QStringLiteral("Open"), false, path, nullptr));
    EXPECT_EQ(path, QStringLiteral("SQL:Smithers:KEYSMTRS"));
}

TEST_F(ChooseJob, ANewJobGivesItsNameAndOnlyTheChosenPlacement)
{
    const auto runner = Answer([](CSqlJobSelectDlg& dialog) {
        QTest::keyClicks(dialog.JobEdit(), QStringLiteral("Jones"));
        SelectId(dialog.SeasonList(), 0);
        SelectId(dialog.AccountList(), 1);
    });
    NewJobParameters parameters;
    parameters.emplace(QStringLiteral("season"), oleauto::Variant(std::int32_t{9}));
    QString path;
    ASSERT_TRUE(ChooseSqlJob(nullptr, QStringLiteral("New"), true, path, &parameters));
    EXPECT_EQ(path, QStringLiteral("SQL:Jones"));

    const auto id = [&](const char* key) {
        const auto found = parameters.find(QString::fromLatin1(key));
        return found == parameters.end() ? -100 : found->second.get().lVal;
    };
    EXPECT_EQ(id("season"), 9) << "a season of 0 leaves the parameters alone";
    EXPECT_EQ(id("Workspace"), 1);
    EXPECT_EQ(id("Account"), 1);
    EXPECT_EQ(id("SubSample"), 2);
    EXPECT_EQ(id("Offer"), -100) << "no offer chosen";
    ASSERT_EQ(parameters.count(QStringLiteral("AuxiliaryName")), 1u);
    EXPECT_EQ(parameters.at(QStringLiteral("AuxiliaryName")).vt(), VT_BSTR);
    EXPECT_EQ(SysStringLen(parameters.at(QStringLiteral("AuxiliaryPath")).get().bstrVal), 0u);
}

TEST_F(ChooseJob, NoOfferInTheParametersLocksTheOffer)
{
    bool offerEnabled = true;
    const auto runner = Answer([&](CSqlJobSelectDlg& dialog) {
        offerEnabled = dialog.OfferList()->isEnabled();
        QTest::keyClicks(dialog.JobEdit(), QStringLiteral("Jones"));
    });
    NewJobParameters parameters;
    parameters.emplace(QStringLiteral("NoOffer"), oleauto::Variant(true));
    QString path;
    ASSERT_TRUE(ChooseSqlJob(nullptr, QStringLiteral("New"), true, path, &parameters));
    EXPECT_FALSE(offerEnabled);
}

TEST_F(ChooseJob, ACancelledDialogLeavesThePath)
{
    const ScopedModalRunner runner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    QString path = QStringLiteral("SQL:Smith:KEYSMITH");
    EXPECT_FALSE(ChooseSqlJob(nullptr, QStringLiteral("Open"), false, path, nullptr));
    EXPECT_EQ(path, QStringLiteral("SQL:Smith:KEYSMITH"));
}

TEST_F(ChooseJob, TheMergeChoiceOffersTheMergeSetup)
{
    QWidget* setupParent = nullptr;
    const auto runner = Answer([](CSqlJobSelectDlg& dialog) {
        EXPECT_EQ(dialog.SetupLabel()->text(), QStringLiteral("Press to set merge parameters"));
        dialog.SetupButton()->click();
        SelectId(dialog.WorkspaceList(), 0);
        QTest::keyClicks(dialog.JobEdit(), QStringLiteral("500"));
    });
    QString path;
    ASSERT_TRUE(ChooseSqlJobForMerge(nullptr, QStringLiteral("Merge"), path,
                                     [&](QWidget* dialog) { setupParent = dialog; }));
    EXPECT_EQ(path, QStringLiteral("SQL:500 Club:KEY500CL"));
    EXPECT_NE(setupParent, nullptr);
}

} // namespace
