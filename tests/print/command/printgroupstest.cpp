// The print command on a job file and on an SQL job, through a back end that records what it
// is asked: the events around the run, the dialog, the order and batches of the groups, the
// versions left out, Abort, the image mode of the run and what an exception leaves behind.
#include "printcommandjob.h"

#include "document/documentevents.h"
#include "groups/groupsjobs.h"
#include "groups/page/grouppage.h"
#include "print/command/printgroupdlg.h"
#include "print/command/printgroups.h"
#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printoutputtestsupport.h"
#include "print/output/printto.h"
#include "render/finalimages.h"
#include "shell/controls/dialogitem.h"
#include "shell/modalrunner.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The run's events in the log.
class RunEvents : public EventSink {
public:
    // Keeps references to the document and the log, so both must outlive this object; it listens
    // from here until it is destroyed.
    RunEvents(CTheDocument& document, Log& log)
        : m_document(document)
        , m_log(log)
    {
        m_document.Connect(this);
    }
    // The document holds a plain pointer to this sink, which must be withdrawn before the object
    // goes.
    ~RunEvents() override { m_document.Disconnect(this); }

    bool OnEvent(EventSource*, Event& event) override
    {
        // Events of other types are passed over, so the log does not depend on what else the
        // document announces.
        if (dynamic_cast<PrePrintEvent*>(&event))
            m_log.push_back("PrePrint");
        else if (dynamic_cast<PostPrintEvent*>(&event))
            m_log.push_back("PostPrint");
        return false;
    }

private:
    CTheDocument& m_document;
    Log& m_log;
};

// Answers the print dialog in the user's place: notes it in the log and lets act fill it in
// and close it.
class DialogAnswer {
public:
    // The log is captured by reference and must outlive the runner; act is copied into the
    // function.
    DialogAnswer(Log& log, std::function<void(CPrintGroupDlg&)> act)
        : m_runner([&log, act](QDialog& shown) {
            auto* dialog = dynamic_cast<CPrintGroupDlg*>(&shown);
            // Any other modal dialog is answered with Rejected and gets no log entry, so an
            // unexpected one cannot hold up the test by waiting for a user.
            if (!dialog)
                return static_cast<int>(QDialog::Rejected);
            log.push_back("Dialog");
            // act has to close the dialog itself by accepting or rejecting it, because the result
            // is read right after it returns.
            act(*dialog);
            return dialog->result();
        })
    {
    }

private:
    ScopedModalRunner m_runner;
};

// Ticks the pages that have a template and presses OK; the "Zed" page stays out, as it cannot be
// ticked.
void ChooseAll(CPrintGroupDlg& dialog)
{
    dialog.SelectAll(true);
    dialog.OkButton()->click();
}

// A back end that writes a file while a job is open (taken away again when the job ends
// failed) and notes each job and page: "Job", "Page <title>/<design> x<copies> mode <m>",
// "End ok" with the progress the job reached, or "End failed".
class RecordingBackEnd final : public CPrintTo {
public:
    RecordingBackEnd(CTheDocument* document, Log& log, QString output, QWidget* mainWindow)
        : CPrintTo(document)
        , m_log(log)
        , m_output(std::move(output))
        , m_mainWindow(mainWindow)
    {
    }

    bool OpenOutput(CPrintingDlg* progress) override
    {
        // Remembered for EndJob, which gets no progress window of its own and reads the bar
        // through this pointer.
        m_progress = progress;
        m_log.push_back("Job");
        QFile file(m_output);
        // 7 is the length of "partial". The file object closes when the function returns and
        // leaves the file on disk, where FinishOutput and the cases look for it.
        return file.open(QIODevice::WriteOnly) && file.write("partial") == 7;
    }

    bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter*, bool, std::int32_t copies,
                    std::int32_t) override
    {
        EXPECT_FALSE(m_mainWindow->isEnabled()) << "the main window is off during the run";
        EXPECT_TRUE(progress && progress->isVisible() && progress->isEnabled()) << "Abort can be pressed";
        const auto* group = dynamic_cast<CGroupPage*>(&page);
        // Read while the page is being put out, since the image mode holds for the length of the
        // run; after it the cases expect kNoMode.
        const std::int32_t mode = FinalImages::ForDocument(GetDocument())->ModeFor(0);
        // Logged before the throw and the abort below, so the page that causes either still shows
        // up in the log.
        m_log.push_back("Page " + page.GetTitle().toStdString() + "/" + (group ? group->GetDesignName() : QString()).toStdString()
                        + " x" + std::to_string(copies) + " mode " + std::to_string(mode));
        if (page.GetTitle() == throwIn)
            throw std::runtime_error("the page cannot be drawn");
        // The page itself still succeeds. Setting the flag imitates the user pressing Abort during
        // the page, and it is left to the command to notice it.
        if (page.GetTitle() == abortIn)
            PrintAbortFlag() = true;
        return true;
    }

    bool FinishOutput(CPrintingDlg*, bool success) override
    {
        // Takes the partial file away after a failed job; a finished one stays.
        if (!success)
            QFile::remove(m_output);
        return true;
    }

    bool EndJob(bool success) override
    {
        if (!success) {
            m_log.push_back("End failed");
            return true;
        }
        const auto* bar = m_progress ? qobject_cast<QProgressBar*>(FindDialogItem(m_progress, CPrintingDlg::IDC_PROGRESS))
                                     : nullptr;
        // The bar is read at the end of the job: 100 after a job that printed its page or pages, 0
        // after one whose only version was left out, and -1 if there is no bar.
        m_log.push_back("End ok " + std::to_string(bar ? bar->value() : -1));
        return true;
    }

    // Title of the page at which to throw or abort. Left empty they match nothing, as long as
    // every page has a title.
    QString throwIn;
    QString abortIn;

private:
    Log& m_log;
    QString m_output;
    QWidget* m_mainWindow;
    CPrintingDlg* m_progress = nullptr;
};

// The print command's surroundings: the main window, the settings, the messages, the events,
// and the factory handing out a recording back end.
struct CommandRun {
    // Members are built in the order of their declaration: the output path needs the template
    // folder in groups, and events needs the log. The factory comes last, so all that its function
    // uses exists by the time it is installed.
    explicit CommandRun(NamingJob& job)
        : document(job.document)
        , groups(job)
        , output(groups.templates.filePath(QStringLiteral("output.part")))
        , events(job.document, log)
        , previousFactory(CPrintTo::SetFactory([this](CTheDocument* forDocument) {
            // Counts back ends and not jobs, so a case can tell that none was made after a cancel.
            ++backEnds;
            auto made = std::make_unique<RecordingBackEnd>(forDocument, log, output, &mainWindow);
            // Copied when the back end is made, so a case may set throwIn or abortIn after
            // building the CommandRun but before printing.
            made->throwIn = throwIn;
            made->abortIn = abortIn;
            return made;
        }))
    {
        // The flag is shared by the whole process. It is cleared here and in the destructor, so an
        // abort from one case cannot end the run of another.
        PrintAbortFlag() = false;
        CPrintSettings& print = GetPrintSettings();
        print.printCutter = false;
        print.useDrafts = false;
        // 0 puts all groups into one job; the case that prints one group at a time sets 1.
        print.batchPrint = 0;
        print.copiesOne = false;
        mainWindow.show();
    }
    ~CommandRun()
    {
        // The installed function holds a pointer to this object, so the earlier factory must be
        // back before the members are destroyed.
        CPrintTo::SetFactory(previousFactory);
        PrintAbortFlag() = false;
    }

    void Print(std::function<void(CPrintGroupDlg&)> act)
    {
        // Must live until PrintGroups returns, because the dialog opens inside that call.
        const DialogAnswer answer(log, std::move(act));
        PrintGroups(document, &mainWindow);
    }

    // Builds the line that OutputPage logs, so the two formats have to change together. Mode 2 is
    // that of a normal run; a run with drafts has mode 1.
    static std::string PageOf(const char* title, const char* design, int copies = 1, int mode = 2)
    {
        return std::string("Page ") + title + "/" + design + " x" + std::to_string(copies) + " mode " + std::to_string(mode);
    }

