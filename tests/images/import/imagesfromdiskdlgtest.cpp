// The import from disk into a job file and into a job on the test database: runs, their
// questions, the pause and the stop, and images placed on folders' group pages by barcode.
#include "../../document/merge/backendpairs.h"
#include "support/picturefiles/picturefiles.h"
#include "importwaiting.h"

#include "document/groups/groupimages.h"
#include "document/images/imageevents.h"
#include "document/images/imageimportplacement.h"
#include "document/images/imagesets.h"
#include "document/details/detailsvalues.h"
#include "document/thedocument.h"
#include "images/import/diskimportsettings.h"
#include "images/import/imageimportoptions.h"
#include "images/import/imagesfromdiskdlg.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace filecommandtest {
namespace {

// The dialog with its questions answered by the test.
class AnsweredDialog : public CImagesFromDiskDlg {
public:
    using CImagesFromDiskDlg::CImagesFromDiskDlg;

    // Left empty by the tests that expect no question. A question then counts as ignored and the
    // run goes on, but its path is still recorded in asked.
    std::function<DiskImportAnswer(DiskImportProblem, const QString&)> answer;
    QStringList asked;

protected:
    DiskImportAnswer AskFileProblem(DiskImportProblem problem, const QString& path) override
    {
        asked.append(path);
        return answer ? answer(problem, path) : DiskImportAnswer::kIgnore;
    }
};

// Records the ends of the runs.
class StopRecorder : public EventSink {
public:
    bool OnEvent(EventSource* /*source*/, Event& event) override
    {
        // The job sends this sink other events as well; just the end of a run leaves a mark, true
        // for finished and false for stopped.
        if (auto* stop = dynamic_cast<ImageImportStopEvent*>(&event))
            ends.push_back(stop->Finished);
        return true;
    }
    std::vector<bool> ends;
};

// Each test runs against a job of its own, once as a job file and once in the test database. The
// options, the placement and the disk settings belong to the process, so SetUp sets the ones that
// matter here before the dialog is made.
class ImportFromDisk : public MergeJobTest, public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        MergeJobTest::SetUp();
        // A skip in the base's SetUp only returns from that function, so it has to be asked for
        // here, before a job is made that the back end can't give.
        if (IsSkipped())
            return;
        ASSERT_TRUE(files.isValid());
        GetImageImportOptions() = ImageImportOptions();
        // In this order the files are taken by name, which the tests rely on when one image has to
        // come before another.
        GetDiskImportSettings().Order = CDiskImportSettings::kAlphabeticOrder;
        GetImageImportPlacement() = ImageImportPlacement();
        job = MakeEmptyJob(GetParam(), "Import", "IMPORT01");
        ASSERT_TRUE(job);
        job->Connect(&stops);
        dialog = std::make_unique<AnsweredDialog>(*job, nullptr);
        dialog->show();
    }

    void TearDown() override
    {
        // The dialog was made with a reference to the job and so goes first. TearDown also runs
        // after a skipped or failed SetUp, which is why the job may be null.
        dialog.reset();
        if (job) {
            job->Disconnect(&stops);
            job->CloseJob();
        }
        job.reset();
        GetImageImportOptions() = ImageImportOptions();
        GetImageImportPlacement() = ImageImportPlacement();
        MergeJobTest::TearDown();
    }

    // Only puts the name together; no file is made, so a test can use it for a path that is
    // missing.
    QString File(const char* name) const { return files.filePath(QString::fromLatin1(name)); }

    QString Jpeg(const char* name, const QString& comment = QString())
    {
        const QString path = File(name);
        // EXPECT and not ASSERT, as a gtest ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(picturefiles::WriteJpeg(path, QSize(80, 60), Qt::darkCyan, comment));
        return path;
    }

    QString Coded(const char* name, const char* text)
    {
        const QString path = File(name);
        EXPECT_TRUE(picturefiles::WriteBarcodePng(path, QString::fromLatin1(text)));
        return path;
    }

    // Starts and waits for the run's end.
    void Run()
    {
        dialog->Start();
        // Waits for the text too, since not running is also true of a dialog that hasn't started.
        // An ASSERT that fails here leaves Run alone; the test goes on with its own checks.
        ASSERT_TRUE(WaitFor([this] { return !dialog->IsRunning() && !dialog->ResultLabel()->text().isEmpty(); }));
    }

    // Counts group images alone, the set into which these tests import.
    std::int32_t Images() { return job->GetImageCount(kGroupImages); }

    // The images on the group page of each folder, by folder name; "-" for a folder without
    // a page.
    std::map<QString, int> Pages()
    {
        std::map<QString, int> pages;
        for (const CObjectID& folder : job->GetFolders()) {
            const QString name = job->GetFolderName(folder);
            // The number after the name is the folder's place in the job's list, which keeps
            // folders of the same name apart: two called twin become twin#0 and twin#1. The value
            // -1 tells a folder without a page from one whose page holds 0 images.
            pages[name + QLatin1Char('#') + QString::number(pages.size())] =
                job->HasFolderGroup(folder) ? int(job->GetGroupImages(job->GetFolderGroup(folder)).GetCount()) : -1;
        }
        return pages;
    }

    QTemporaryDir files;
    std::unique_ptr<CTheDocument> job;
    StopRecorder stops;
    std::unique_ptr<AnsweredDialog> dialog;
};

