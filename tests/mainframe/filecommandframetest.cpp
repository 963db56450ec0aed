/*
 * Sends commands to the program's main frame as its menus would, and checks what they leave in the
 * document, the caption, the recent files and the options. A test first calls InitInstance, then
 * hands command IDs to DispatchCommand, whose result tells whether the command was available and
 * ran. File choices are answered from a queue of paths shared by the fixture and its message
 * presenter, while other dialogs are answered by a modal runner that lasts for its scope. The
 * fixture's destructor ends the program.
 */
#include "frametestsupport.h"

#include "mainframe/commandids.h"
#include "mainframe/mainframegroup.h"
#include "mainframe/recentfilelist.h"
#include "mainframe/tavikapp.h"

#include "../document/images/aspectratiosuser.h"
#include "document/groupnames/groupnames.h"
#include "document/groupnames/groupnamesimportsettings.h"
#include "document/images/aspectratios.h"
#include "document/jobfile/jobfiledialogs.h"
#include "document/settings/options.h"
#include "document/thedocument.h"
#include "registry/profile.h"
#include "shell/modalrunner.h"
#include "support/filechoiceanswers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>

#include <deque>
#include <memory>

namespace {

// The program started on job files, its file dialogs answered with the queued paths (none
// queued: cancelled).
class FileCommandFrameTest : public FrameTest {
protected:
    FileCommandFrameTest()
    {
        WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("JobTypes"), 3);
        // The frame test's own presenter keeps every message; only the file choices are
        // answered here.
        m_frameMessages = SetMessagePresenter([this](const UserMessage& message) {
            // Anything but a file choice goes on to the presenter that was in place before. The
            // member is read when a message arrives, not when the lambda is made, as it is only
            // filled once SetMessagePresenter has returned.
            if (!message.fileDialog)
                return m_frameMessages(message);
            return testsupport::AnswerFromQueue(message, m_answers);
        });
        m_app = std::make_unique<CTavikApp>(m_arguments.argc(), m_arguments.argv());
    }
    ~FileCommandFrameTest() override
    {
        // The program ends while the presenter is still in place, so messages on closing are still
        // answered. The earlier presenter then has to be put back, because the lambda points to
        // this fixture.
        m_app->ExitInstance();
        SetMessagePresenter(m_frameMessages);
    }

    CMainFrame_Group& Frame() { return *m_app->GetMainWnd(); }
    // The list has a fixed run of places, and unused ones hold an empty string. Leaving those out
    // lets the tests compare just the files, the latest first.
    QStringList Recent() const
    {
        QStringList names;
        const CMyRecentFileList& list = *m_app->GetRecentFileList();
        for (int i = 0; i < list.GetSize(); ++i) {
            if (!list[i].isEmpty())
                names.append(list[i]);
        }
        return names;
    }
    // Saves the open job as the named file through the frame.
    void SaveAs(const QString& name)
    {
        // Replaces the whole queue, so an answer left over from an earlier step cannot be taken
        // for this one. A failed ASSERT leaves only this method, and the calling test goes on.
        m_answers = {m_jobs.filePath(name)};
        ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_SAVE_AS));
    }

    ProgramArguments m_arguments;
    std::unique_ptr<CTavikApp> m_app;
    std::deque<QString> m_answers;
    MessagePresenter m_frameMessages;
};

TEST_F(FileCommandFrameTest, AJobOpenedFromTheRecentFilesMovesToTheTop)
{
    ASSERT_TRUE(m_app->InitInstance());
    SaveAs(QStringLiteral("Autumn.qzh"));
    // Starts another job, so that the second save names a new one and puts a second file on the
    // list.
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_NEW_QZH));
    SaveAs(QStringLiteral("Spring.qzh"));
    const QString autumn = m_jobs.filePath(QStringLiteral("Autumn.qzh"));
    const QString spring = m_jobs.filePath(QStringLiteral("Spring.qzh"));
    ASSERT_EQ(Recent(), QStringList({spring, autumn}));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Brevanto - Spring.qzh"));

    // The entries count from 0, so in {spring, autumn} the offset 1 means Autumn. Opening it moves
    // its entry up without adding it again, and the list still has two.
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_MRU_FILE1 + 1));

    EXPECT_EQ(m_app->GetDocument()->GetPathName(), autumn);
    EXPECT_EQ(Recent(), QStringList({autumn, spring}));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Brevanto - Autumn.qzh"));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
}

TEST_F(FileCommandFrameTest, ACancelledOpenLeavesTheCaption)
{
    ASSERT_TRUE(m_app->InitInstance());
    const QString before = Frame().windowTitle();
    // No path is queued, so the file choice is cancelled. The command still counts as run, which
    // is why the result is true although no file is opened.
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_OPEN_QZH));
    EXPECT_EQ(Frame().windowTitle(), before);
    EXPECT_TRUE(m_app->GetDocument()->IsOpen());
}

TEST_F(FileCommandFrameTest, TheFrameEnablesTheFileCommandsByTheOpenJob)
{
    ASSERT_TRUE(m_app->InitInstance());
    // The program starts with a job open, so it has to be closed to see the commands without one.
    // A false result from DispatchCommand then means that the command was not available.
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_CLOSE));
    EXPECT_FALSE(m_app->GetDocument()->IsOpen());
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Brevanto"));
    EXPECT_FALSE(DispatchCommand(Frame(), ID_FILE_SAVE)) << "nothing to save";
    EXPECT_FALSE(DispatchCommand(Frame(), ID_FILE_DELETE)) << "only for an SQL job";
    EXPECT_TRUE(DispatchCommand(Frame(), ID_FILE_NEW));
    EXPECT_TRUE(m_app->GetDocument()->IsOpen());
}

