/*
 * Drives the job-file commands through the document and checks what they leave behind: the open
 * job, the caption suffixes, the recent files, the errors and the undo state. A test queues the
 * paths and buttons that the dialogs will take, runs the command and then compares the records.
 * TakeCaptions empties its list, so a look covers only what happened since the last one. Opening
 * or closing through the document's own methods sets no caption here, so tests can prepare a job
 * that way and still expect exactly the command's captions.
 */
#include "filecommandtest.h"

#include "document/documentevents.h"
#include "document/documentsettings.h"
#include "document/jobfile/jobfilesettings.h"
#include "document/jobfile/jobfilestorage.h"
#include "document/jobfile/qzhstreams.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/jobpaths.h"
#include "document/sqljobchooser.h"
#include "foundation/archive/archivestream.h"
#include "foundation/events/eventbus.h"
#include "shell/modalrunner.h"
#include "shell/notesdlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace filecommandtest {
namespace {

// Counts the saves a document fires: their start and their end.
class SaveCounter : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // Events arrive as their base type, so the casts pick out the two kinds counted; an event
        // of another kind adds nothing.
        saves += dynamic_cast<FileSavingEvent*>(&event) ? 1 : 0;
        saved += dynamic_cast<FileSavedEvent*>(&event) ? 1 : 0;
        return false;
    }
    int saves = 0;
    int saved = 0;
};

// The open count a job file that nothing holds open has stored in its header.
std::uint32_t StoredOpenCount(const QString& path)
{
    ComPtr<IStorage> root;
    ComPtr<IStream> stream;
    EXPECT_EQ(jobfile::OpenJobFileForReading(path, false, root), S_OK) << path.toStdString();
    // The failed EXPECT above does not stop the function, so root may be null here and is tested
    // before it is used. Structured storage opens a stream only with exclusive sharing.
    if (!root || FAILED(root->OpenStream(jobfile::Utf16(QStringLiteral("@Header")), STGM_SHARE_EXCLUSIVE | STGM_READ,
                                         stream.ReleaseAndGetAddressOf()))) {
        ADD_FAILURE() << "no header in " << path.toStdString();
        return 0;
    }
    ArchiveStream archive(stream.Get());
    QzhHeader header;
    ReadHeaderStream(archive, header);
    return header.OpenCount;
}

using JobFileCommands = FileCommandTest;

TEST_F(JobFileCommands, NewMakesAnUntitledJobNamedInTheCaptionButNotInTheRecentFiles)
{
    Run(kNewQzh);
    ASSERT_TRUE(document->IsOpen());
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{document->GetJobFileName()});
    EXPECT_TRUE(host.recent.isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(JobFileCommands, OpenOpensTheChosenFileAndPutsItFirst)
{
    const QString other = MakeJobFile(QStringLiteral("Autumn.qzh"));
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    // The file to open starts in second place, so the result {path, other} shows that it was moved
    // to the front; a plain insertion would leave three entries.
    host.recent = QStringList{other, path};
    dialogAnswers = {path};

    Run(kOpenQzh);

    ASSERT_TRUE(document->IsOpen());
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(dialogTitles, QStringList{QStringLiteral("Open job")});
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QStringLiteral("Spring.qzh")});
    EXPECT_EQ(host.recent, QStringList({path, other}));
    // Opening a job also makes its folder the current directory.
    EXPECT_EQ(QDir::current().absolutePath(), QDir(m_jobs.path()).absolutePath());
}