TEST_P(ImportFromDisk, LeadImagesCarryTheirFolderToTheImagesAfterThem)
{
    // In the order of import: a lead, two plain images, a lead. Both spellings of the code, with f
    // and with F, name a folder.
    const QStringList paths = {Coded("a.png", "/%fclass 1"), Jpeg("b.jpg"), Jpeg("c.jpg"), Coded("d.png", "/%Fclass 2")};
    const struct {
        const char* name;
        const char* key;
        bool importLead;
        bool dontMatch;
        int imported;
        std::map<QString, int> pages;
    } cases[] = {
        {"Leads1", "LEADS001", true, false, 4, {{"class 1#0", 3}, {"class 2#1", 1}}},
        {"Leads2", "LEADS002", false, false, 2, {{"class 1#0", 2}}},
        {"Leads3", "LEADS003", true, true, 4, {{"class 1#0", 2}, {"class 2#1", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty job, since folders left by the case before would change the
        // counts. The old dialog is dropped before the job it refers to is replaced.
        job->CloseJob();
        job->Disconnect(&stops);
        dialog.reset();
        job = MakeEmptyJob(GetParam(), c.name, c.key);
        ASSERT_TRUE(job);
        dialog = std::make_unique<AnsweredDialog>(*job, nullptr);
        GetImageImportOptions().UseBarcode = true;
        GetImageImportOptions().ImportLeadImage = c.importLead;
        GetImageImportOptions().DontMatchLead = c.dontMatch;
        dialog->AddSelectedFiles(paths);
        Run();
        EXPECT_EQ(Images(), c.imported);
        EXPECT_EQ(dialog->ResultLabel()->text(), QStringLiteral("Finished, %1 imported").arg(c.imported));
        EXPECT_EQ(Pages(), c.pages);
    }
}

TEST_P(ImportFromDisk, FolderNamesNameOneFolderOrANewOneAndUnknownKeysPlaceNothing)
{
    // Two folders of one name, so that the name alone can't decide between them.
    job->CreateFolder(CObjectID(), QStringLiteral("twin"), DetailValues());
    job->CreateFolder(CObjectID(), QStringLiteral("twin"), DetailValues());
    const CObjectID single = job->CreateFolder(CObjectID(), QStringLiteral("single"), DetailValues());
    dialog->AddSelectedFiles({Jpeg("1.jpg", QStringLiteral("/%Ftwin")), Jpeg("2.jpg", QStringLiteral("/%Ftwin;x")),
                              Jpeg("3.jpg", QStringLiteral("/%Fsingle")), Jpeg("4.jpg", QStringLiteral("/%Knobody"))});
    Run();
    EXPECT_EQ(Images(), 4);
    // Neither existing twin gets a page: images 1 and 2 both land in one new folder of that name.
    // Image 3 finds the only folder called single. Image 4 is imported but placed nowhere, so 4
    // images give 3 places.
    EXPECT_EQ(Pages(), (std::map<QString, int>{{"twin#0", -1}, {"twin#1", -1}, {"single#2", 1}, {"twin#3", 2}}));
    EXPECT_EQ(job->GetGroupImages(job->GetFolderGroup(single)).GetCount(), 1);
}

TEST_P(ImportFromDisk, AMissingFileIsAskedAboutAndRetriedANonPictureIsSkippedUnasked)
{
    const QString missing = Jpeg("1.jpg");
    const QString text = File("2.txt");
    ASSERT_TRUE(picturefiles::WriteText(text, "no picture"));
    const QString kept = File("kept.jpg");
    // The path is still listed, but its file is now elsewhere, which brings up the question during
    // the run.
    ASSERT_TRUE(QFile::rename(missing, kept));
    dialog->AddSelectedFiles({missing, text});
    dialog->answer = [&](DiskImportProblem problem, const QString& path) {
        EXPECT_EQ(problem, DiskImportProblem::kCannotRead);
        EXPECT_EQ(path, missing);
        // Puts the file back before asking for the retry. A second question would fail here, as
        // there is nothing left to rename.
        EXPECT_TRUE(QFile::rename(kept, missing));
        return DiskImportAnswer::kRetry;
    };
    Run();
    EXPECT_EQ(dialog->asked, QStringList{missing});
    EXPECT_EQ(Images(), 1);
    // The imported file has left the list. The text file stays as the one row, unticked and in
    // red, so that a new start would not try it again.
    ASSERT_EQ(dialog->GetRowCount(), 1);
    EXPECT_EQ(dialog->GetRowPath(0), text);
    EXPECT_FALSE(dialog->IsRowTicked(0));
    EXPECT_EQ(dialog->GetRowTextColour(0), QColor(255, 64, 64));
    EXPECT_EQ(stops.ends, std::vector<bool>{true});
}

// A JPEG file whose data ends early is imported as far as it goes, a file of another kind is
// skipped; the end of the run names both and says why.
TEST_P(ImportFromDisk, TheEndTellsTheDamagedAndTheSkippedFiles)
{
    const QString whole = Jpeg("1.jpg");
    const QString cut = File("2.jpg");
    ASSERT_TRUE(picturefiles::WriteJpeg(cut, QSize(400, 300), Qt::darkCyan));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Multiplied before divided, as these are whole numbers: 5000 bytes become 3000. The header
    // stays, and the picture data stops partway.
    ASSERT_TRUE(file.resize(file.size() * 6 / 10));
    file.close();
    const QString other = File("3.qxw");
    ASSERT_TRUE(picturefiles::WriteText(other, "@vqt@ a template, not a picture"));
    dialog->AddSelectedFiles({whole, cut, other});
    Run();
    EXPECT_TRUE(dialog->asked.isEmpty());
    EXPECT_EQ(Images(), 2);
    EXPECT_EQ(dialog->ResultLabel()->text(), QStringLiteral("Finished, 2 imported"));
    // Both files share one message at the end of the run; front() below needs it to be there.
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages.front().split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Not every file was imported whole:"),
                                  cut + QStringLiteral(" - damaged: its JPEG data ends early; the missing part of the picture is grey"),
                                  other + QStringLiteral(" - skipped: it is not a picture this program can read")}));
}