TEST_F(FileCommandFrameTest, TheFrameRunsTheMergeOfAJobFileWhileAJobIsOpen)
{
    ASSERT_TRUE(m_app->InitInstance());
    SaveAs(QStringLiteral("Autumn.qzh"));
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_NEW_QZH));
    // The saved job is now the one to merge, and the new, unsaved job is the one that takes it in.
    m_answers = {m_jobs.filePath(QStringLiteral("Autumn.qzh"))};

    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_MERGE));

    // An answer leaves the queue when it is used, so an empty queue proves that the command asked
    // for a file.
    EXPECT_TRUE(m_answers.empty()) << "the file to merge was asked for";
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_CLOSE));
    EXPECT_FALSE(DispatchCommand(Frame(), ID_FILE_MERGE)) << "only while a job is open";
}

// The rows import and the File menu's text import are the document's, reached from any mode.
TEST_F(FileCommandFrameTest, TheFrameRoutesTheTextImportsToTheDocument)
{
    ASSERT_TRUE(m_app->InitInstance());
    CTheDocument& document = *m_app->GetDocument();
    const CObjectID folder = document.CreateFolder(CObjectID(), QStringLiteral("Class 2"), DetailValues());
    for (const char* key : {"A1", "A2", "A3"})
        document.SetSubjectKey(document.CreateSubject(folder, QString(), DetailValues()), QString::fromLatin1(key));
    GroupNamesImportSettings& settings = TheGroupNamesImportSettings();
    // The settings are shared by the whole program, so they are set back to their defaults before
    // the test and again after it.
    settings = GroupNamesImportSettings();
    settings.FormGroup = 1;
    // Columns count from 1: the first holds the subject's key and the second the row and position,
    // parted by a slash. "A3,2/1" puts A3 in row 2 at position 1.
    settings.FieldItem.No = 1;
    settings.FieldRowAndPosition.No = 2;
    const QString path = m_jobs.filePath(QStringLiteral("rows.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("A1,1/1\nA2,1/2\nA3,2/1\n");
    // Closing writes out what is still buffered, so the import reads the whole file.
    file.close();
    QStringList titles;
    {
        // The first dialog belongs to the group names import and is given the file. The second,
        // for the details, only has its title noted and is rejected. The cast relies on the first
        // one being a QFileDialog.
        const ScopedModalRunner answer([&](QDialog& dialog) {
            titles.append(dialog.windowTitle());
            if (titles.size() > 1)
                return int(QDialog::Rejected);
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        });
        ASSERT_TRUE(DispatchCommand(Frame(), ID_GROUP_NAMES_IMPORT));
        ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_IMPORT_TEXT));
    }
    EXPECT_EQ(titles, QStringList({QStringLiteral("Text file to import group names"),
                                   QStringLiteral("Text file to import details")}));
    const CGroupNames names = document.GetGroupNames(document.GetFolderGroup(folder));
    // The rows come out in reverse: row 2 of the file, with A3 alone, is at index 0, and row 1,
    // with A1 and A2, is at index 1.
    ASSERT_EQ(names.GetRowCount(), 2);
    EXPECT_EQ(names.GetNameCount(1), 2);
    EXPECT_EQ(document.GetSubjectKey(names.GetName(0, 0).SubjectID), "A3");
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'\n').toStdString();
    settings = GroupNamesImportSettings();
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_CLOSE));
    EXPECT_FALSE(DispatchCommand(Frame(), ID_GROUP_NAMES_IMPORT)) << "only while a job is open";
    EXPECT_FALSE(DispatchCommand(Frame(), ID_FILE_IMPORT_TEXT)) << "only while a job is open";
}

TEST_F(FileCommandFrameTest, TheGuidesCommandEditsTheOpenJobsGuidesInTheProgramsLineStyle)
{
    ASSERT_TRUE(m_app->InitInstance());
    CTheDocument& document = *m_app->GetDocument();
    const std::size_t before = document.GetAspectRatios(-1).Presets.size();
    ASSERT_FALSE(GetOptions().SolidARLines);
    {
        // The first round changes the dialog and cancels it, and the option must stay as it was.
        // The scope ends this runner before the next one is set.
        const ScopedModalRunner user(ChangeAndCancel);
        ASSERT_TRUE(DispatchCommand(Frame(), ID_ASPECT_RATIO_GUIDES));
    }
    EXPECT_FALSE(GetOptions().SolidARLines);

    const ScopedModalRunner user(AddGuideInSolidLines);
    ASSERT_TRUE(DispatchCommand(Frame(), ID_ASPECT_RATIO_GUIDES));

    EXPECT_TRUE(GetOptions().SolidARLines);
    // The guides belong to the job and the line style to the program's options, so both are
    // checked. Exactly one more guide also shows that the cancelled round added none.
    EXPECT_EQ(document.GetAspectRatios(-1).Presets.size(), before + 1);
    ASSERT_TRUE(DispatchCommand(Frame(), ID_FILE_CLOSE));
    EXPECT_FALSE(DispatchCommand(Frame(), ID_ASPECT_RATIO_GUIDES)) << "only for an open job";
}

} // namespace
