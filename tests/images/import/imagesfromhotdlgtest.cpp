// The import from a hot source into a job file and into a job on the test database: bitmaps
// from a capture device's channel and from the clipboard, what is refused, the order, the
// pause and the close.
#include "../../document/merge/backendpairs.h"
#include "hotsourcepeer.h"
#include "importwaiting.h"
#include "packeddibmaker.h"

#include "document/images/imageimportplacement.h"
#include "document/images/imagesets.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/thedocument.h"
#include "images/import/hotimportsettings.h"
#include "images/import/imageimportoptions.h"
#include "images/import/imagesfromhotdlg.h"
#include "images/import/packeddib.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QtEndian>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

namespace filecommandtest {
namespace {

// What the dialog added: the number, the picture's size.
struct Added {
    std::int32_t number;
    QSize size;
    bool operator==(const Added& other) const { return number == other.number && size == other.size; }
};

void PrintTo(const Added& added, std::ostream* os)
{
    *os << added.number << ":" << added.size.width() << "x" << added.size.height();
}

// The dialog with what it adds recorded, and a call the test makes after each add.
class RecordingDialog : public CImagesFromHotDlg {
public:
    using CImagesFromHotDlg::CImagesFromHotDlg;

    std::vector<Added> added;
    std::function<void()> afterAdd;

protected:
    void AddImage(HotImportRecord& record) override
    {
        CImagesFromHotDlg::AddImage(record);
        std::int32_t width = 0;
        std::int32_t height = 0;
        record.image->GetWidth(&width);
        record.image->GetHeight(&height);
        added.push_back(Added{record.number, QSize(width, height)});
        if (afterAdd) {
            const std::function<void()> once = std::move(afterAdd);
            afterAdd = nullptr;
            once();
        }
    }
};

// The settings as a fresh profile gives them (without tables, which the tests do not use).
void ResetHotSettings()
{
    CHotImportSettings& settings = GetHotImportSettings();
    settings.OnClipboard = false;
    settings.OnSolvane = false;
    settings.Rotate = 0;
    settings.FlipVertical = false;
    settings.FlipHorizontal = false;
    settings.LUT.clear();
    settings.Sharpen = SharpenValues();
}

QImage Picture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture;
}

QByteArray Dib(int width, int height)
{
    return ImageToPackedDib(Picture(width, height));
}

class ImportFromHot : public MergeJobTest, public ::testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        MergeJobTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(folder.isValid());
        GetImageImportOptions() = ImageImportOptions();
        GetImageImportPlacement() = ImageImportPlacement();
        ResetHotSettings();
        QGuiApplication::clipboard()->clear();
        job = MakeEmptyJob(GetParam(), "Hot", "HOTSRC01");
        ASSERT_TRUE(job);
        MakeDialog();
    }

    void TearDown() override
    {
        dialog.reset();
        if (job)
            job->CloseJob();
        job.reset();
        QGuiApplication::clipboard()->clear();
        GetImageImportOptions() = ImageImportOptions();
        GetImageImportPlacement() = ImageImportPlacement();
        ResetHotSettings();
        MergeJobTest::TearDown();
    }

    // A dialog taking device bitmaps, on the job.
    void MakeDialog()
    {
        dialog.reset();
        dialog = std::make_unique<RecordingDialog>(*job, nullptr, folder.filePath(QStringLiteral("hot")));
        if (!dialog->DevicesBox()->isChecked())
            dialog->DevicesBox()->click();
        ASSERT_TRUE(dialog->DevicesBox()->isChecked());
    }

    // The replies a peer of the channel gets to the requests, sent all at once from a thread
    // of its own while this one serves the dialog.
    std::vector<int> Send(const std::vector<QByteArray>& requests)
    {
        const QString path = dialog->Channel().ServerPath();
        auto replies = std::async(std::launch::async, [path, requests] {
            HotSourcePeer peer;
            return peer.Connect(path) ? peer.Send(requests) : std::vector<int>();
        });
        EXPECT_TRUE(WaitFor([&] { return replies.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return replies.get();
    }

    // Waits until every bitmap taken is imported.
    void WaitForImports()
    {
        ASSERT_TRUE(WaitFor([this] { return !dialog->IsImporting(); }));
        // The worker's end is posted after its add: serve it.
        ServeEvents(20);
    }

    void PutOnClipboard(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }
    bool ClipboardHasPicture()
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage();
    }

    std::int32_t Images() { return job->GetImageCount(kGroupImages); }

    QTemporaryDir folder;
    std::unique_ptr<CTheDocument> job;
    std::unique_ptr<RecordingDialog> dialog;
};

TEST_P(ImportFromHot, ANumberGoesToTheNextBitmapOnlyAndBitmapsImportInArrivalOrder)
{
    EXPECT_FALSE(dialog->IndexedNote()->isVisibleTo(dialog.get()));
    const std::vector<int> replies = Send({HotSourcePeer::NumberRequest(5), HotSourcePeer::BitmapRequest(Dib(30, 20)),
                                           HotSourcePeer::BitmapRequest(Dib(40, 20)), HotSourcePeer::BitmapRequest(Dib(50, 20))});
    EXPECT_EQ(replies, (std::vector<int>{1, 1, 1, 1}));
    WaitForImports();
    EXPECT_EQ(dialog->added, (std::vector<Added>{{5, {30, 20}}, {-1, {40, 20}}, {-1, {50, 20}}}));
    EXPECT_EQ(Images(), 3);
    EXPECT_NE(dialog->Preview()->GetImage(), nullptr);
}

TEST_P(ImportFromHot, BitmapsOfEveryLayoutImportWhole)
{
    const struct {
        const char* name;
        DibShape shape;
    } cases[] = {
        {"32 bits", {40, 33, 21, 32, kDibRgb}},
        {"bit fields of 16 bits", {40, 33, 21, 16, kDibBitFields}},
        {"bit fields of 32 bits in a long header", {124, 33, 21, 32, kDibBitFields}},
        {"top-down", {40, 33, -21, 24, kDibRgb}},
        {"a palette of 256", {40, 33, 21, 8, kDibRgb}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->added.clear();
        EXPECT_EQ(Send({HotSourcePeer::BitmapRequest(MakePackedDib(c.shape))}), std::vector<int>{1});
        WaitForImports();
        EXPECT_EQ(dialog->added, (std::vector<Added>{{-1, {33, 21}}}));
    }
    EXPECT_EQ(Images(), 5);
}

// Every request that cannot be honoured is answered 0 and leaves the job as it was.
TEST_P(ImportFromHot, RequestsThatCannotBeHonouredAreAnswered0)
{
    QByteArray oversized(8, '\0');
    oversized[0] = 2;
    qToLittleEndian<std::uint32_t>(std::uint32_t(kMaxPackedDibBytes + 1), oversized.data() + 4);
    QByteArray unknown(8, '\0');
    unknown[0] = 7;
    const struct {
        const char* name;
        std::function<void(RecordingDialog&)> arrange;
        std::vector<QByteArray> requests;
        std::vector<int> replies;
    } cases[] = {
        {"devices unticked", [](RecordingDialog& d) { d.DevicesBox()->click(); },
         {HotSourcePeer::NumberRequest(5), HotSourcePeer::BitmapRequest(Dib(8, 8))}, {0, 0}},
        // The device keeps a picture that would only be dropped.
        {"paused", [](RecordingDialog& d) { d.PauseBox()->click(); }, {HotSourcePeer::BitmapRequest(Dib(8, 8))}, {0}},
        {"one byte short", nullptr, {HotSourcePeer::BitmapRequest(MakePackedDib({40, 8, 8, 24, kDibRgb, 0, 1}))}, {0}},
        {"no bitmap header", nullptr, {HotSourcePeer::BitmapRequest(MakePackedDib({12, 8, 8, 24, kDibRgb}))}, {0}},
        {"run-length coded", nullptr, {HotSourcePeer::BitmapRequest(MakePackedDib({40, 8, 8, 8, 1}))}, {0}},
        // Refused from its length alone, before its bytes are held; the connection ends.
        {"above the cap", nullptr, {oversized, HotSourcePeer::NumberRequest(1)}, {0, -1}},
        {"unknown request", nullptr, {unknown}, {0}},
        {"another user's peer", [](RecordingDialog& d) { d.Channel().SetServedUser(getuid() + 1); },
         {HotSourcePeer::NumberRequest(5), HotSourcePeer::BitmapRequest(Dib(8, 8))}, {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDialog();
        if (c.arrange)
            c.arrange(*dialog);
        // A bitmap taken by mistake would still be waiting, being read or added by now.
        EXPECT_EQ(Send(c.requests), c.replies);
        EXPECT_TRUE(dialog->added.empty());
        EXPECT_FALSE(dialog->IsImporting());
        GetImageImportOptions().ImportGo = true;
    }
    EXPECT_EQ(Images(), 0);

    MakeDialog();
    ASSERT_TRUE(job->CloseJob());
    EXPECT_EQ(Send({HotSourcePeer::NumberRequest(5), HotSourcePeer::BitmapRequest(Dib(8, 8))}), (std::vector<int>{0, 0}));
}

TEST_P(ImportFromHot, TheClipboardsPictureIsImportedAndTheClipboardLeftEmpty)
{
    EXPECT_FALSE(dialog->ClipboardTimer().isActive());
    dialog->ClipboardBox()->click();
    EXPECT_TRUE(GetHotImportSettings().OnClipboard);
    EXPECT_TRUE(dialog->ClipboardTimer().isActive());
    EXPECT_EQ(dialog->ClipboardTimer().interval(), 1000);
    PutOnClipboard(Picture(24, 16));
    dialog->PollClipboard();
    EXPECT_FALSE(ClipboardHasPicture());
    WaitForImports();
    EXPECT_EQ(dialog->added, (std::vector<Added>{{-1, {24, 16}}}));
    EXPECT_EQ(Images(), 1);
    dialog->ClipboardBox()->click();
    EXPECT_FALSE(dialog->ClipboardTimer().isActive());
}

TEST_P(ImportFromHot, PauseDiscardsTheBitmapsWaitingAndClosingTheJobStopsTheWorker)
{
    dialog->ClipboardBox()->click();
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "paused");
        dialog->added.clear();
        const std::int32_t before = Images();
        // While the first image is added the worker waits for its answer: the next two wait.
        dialog->afterAdd = [&] {
            PutOnClipboard(Picture(11, 11));
            dialog->PollClipboard();
            PutOnClipboard(Picture(12, 12));
            dialog->PollClipboard();
            EXPECT_TRUE(dialog->IsImporting());
            if (close)
                EXPECT_TRUE(job->CloseJob());
            else
                dialog->PauseBox()->click();
            EXPECT_FALSE(dialog->IsImporting());
        };
        PutOnClipboard(Picture(10, 10));
        dialog->PollClipboard();
        ASSERT_TRUE(WaitFor([this] { return !dialog->added.empty(); }));
        ServeEvents(30);
        EXPECT_EQ(dialog->added, (std::vector<Added>{{-1, {10, 10}}}));
        EXPECT_FALSE(dialog->IsImporting());
        if (!close) {
            EXPECT_EQ(Images(), before + 1);
            EXPECT_TRUE(dialog->PauseBox()->isChecked());
            dialog->PauseBox()->click();
            EXPECT_TRUE(GetImageImportOptions().ImportGo);
        }
    }
}

// A job file opened read-only takes nothing, and the picture stays on the clipboard for the
// user (a job database is never read-only).
TEST_P(ImportFromHot, AReadOnlyJobTakesNothingAndLeavesTheClipboard)
{
    if (GetParam() == kSqlBackEnd)
        GTEST_SKIP() << "a job database is never read-only";
    dialog.reset();
    ASSERT_TRUE(job->OnFileCommand(kSave));
    ASSERT_TRUE(job->CloseJob());
    job = std::make_unique<CTheDocument>(kJobFileBackEnd);
    ASSERT_TRUE(job->OpenJob(JobPath(QStringLiteral("Hot.qzh")), CTheDocumentQZH::kOpenReadOnly));
    ASSERT_TRUE(job->IsReadOnly());
    MakeDialog();
    dialog->ClipboardBox()->click();
    PutOnClipboard(Picture(9, 9));
    dialog->PollClipboard();
    EXPECT_TRUE(ClipboardHasPicture());
    EXPECT_EQ(Send({HotSourcePeer::NumberRequest(5), HotSourcePeer::BitmapRequest(Dib(8, 8))}), (std::vector<int>{0, 0}));
    EXPECT_FALSE(dialog->IsImporting());
    EXPECT_TRUE(dialog->added.empty());
    EXPECT_EQ(Images(), 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ImportFromHot, ::testing::Values(kJobFileBackEnd, kSqlBackEnd),
                         [](const auto& info) { return std::string(info.param == kSqlBackEnd ? "JobDatabase" : "JobFile"); });

} // namespace
} // namespace filecommandtest
