// The import panel bar on a job file and on a job on the test database: which placement
// controls it offers, the placement it sets, and the pause it shares with the import dialogs.
#include "../../document/merge/backendpairs.h"
#include "../imagesviewanswers.h"
#include "importwaiting.h"

#include "document/documentbitmaps.h"
#include "document/images/imageevents.h"
#include "document/images/imageimportplacement.h"
#include "document/images/imagesets.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "images/import/imageimportoptions.h"
#include "images/import/imagesfromdiskdlg.h"
#include "images/import/imagesfromhotdlg.h"
#include "images/import/imagesimportpaneldlg.h"
#include "images/import/packeddib.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace filecommandtest {
namespace {

// Runs each test once per back end on a new empty job, with the shared import options and
// placement reset before and after, since both outlive a test. Open ties together the job, the
// object that answers for the selection, and the panel; Close takes them apart in reverse, so a
// test can swap in another job midway. The tests click the panel's controls and fire selection
// changes, then read the shared state and the enabled flags back.
class ImportPanel : public MergeJobTest, public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        MergeJobTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it is checked here before a
        // job is made.
        if (IsSkipped())
            return;
        GetImageImportOptions() = ImageImportOptions();
        GetImageImportPlacement() = ImageImportPlacement();
        job = MakeEmptyJob(GetParam(), "Panel", "PANEL001");
        ASSERT_TRUE(job);
        // The move empties the member; Open puts the same job back along with its selection and
        // panel.
        Open(std::move(job));
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp too, so Close must cope with a
        // null job.
        Close();
        GetImageImportOptions() = ImageImportOptions();
        GetImageImportPlacement() = ImageImportPlacement();
        MergeJobTest::TearDown();
    }

    void Open(std::unique_ptr<CTheDocument> opened)
    {
        job = std::move(opened);
        job->Connect(&selection);
        panel = std::make_unique<CImagesImportPanelDlg>(*job, nullptr);
    }

    void Close()
    {
        // The panel goes before the job it was built on, and the selection is disconnected while
        // the job still exists.
        panel.reset();
        if (job) {
            job->Disconnect(&selection);
            job->CloseJob();
        }
        job.reset();
    }

    // Images added to the group set until it holds the count.
    void AddImages(int count)
    {
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        const QByteArray dib = ImageToPackedDib(picture);
        PackedDibLayout layout;
        ASSERT_EQ(ReadPackedDibLayout(dib, &layout), PackedDibCheck::kValid);
        // The count is a total, not an increment. A failed import leaves through the assertion;
        // without it the count would never rise and the loop would not end.
        while (job->GetImageCount(kGroupImages) < count) {
            const ComPtr<qyvImage::IBitmapPersist> image = LoadBitmapFromBytes(PackedDibToBmpFile(dib, layout));
            ASSERT_TRUE(image);
            ASSERT_FALSE(job->ImportImageAt(-1, image.Get(), QString(), 0, nullptr).isEmpty());
        }
    }

    void Select(QList<CObjectID> images)
    {
        // Stored before the event is fired, so that a listener asking for the selection while
        // handling it gets the new one.
        selection.selected = std::move(images);
        ImageSelectionChangeEvent changed;
        job->Fire(changed);
    }

    // Whether each placement control is enabled: to the end, insert, replace, reverse, and
    // the group box around them.
    std::vector<bool> Enabled() const
    {
        // Qt reports a child of a disabled parent as disabled, so a disabled group box turns all
        // five values false.
        return {panel->ModeRadio(0)->isEnabled(), panel->ModeRadio(1)->isEnabled(), panel->ModeRadio(2)->isEnabled(),
                panel->ReverseBox()->isEnabled(), panel->IncomingBox()->isEnabled()};
    }

    std::unique_ptr<CTheDocument> job;
    ImagesViewAnswers selection;
    std::unique_ptr<CImagesImportPanelDlg> panel;
};