TEST_P(ImportFromDisk, AbortEndsTheRunAsStopped)
{
    // The first file is never made, so the run asks about it straight away. The second is good,
    // and 0 imported shows that the run doesn't go on to it after the abort.
    dialog->AddSelectedFiles({File("1.jpg"), Jpeg("2.jpg")});
    dialog->answer = [](DiskImportProblem, const QString&) { return DiskImportAnswer::kAbort; };
    Run();
    EXPECT_EQ(Images(), 0);
    EXPECT_EQ(dialog->ResultLabel()->text(), "Stopped, 0 imported");
    EXPECT_EQ(stops.ends, std::vector<bool>{false});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_P(ImportFromDisk, NoTickedRowFinishesAtOnceAndHides)
{
    dialog->AddSelectedFiles({Jpeg("1.jpg")});
    // The row stays listed but is not to be imported, so the run has nothing to do. It still
    // counts as finished and hides the dialog, while an aborted run leaves it open.
    dialog->SetRowTicked(0, false);
    Run();
    EXPECT_EQ(dialog->ResultLabel()->text(), "Finished, 0 imported");
    EXPECT_EQ(stops.ends, std::vector<bool>{true});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Images(), 0);
}

// The job refuses every image (a replacement past the end of its set): nothing is in the job,
// and so nothing counts as imported.
TEST_P(ImportFromDisk, AnImageTheJobDoesNotTakeIsNotCounted)
{
    // Position 40 can't exist in an empty set, so there is no image to replace and the job takes
    // neither picture.
    GetImageImportPlacement().mode = ImageImportPlacement::kReplace;
    GetImageImportPlacement().position = 40;
    dialog->AddSelectedFiles({Jpeg("1.jpg"), Jpeg("2.jpg")});
    Run();
    EXPECT_EQ(Images(), 0);
    EXPECT_EQ(dialog->ResultLabel()->text(), "Finished, 0 imported");
}