    // The order of these members matters, because construction follows it and destruction reverses
    // it: log stands before events, and groups before output.
    CTheDocument& document;
    printtest::PrintSettingsScope settings;
    PrintableGroups groups;
    QString output;
    Log log;
    RunEvents events;
    printtest::MessageCapture messages;
    QWidget mainWindow;
    int backEnds = 0;
    QString throwIn;
    QString abortIn;
    CPrintTo::Factory previousFactory;
};

std::vector<GroupsCase> CommandCases()
{
    using R = CommandRun;
    return {
        {"CancelEndsAfterTheDialog",
            [](NamingJob& job) {
                CommandRun run(job);
                run.Print([](CPrintGroupDlg& dialog) { dialog.reject(); });
                // The first event goes out before the dialog opens, and a cancel sends no closing
                // PostPrint.
                EXPECT_EQ(run.log, (Log{"PrePrint", "Dialog"}));
                EXPECT_EQ(run.backEnds, 0);
                EXPECT_TRUE(run.messages.texts.isEmpty());
            }},
        {"NoCopiesIsNothingToPrint",
            [](NamingJob& job) {
                CommandRun run(job);
                run.Print([](CPrintGroupDlg& dialog) {
                    // Mode 2 counts the names in the photo. These pages have none, so every ticked
                    // page comes to zero copies and the selection is empty although OK was
                    // pressed.
                    dialog.SetCopiesMode(2);
                    ChooseAll(dialog);
                });
                EXPECT_EQ(run.log, (Log{"PrePrint", "Dialog"}));
                EXPECT_EQ(run.messages.texts, QStringList{QStringLiteral("Nothing to print")});
                EXPECT_EQ(run.messages.icons, QList<QMessageBox::Icon>{QMessageBox::NoIcon});
                EXPECT_EQ(run.backEnds, 0);
            }},
        {"OneJobInTitleOrderBetweenTheEvents",
            [](NamingJob& job) {
                CommandRun run(job);
                run.Print(ChooseAll);
                // Three of the four pages appear, sorted by title without regard to case; the page
                // without a template is missing. The copies are 1 each, so the extras of "Hill
                // School, 12b" are not counted.
                EXPECT_EQ(run.log, (Log{"PrePrint", "Dialog", "Job", R::PageOf("empty", "Class"),
                                       R::PageOf("Hill School", "Class"), R::PageOf("Hill School, 12b", "Class"),
                                       "End ok 100", "PostPrint"}));
                EXPECT_EQ(run.backEnds, 1);
                EXPECT_TRUE(run.messages.texts.isEmpty());
                EXPECT_TRUE(run.mainWindow.isEnabled());
                // The mode set for the run must be gone afterwards, or later drawing of this
                // document would still use it.
                EXPECT_EQ(FinalImages::ForDocument(&run.document)->ModeFor(0), FinalImages::kNoMode);
            }},
        {"OneGroupAtATimeWithDraftsAndAVersionLeftOut",
            [](NamingJob& job) {
                CommandRun run(job);
                GetPrintSettings().useDrafts = true;
                GetPrintSettings().batchPrint = 1;
                run.Print([](CPrintGroupDlg& dialog) {
                    // "Odd": the hill page's own version has no template and is left out; the
                    // others have no such version and print their default.
                    ChooseVersion(dialog, QStringLiteral("Odd"));
                    ChooseAll(dialog);
                });
                // Each chosen group gets its own job. The middle one belongs to the hill page: it
                // opens, puts out no page and still ends well, with its progress at 0. Drafts show
                // as mode 1.
                EXPECT_EQ(run.log, (Log{"PrePrint", "Dialog", "Job", R::PageOf("empty", "Class", 1, 1), "End ok 100", "Job",
                                       "End ok 0", "Job", R::PageOf("Hill School, 12b", "Class", 1, 1), "End ok 100",
                                       "PostPrint"}));
                EXPECT_TRUE(run.messages.texts.isEmpty());
                EXPECT_EQ(FinalImages::ForDocument(&run.document)->ModeFor(0), FinalImages::kNoMode)
                    << "the run's image mode ends with it";
            }},
        {"AbortBetweenGroupsEndsTheJobSilently",
            [](NamingJob& job) {
                CommandRun run(job);
                run.abortIn = QStringLiteral("empty");
                run.Print(ChooseAll);
                // The flag is set during the first page, so the second group is never started. The
                // job ends as failed, but PostPrint still follows, unlike after an exception.
                EXPECT_EQ(run.log, (Log{"PrePrint", "Dialog", "Job", R::PageOf("empty", "Class"), "End failed", "PostPrint"}));
                EXPECT_TRUE(run.messages.texts.isEmpty());
                // The back end had written this file when the job opened, so its absence shows
                // that the failure reached FinishOutput.
                EXPECT_FALSE(QFile::exists(run.output));
            }},
        {"AbortKeepsSendingTheVersionsOfTheGroup",
            [](NamingJob& job) {
                CommandRun run(job);
                run.abortIn = QStringLiteral("Hill School");
                // Calls the printing step directly with a ready selection, so the log has neither
                // PrePrint nor Dialog.
                PrintChosenGroups(run.document,
                    {{run.groups.hill, {{"", 1}, {"Large", 2}}}, {run.groups.room, {{"", 1}}}}, &run.mainWindow);
                // The flag is looked at between groups and not between versions: "Large" still
                // goes out with its 2 copies on Metric, and the second group does not.
                EXPECT_EQ(run.log,
                    (Log{"Job", R::PageOf("Hill School", "Class"), R::PageOf("Hill School", "Metric", 2), "End failed",
                        "PostPrint"}));
                EXPECT_TRUE(run.messages.texts.isEmpty());
            }},
        {"AnEmptyBitmapFolderIsRefusedBeforeTheRun",
            [](NamingJob& job) {
                CommandRun run(job);
                // The back end the settings choose, which writes its files into the folder.
                CPrintTo::SetFactory({});
                GetPrintSettings().outputKind = PrintOutputKind::BitmapFile;
                GetPrintSettings().folderBitmap.clear();
                // A file name joined to an empty folder would point into the current directory, so
                // its entries are compared before and after.
                const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
                run.Print(ChooseAll);
                // The refusal comes after OK and before the run, so PostPrint is missing too.
                EXPECT_EQ(run.log, (Log{"PrePrint", "Dialog"}));
                EXPECT_EQ(run.messages.texts,
                    QStringList{"No folder is set for printing to Bitmap file: enter one as \"Path\" in the Print dialog."});
                EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
                EXPECT_TRUE(run.mainWindow.isEnabled());
            }},
        {"AnExceptionEndsTheJobAndFreesTheWindow",
            [](NamingJob& job) {
                CommandRun run(job);
                run.throwIn = QStringLiteral("Hill School");
                // The exception has to reach the caller; the checks that follow look at the
                // cleanup done on its way out.
                EXPECT_THROW(run.Print(ChooseAll), std::runtime_error);
                // The job is still ended, as failed, but no PostPrint is sent when an exception
                // leaves the command.
                EXPECT_EQ(run.log, (Log{"PrePrint", "Dialog", "Job", R::PageOf("empty", "Class"),
                                       R::PageOf("Hill School", "Class"), "End failed"}));
                EXPECT_FALSE(QFile::exists(run.output)) << "the partial output is taken away";
                EXPECT_TRUE(run.mainWindow.isEnabled());
                EXPECT_EQ(FinalImages::ForDocument(&run.document)->ModeFor(0), FinalImages::kNoMode);
            }},
    };
}

using JobFilePrintCommand = JobFileGroups;
using SqlPrintCommand = SqlGroups;

// The fixture supplies a job kept in a job file; the SQL suite below runs the same functions on
// its own kind of job.
TEST_P(JobFilePrintCommand, Holds)
{
    GetParam().check(*job);
}

TEST_P(SqlPrintCommand, Holds)
{
    GetParam().check(*job);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobFilePrintCommand, ::testing::ValuesIn(CommandCases()), GroupsCaseName);
// Both suites take the same table, so a case must expect the same log and messages from either
// kind of job.
INSTANTIATE_TEST_SUITE_P(Cases, SqlPrintCommand, ::testing::ValuesIn(CommandCases()), GroupsCaseName);

} // namespace