TEST_P(ImportPanel, PlacementControlsAreOfferedOnlyWhilePausedAndInsertAndReplaceForOneImage)
{
    AddImages(3);
    const ImageIdList images = job->GetImages(kGroupImages);
    const struct {
        const char* name;
        bool paused;
        int selected;
        std::vector<bool> enabled;
    } cases[] = {
        {"running, one selected", false, 1, {false, false, false, false, false}},
        {"paused, none selected", true, 0, {true, false, false, true, true}},
        {"paused, one selected", true, 1, {true, true, true, true, true}},
        {"paused, two selected", true, 2, {true, false, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A click toggles, so it is made only when the state differs: the second case pauses and
        // the last two stay paused.
        if (panel->PauseBox()->isChecked() != c.paused)
            panel->PauseBox()->click();
        ASSERT_EQ(GetImageImportOptions().ImportGo, !c.paused);
        // The first images of the group are selected; a count of 0 gives an empty selection.
        Select(images.mid(0, c.selected));
        EXPECT_EQ(Enabled(), c.enabled);
    }
    EXPECT_TRUE(panel->PauseBox()->isEnabled());
    EXPECT_TRUE(panel->FollowBox()->isEnabled());
    panel->FollowBox()->click();
    EXPECT_TRUE(GetImageImportPlacement().follow);
}

TEST_P(ImportPanel, InsertWithImage12SelectedThenResumingStartsAtPosition11)
{
    AddImages(14);
    const CObjectID twelfth = job->GetImages(kGroupImages).at(11);
    ASSERT_EQ(job->GetImageNumber(twelfth), 12);
    // Order matters, because Qt ignores a click on a disabled button: the pause enables the
    // placement controls, and the single selected image enables insert.
    panel->PauseBox()->click();
    Select({twelfth});
    panel->ModeRadio(1)->click();
    panel->ReverseBox()->click();
    EXPECT_EQ(GetImageImportPlacement().mode, ImageImportPlacement::kInsert);
    EXPECT_TRUE(GetImageImportPlacement().reverse);
    panel->PauseBox()->click();
    EXPECT_TRUE(GetImageImportOptions().ImportGo);
    // Positions count from 0 and image numbers from 1, so image 12 gives position 11.
    EXPECT_EQ(GetImageImportPlacement().position, 11);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_P(ImportPanel, PausingFromTheBarTicksTheImportDialogsAndBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CImagesFromHotDlg hot(*job, nullptr, folder.filePath(QStringLiteral("hot")));
    CImagesFromDiskDlg disk(*job, nullptr);
    panel->PauseBox()->click();
    EXPECT_TRUE(hot.PauseBox()->isChecked());
    EXPECT_TRUE(disk.PauseBox()->isChecked());
    // Resuming from a dialog instead of the bar shows that the pause travels in both directions.
    hot.PauseBox()->click();
    EXPECT_FALSE(panel->PauseBox()->isChecked());
    EXPECT_FALSE(disk.PauseBox()->isChecked());
    EXPECT_TRUE(GetImageImportOptions().ImportGo);
}

TEST_P(ImportPanel, AReadOnlyJobKeepsThePlacementControlsDisabled)
{
    if (GetParam() == kSqlBackEnd)
        GTEST_SKIP() << "a job database is never read-only";
    AddImages(2);
    // The id is taken before the job is closed and used again on the reopened one. The save puts
    // both images into the file first.
    const CObjectID first = job->GetImages(kGroupImages).front();
    ASSERT_TRUE(job->OnFileCommand(kSave));
    Close();
    auto opened = std::make_unique<CTheDocument>(kJobFileBackEnd);
    ASSERT_TRUE(opened->OpenJob(JobPath(QStringLiteral("Panel.qzh")), CTheDocumentQZH::kOpenReadOnly));
    ASSERT_TRUE(opened->IsReadOnly());
    Open(std::move(opened));
    panel->PauseBox()->click();
    // Paused with one image selected is the state that enables all five controls on a writable
    // job, so only the read-only opening can account for the result.
    Select({first});
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false}));
}

// The last argument ends the test names in JobDatabase or JobFile instead of an index.
INSTANTIATE_TEST_SUITE_P(BackEnds, ImportPanel, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile"); });

} // namespace
} // namespace filecommandtest