TEST_P(ImportFromDisk, PauseHoldsTheNextImageUntilResumedAndStopDropsIt)
{
    // The same pause ends in two ways. The first pass leaves 2 images in the job, so the second
    // starts with a count of 2 and must still have 2 after the stop.
    for (const bool resume : {true, false}) {
        SCOPED_TRACE(resume ? "resumed" : "stopped");
        dialog->EmptyList();
        const std::int32_t before = Images();
        dialog->AddSelectedFiles({Jpeg(resume ? "r1.jpg" : "s1.jpg"), Jpeg(resume ? "r2.jpg" : "s2.jpg")});
        // Pausing before the start makes the outcome certain: the first image is read and then
        // held, with no race against the run.
        dialog->OnPause();
        ASSERT_FALSE(GetImageImportOptions().ImportGo);
        dialog->Start();
        // The preview is filled once the first image is read, the moment at which the run waits
        // for leave to store it.
        ASSERT_TRUE(WaitFor([this] { return dialog->Preview()->GetImage() != nullptr; }));
        // The held image has left the list but is not in the job yet; the row that remains is the
        // second file.
        EXPECT_EQ(dialog->GetRowCount(), 1);
        EXPECT_EQ(Images(), before);
        EXPECT_TRUE(dialog->IsRunning());
        if (resume) {
            // The same call switches the pause off again, and both the held image and the one
            // after it are stored.
            dialog->OnPause();
            ASSERT_TRUE(WaitFor([this] { return !dialog->IsRunning() && !dialog->ResultLabel()->text().isEmpty(); }));
            EXPECT_EQ(dialog->ResultLabel()->text(), "Finished, 2 imported");
            EXPECT_EQ(Images(), before + 2);
        } else {
            // The held image is dropped, not stored first, so the result is 0 although one file
            // had been read.
            dialog->Stop();
            ASSERT_TRUE(WaitFor([this] { return !dialog->ResultLabel()->text().isEmpty(); }));
            EXPECT_EQ(dialog->ResultLabel()->text(), "Stopped, 0 imported");
            EXPECT_EQ(Images(), before);
            GetImageImportOptions().ImportGo = true;
        }
    }
}

TEST_P(ImportFromDisk, ClosingTheJobStopsTheRun)
{
    dialog->AddSelectedFiles({Jpeg("1.jpg"), Jpeg("2.jpg")});
    // Paused so that the run is surely still under way, with an image in hand, when the job
    // closes.
    dialog->OnPause();
    dialog->Start();
    ASSERT_TRUE(WaitFor([this] { return dialog->Preview()->GetImage() != nullptr; }));
    ASSERT_TRUE(job->CloseJob());
    // Checked without waiting: the run must be over by the time CloseJob returns. The start button
    // may follow later, so that is waited for.
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_TRUE(WaitFor([this] { return !dialog->StartButton()->isEnabled(); }));
}

TEST_P(ImportFromDisk, APathListedAgainInOtherCaseStaysOneRowTickedAgain)
{
    const QString path = Jpeg("Photo1.jpg");
    dialog->AddSelectedFiles({path});
    dialog->SetRowTicked(0, false);
    // The list compares paths without regard to case. The later entry wins: the row takes over its
    // spelling and is ticked again, even though it had been unticked. No run is started, so the
    // path in capitals need not exist on disk.
    dialog->AddSelectedFiles({path.toUpper()});
    ASSERT_EQ(dialog->GetRowCount(), 1);
    EXPECT_TRUE(dialog->IsRowTicked(0));
    EXPECT_EQ(dialog->GetRowPath(0), path.toUpper());
}

// Neither a new job file nor a job database numbers its group images by index, so the
// import's questions about numbers never come up for them.
TEST_P(ImportFromDisk, TheGroupImagesAreNotIndexed)
{
    EXPECT_FALSE(job->IsImageSetIndexed(kGroupImages));
    EXPECT_FALSE(job->IsImageSetIndexed(kIndividualImages));
    dialog->AddSelectedFiles({Jpeg("1.jpg")});
    Run();
    EXPECT_TRUE(dialog->asked.isEmpty());
    EXPECT_EQ(Images(), 1);
}

// The last part of each test's name tells the back end, as JobFile or JobDatabase. Test names in
// gtest may hold only letters, digits and underscores, and must differ from each other.
INSTANTIATE_TEST_SUITE_P(BackEnds, ImportFromDisk, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile"); });

} // namespace
} // namespace filecommandtest