// The ways an open command can end before it touches the job that is already open.
struct StopCase {
    const char* name;
    bool cancelDialog; // else the open job's own path, in other letter case
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenThatStops : public FileCommandTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(OpenThatStops, LeavesTheJobAndTheCaptionAlone)
{
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    ASSERT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
    // With nothing queued the dialog counts as cancelled. Otherwise it returns SPRING.QZH while
    // Spring.qzh is open, which must count as the same file: reopening it would set the caption
    // and fill the recent files.
    if (!GetParam().cancelDialog)
        dialogAnswers = {JobPath(QStringLiteral("SPRING.QZH"))};
    Run(kOpenQzh);

    EXPECT_TRUE(document->IsOpen());
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_TRUE(TakeCaptions().empty());
    EXPECT_TRUE(host.recent.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stops, OpenThatStops,
                         ::testing::Values(StopCase{"DialogCancelled", true}, StopCase{"SameFileOtherCase", false}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// What a notes dialog showed: its text, whether it could be changed and whether OK was offered.
struct ShownNotes {
    QString text;
    bool readOnly;
    bool okShown;
};

struct NotesCase {
    const char* name;
    const char* notes;
    bool shown;
};

void PrintTo(const NotesCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenWithNotes : public FileCommandTest, public ::testing::WithParamInterface<NotesCase> {};

// Whoever opens a job file reads what was written for them, and cannot change it there.
TEST_P(OpenWithNotes, ShowsTheNotesReadOnlyOnlyWhenThereAreSome)
{
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    {
        // The writer's back end takes over jobFile as soon as it is made, which is how the notes
        // are set below. The pointer to the test's own back end is put aside and restored, or the
        // last check of the test would use a back end that went away with the writer.
        CTheDocumentQZH* const kept = jobFile;
        CTheDocument writer(kJobFileBackEnd);
        ASSERT_TRUE(writer.OpenJob(path, 0));
        jobFile->SetJobNotes(QString::fromUtf8(GetParam().notes));
        ASSERT_TRUE(jobFile->Save());
        ASSERT_TRUE(writer.CloseJob());
        jobFile = kept;
    }
    std::vector<ShownNotes> shown;
    // Notes dialogs are recorded and then rejected; a dialog of another class is rejected without
    // a record.
    const ScopedModalRunner reader([&shown](QDialog& dialog) {
        if (auto* notes = dynamic_cast<CNotesDlg*>(&dialog)) {
            // isHidden asks about the button itself, so it tells a withdrawn OK from an offered
            // one even when the dialog around it is not visible.
            shown.push_back({notes->NotesEdit()->toPlainText(), notes->NotesEdit()->isReadOnly(),
                             !notes->OkButton()->isHidden()});
        }
        return int(QDialog::Rejected);
    });
    dialogAnswers = {path};

    Run(kOpenQzh);

    ASSERT_TRUE(document->IsOpen());
    // This has to be fatal, since front() below must not be called on an empty vector.
    ASSERT_EQ(shown.size(), GetParam().shown ? 1u : 0u);
    if (GetParam().shown) {
        EXPECT_EQ(shown.front().text, QString::fromUtf8(GetParam().notes));
        EXPECT_TRUE(shown.front().readOnly);
        EXPECT_FALSE(shown.front().okShown);
    }
    EXPECT_EQ(document->GetJobNotes(), QString::fromUtf8(GetParam().notes));
    EXPECT_FALSE(jobFile->IsModified()) << "reading the notes changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Notes, OpenWithNotes,
                         ::testing::Values(NotesCase{"Written", "Bring the blue backdrop.\nClass 4 at ten.", true},
                                           NotesCase{"Empty", "", false}),
                         [](const ::testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

TEST_F(JobFileCommands, AFileThatIsNoJobIsReportedAndTheCaptionShowsNoJob)
{
    // The name ends like a job file's, so it is the contents that make the open fail.
    const QString path = JobPath(QStringLiteral("Notes.qzh"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a job");
    file.close();
    dialogAnswers = {path};

    Run(kOpenQzh);

    EXPECT_FALSE(document->IsOpen());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QString()}) << "the caption follows a reported error";
    EXPECT_TRUE(host.recent.isEmpty());
}

TEST_F(JobFileCommands, CloseAsksAboutUnsavedWorkAndACancelKeepsTheJob)
{
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    ASSERT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
    jobFile->SetModified();
    // Without an entry in the undo ring the CanUndo check at the end would hold whatever the close
    // did.
    document->AddUndoEntry(UndoEntry{CObjectID(QStringLiteral("A")), nullptr, nullptr});
    document->PushUndoEntry();
    messageAnswers = {QMessageBox::Cancel};

    Run(kClose);
    EXPECT_TRUE(document->IsOpen());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Job file has not been saved. Save it now?")});
    EXPECT_TRUE(TakeCaptions().empty());

    // The first close used up the queued Cancel, so the second needs an answer of its own. No lets
    // the job go, and the undo entries and the caption go with it.
    messageAnswers = {QMessageBox::No};
    Run(kClose);
    EXPECT_FALSE(document->IsOpen());
    EXPECT_FALSE(document->CanUndo());
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QString()});
}

TEST_F(JobFileCommands, CloseWithFileOnNewSavesWithoutAsking)
{
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    ASSERT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
    jobFile->SetModified();
    // With this setting on, the close saves the modified job by itself. The missing question and
    // the single save are checked together, because no question alone could also mean that the
    // work was dropped.
    GetJobFileSettings().FileOnNew = true;
    SaveCounter counter;
    document->Connect(&counter);

    Run(kClose);

    // The document is a member of the fixture and outlives this local counter, so the counter has
    // to be disconnected before the test returns.
    document->Disconnect(&counter);
    EXPECT_FALSE(document->IsOpen());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(counter.saves, 1);
}

TEST_F(JobFileCommands, SaveWritesTheJobModifiedOrNot)
{
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    // MakeJobFile leaves a count of 1. Each round below opens the file and saves it, so the count
    // goes to 2 and then 3. If the save of the unmodified job were skipped, the second round would
    // start from 1 again and end at 2.
    ASSERT_EQ(StoredOpenCount(path), 1u);
    for (const bool modified : {false, true}) {
        ASSERT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
        // Set in both rounds, so that neither depends on the state in which the open leaves the
        // flag.
        jobFile->SetModified(modified);
        SaveCounter counter;
        document->Connect(&counter);
        Run(kSave);
        document->Disconnect(&counter);
        EXPECT_EQ(counter.saves, 1) << modified;
        EXPECT_EQ(counter.saved, 1) << modified;
        EXPECT_FALSE(jobFile->IsModified());
        // In the second round the path is already in the list and must not appear twice.
        EXPECT_EQ(host.recent, QStringList{path});
        EXPECT_EQ(TakeCaptions(), std::vector<QString>{QStringLiteral("Spring.qzh")});
        ASSERT_TRUE(document->CloseJob());
    }
    // Each open raised the count, and each save stored it.
    EXPECT_EQ(StoredOpenCount(path), 3u);
}

TEST_F(JobFileCommands, SaveAsMovesTheJobToTheChosenFile)
{
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    ASSERT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
    const QString copy = JobPath(QStringLiteral("Summer.qzh"));
    dialogAnswers = {copy};

    Run(kSaveAs);

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // The document now belongs to the copy: its path, the recent files and the caption all name
    // Summer.qzh, and Spring.qzh does not enter the list.
    EXPECT_EQ(document->GetPathName(), copy);
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(host.recent, QStringList{copy});
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QStringLiteral("Summer.qzh")});
}

TEST_F(JobFileCommands, SaveAsOverAFileOpenElsewhereIsRefusedAndLeavesBothAlone)
{
    const QString other = MakeJobFile(QStringLiteral("Autumn.qzh"));
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    // The document made next points jobFile at its own back end, so the pointer is kept and set
    // back afterwards.
    CTheDocumentQZH* const ours = jobFile;
    CTheDocument elsewhere(kJobFileBackEnd);
    ASSERT_TRUE(elsewhere.OpenJob(other, kOpenTemplatesFromJob));
    jobFile = ours;
    // Read after the other document has opened the file, so that a change made by that open is not
    // taken for one made by the refused save.
    const QByteArray otherBefore = FileBytes(other);
    ASSERT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
    dialogAnswers = {other};

    Run(kSaveAs);

    ASSERT_EQ(errors.size(), 1);
    // Only the fixed start is compared; the text of the error itself follows it.
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Cannot save file. Error: "))) << errors.front().toStdString();
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(FileBytes(other), otherBefore);
    EXPECT_TRUE(host.recent.isEmpty());
    // The refused save still sets the caption once, to the name the job already had.
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QStringLiteral("Spring.qzh")});
}

TEST_F(JobFileCommands, CloseAndCompactClosesTheJobAndEmptiesTheUndoRing)
{
    const QString path = MakeJobFile(QStringLiteral("Spring.qzh"));
    ASSERT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob));
    document->AddUndoEntry(UndoEntry{CObjectID(QStringLiteral("A")), nullptr, nullptr});
    document->PushUndoEntry();

    Run(kCloseCompact);

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(document->IsOpen());
    EXPECT_FALSE(document->CanUndo()) << "Undo must not reach into the next job";
    EXPECT_EQ(TakeCaptions(), std::vector<QString>{QString()});
    // Spring.qzh.cmp must not remain beside the job once the command is done.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".cmp")));
    EXPECT_TRUE(document->OpenJob(path, kOpenTemplatesFromJob)) << "the compacted file is a job file";
}

