// The job-file dialogs: their filter, their set-up, the remembered folder and the check boxes
// that keep their settings.
#include "document/jobfile/fileopenforsqldlg.h"
#include "document/jobfile/jobfiledialogs.h"

#include "document/jobfile/jobfilesettings.h"
#include "foundation/errors/messagepresenter.h"
#include "jobfiletest.h"

#include <QCheckBox>
#include <QDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

class JobFileDialogs : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so they are reset before each test. The
    // presenter takes the place of the real display: it records how the dialog was set up when it
    // was about to be shown, then replies with the test's answer.
    JobFileDialogs()
    {
        GetJobFileSettings() = JobFileSettings();
        GetJobFileSettings().FilesPath = QStringLiteral("/srv/jobs/");
        SetMessagePresenter([this](const UserMessage& choice) {
            QFileDialog& dialog = *choice.fileDialog;
            shown = &dialog;
            title = dialog.windowTitle();
            mode = dialog.fileMode();
            accept = dialog.acceptMode();
            directory = dialog.directory().absolutePath();
            return AnswerFileChoice(choice, answer);
        });
    }
    // The presenter captures this fixture, so it has to be removed before the fixture is gone.
    ~JobFileDialogs() override { SetMessagePresenter({}); }

    // Left without a value it stands for a cancelled dialog; otherwise it holds the chosen paths.
    std::optional<QStringList> answer;
    QFileDialog* shown = nullptr;
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    QString directory;
};

TEST_F(JobFileDialogs, TheFilterNamesJobFilesThenAllFiles)
{
    EXPECT_EQ(GetJobFileFilter(), QStringLiteral("Vellacord Ostrel Job Files  (*.qzh)|*.qzh|All Files (*.*)|*.*||"));
    // The first form separates names and patterns with bars. The list for Qt keeps just the name
    // of each pair, as Qt takes the pattern from the parentheses in it.
    EXPECT_EQ(JobFileNameFilters(),
              (QStringList{QStringLiteral("Vellacord Ostrel Job Files  (*.qzh)"), QStringLiteral("All Files (*.*)")}));
}

TEST_F(JobFileDialogs, ASaveDialogStartsInTheRememberedFolderAndRemembersTheChoice)
{
    // The temporary folder is one that exists on the machine, which the fixture's /srv/jobs/ need
    // not be.
    GetJobFileSettings().FilesPath = QDir::tempPath() + u'/';
    const auto dialog = CreateFileDialog(true);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("qzh"));
    ASSERT_EQ(dialog->nameFilters().size(), 2);
    EXPECT_TRUE(dialog->nameFilters()[0].endsWith(QStringLiteral("(*.qzh)")));
    answer = QStringList{QStringLiteral("/data/spring/Spring.qzh")};
    QString path;
    ASSERT_TRUE(ShowFileDialog(nullptr, QStringLiteral("New job"), true, *dialog, path));
    EXPECT_EQ(path, QStringLiteral("/data/spring/Spring.qzh"));
    EXPECT_EQ(title, QStringLiteral("New job"));
    EXPECT_EQ(directory, QDir(QDir::tempPath()).absolutePath());
    EXPECT_EQ(accept, QFileDialog::AcceptSave);
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // The folder of the chosen file is remembered with its slash at the end:
    // /data/spring/Spring.qzh leaves /data/spring/.
    EXPECT_EQ(GetJobFileSettings().FilesPath, QStringLiteral("/data/spring/"));
}

TEST_F(JobFileDialogs, AnOpenDialogWantsAnExistingFileAndACancelChangesNothing)
{
    const auto dialog = CreateFileDialog(false);
    // Starts with a text of its own, so that a cancel which wrote to the path would be noticed.
    QString path = QStringLiteral("unchanged");
    EXPECT_FALSE(ShowFileDialog(nullptr, QStringLiteral("Open"), false, *dialog, path));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(accept, QFileDialog::AcceptOpen);
    EXPECT_EQ(path, QStringLiteral("unchanged"));
    EXPECT_EQ(GetJobFileSettings().FilesPath, QStringLiteral("/srv/jobs/"));
}

TEST_F(JobFileDialogs, SeveralFilesAreAddedToTheListWhichIsThenSorted)
{
    const auto dialog = CreateOpenFileDialog();
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    answer = QStringList{QStringLiteral("/a/c.qzh"), QStringLiteral("/a/B.qzh")};
    QStringList paths = {QStringLiteral("/a/a.qzh")};
    ASSERT_TRUE(ShowMultiFileDialog(nullptr, QStringLiteral("Merge"), *dialog, paths));
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    // The path already in the list stays and the two chosen ones join it. The sort is
    // case-sensitive, so the capital B comes before the small a: B, a, c.
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/a/B.qzh"), QStringLiteral("/a/a.qzh"), QStringLiteral("/a/c.qzh")}));
    EXPECT_EQ(GetJobFileSettings().FilesPath, QStringLiteral("/a/"));
}

TEST_F(JobFileDialogs, TheExportDialogsCheckBoxesKeepTheirSettings)
{
    {
        // The dialog lives in an inner block and is destroyed before the settings are read, so the
        // test holds whether a box stores its state when it is clicked or when the dialog goes
        // away.
        const auto dialog = CreateExportFileDialog();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->IncludeImages()->text(), QStringLiteral("Include &images"));
        EXPECT_EQ(dialog->IncludeOrders()->text(), QStringLiteral("Include &orders"));
        EXPECT_EQ(dialog->IncludeOffer()->text(), QStringLiteral("Include o&ffer"));
        EXPECT_TRUE(dialog->IncludeImages()->isChecked());
        EXPECT_TRUE(dialog->IncludeOrders()->isChecked());
        EXPECT_FALSE(dialog->IncludeOffer()->isChecked());
        // The check box can also be found by its object name, which must stay "4108" for such a
        // lookup to work.
        EXPECT_EQ(dialog->findChild<QCheckBox*>(QStringLiteral("4108")), dialog->IncludeOrders());
        dialog->IncludeImages()->setChecked(false);
        dialog->IncludeOffer()->setChecked(true);
    }
    EXPECT_FALSE(GetJobFileSettings().ExportToQZHIncludeImages);
    EXPECT_TRUE(GetJobFileSettings().ExportToQZHIncludeOrders);
    EXPECT_TRUE(GetJobFileSettings().ExportToQZHIncludeOffer);
    // A second dialog must start from the stored settings, not from the defaults that the first
    // one showed.
    const auto again = CreateExportFileDialog();
    EXPECT_FALSE(again->IncludeImages()->isChecked());
    EXPECT_TRUE(again->IncludeOffer()->isChecked());
}

// The box starts unticked from the reset settings, and its state must be in JobIndependentFromFrom
// once the dialog is destroyed.
TEST_F(JobFileDialogs, TheOpenForADatabaseJobDialogKeepsItsCheckBox)
{
    {
        const auto dialog = CreateOpenForSqlFileDialog();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("qzh"));
        EXPECT_FALSE(dialog->Independent()->isChecked());
        EXPECT_TRUE(dialog->Independent()->text().startsWith(QStringLiteral("As independent job")));
        dialog->Independent()->setChecked(true);
    }
    EXPECT_TRUE(GetJobFileSettings().JobIndependentFromFrom);
}

} // namespace