struct DefaultKindCase {
    const char* name;
    std::int32_t jobTypes;
    unsigned int command;
    const char* asked; // the title of the dialog or chooser shown; empty when none
};

void PrintTo(const DefaultKindCase& c, std::ostream* os)
{
    *os << c.name;
}

class NewAndOpenByDefaultKind : public FileCommandTest, public ::testing::WithParamInterface<DefaultKindCase> {};

TEST_P(NewAndOpenByDefaultKind, RunTheCommandOfTheDefaultKind)
{
    const DefaultKindCase& c = GetParam();
    GetDocumentSettings().JobTypes = c.jobTypes;
    // This document is made after the setting is changed. It reports to the fixture's host, so its
    // captions land in the list that TakeCaptions reads.
    CTheDocument byKind(kJobFileBackEnd);
    byKind.SetFileCommandHost(&host);
    QStringList asked;
    // Answers as a cancelled chooser and keeps only the caption. It refers to the local list, so
    // it is unset once the command has run.
    SetSqlJobChooser([&asked](QWidget*, const QString& caption, bool, QString&, NewJobParameters*) {
        asked.append(caption);
        return false;
    });

    ASSERT_TRUE(byKind.OnFileCommand(c.command));
    SetSqlJobChooser(nullptr);

    asked.append(dialogTitles);
    // Chooser captions come before file dialog titles. When neither was shown the list is empty
    // and join gives an empty string.
    EXPECT_EQ(asked.join(u','), QString::fromLatin1(c.asked));
    // The chooser returns false and no path is queued for the file dialog, so only the new job
    // file, which asks for nothing, ends with an open job.
    const bool madeJob = c.command == kNew && c.jobTypes == 3;
    EXPECT_EQ(byKind.IsOpen(), madeJob);
    EXPECT_EQ(TakeCaptions().size(), madeJob ? 1u : 0u);
}

// In these cases JobTypes 1 and 3 lead to the job-file command and 0 and 2 to the SQL one, while 7
// leads to neither: the command still counts as handled but shows nothing and opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewAndOpenByDefaultKind,
    ::testing::Values(DefaultKindCase{"NoKindNewDoesNothing", 7, kNew, ""},
                      DefaultKindCase{"NoKindOpenDoesNothing", 7, kOpen, ""},
                      DefaultKindCase{"JobFileNew", 3, kNew, ""},
                      DefaultKindCase{"JobFileOpen", 1, kOpen, "Open job"},
                      DefaultKindCase{"SqlNew", 0, kNew, "New job"},
                      DefaultKindCase{"SqlOpen", 2, kOpen, "Open job"}),
    [](const ::testing::TestParamInfo<DefaultKindCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace filecommandtest
