// The keys the chroma-key tool makes, in a job file and in a job database: stored, read back
// equal by a fresh back end, and every stored profile read back by the engine to itself.
#include "allimagesview.h"
#include "chromakeytest.h"
#include "../document/merge/backendpairs.h"

#include "chromakey/chromakeyengine.h"
#include "chromakey/profile.h"
#include "document/images/imagesets.h"
#include "foundation/events/applicationevents.h"
#include "images/chromakeytoolstate.h"
#include "images/imagescommands.h"
#include "shell/controls/mousekeyflags.h"

#include <gtest/gtest.h>

namespace filecommandtest {
namespace {

using State = ChromaKeyToolState;

constexpr const char* kJobName = "Keys";
constexpr const char* kJobKey = "KEYS0001";

class ChromaKeyBackEnds : public MergeJobTest {
protected:
    void TearDown() override
    {
        SetApplicationEventSource(nullptr);
        GetChromaKeyToolState() = ChromaKeyToolState();
        MergeJobTest::TearDown();
    }

    // Keys two of three green screens with the tool: the background sampled on each, more
    // spill on the first, and a rectangle protected on the second.
    static void Key(CTheDocument& job)
    {
        for (int i = 0; i < 3; ++i)
            AddPictureImage(job, GreenScreen());
        EventSource application;
        SetApplicationEventSource(&application);
        AllImagesView view(&job);
        view.resize(700, 500);
        view.Create();
        view.SetActive(true);
        view.Refresh();
        view.SetTool(CImagesView::kChromaKeyTool);
        COwnerCellCtl& cells = *view.GetListCtl();
        const QList<CObjectID> ids = {view.GetImageIdAt(0), view.GetImageIdAt(1)};
        const auto select = [&](std::initializer_list<int> indexes) {
            cells.SetSelection(COwnerCellCtl::CellRef::ByIndex(*indexes.begin()), false);
            for (const int index : indexes)
                cells.SetCellSelected(COwnerCellCtl::CellRef::ByIndex(index), true);
        };
        const auto click = [&](int index, const QPoint& point, unsigned flags) {
            view.OnCellLButtonDown(&cells, index, cells.GetCellRect(index), MK_LBUTTON | flags, point);
        };
        // The tool's state outlives a view: the other back end's run must not leave its
        // operation behind.
        State& state = GetChromaKeyToolState();
        state = State();
        state.sampleMode = State::kClick;
        for (const int index : {0, 1}) {
            select({index});
            click(index, CellPointAtPixel(view, ids[index], cells.GetCellRect(index), 2, 2), 0);
        }
        select({0});
        view.OnCmdMsg(ID_CHROMA_MORE_SPILL, nullptr);
        click(0, CellPointAtPixel(view, ids[0], cells.GetCellRect(0), 2, 2), 0);
        select({1});
        view.OnCmdMsg(ID_CHROMA_PROTECT_AREA, nullptr);
        const QRect cell = cells.GetCellRect(1);
        click(1, CellPointAtPixel(view, ids[1], cell, 20, 20), 0);
        view.OnCellMouseMove(&cells, 1, cell, MK_LBUTTON | MK_CONTROL, CellPointAtPixel(view, ids[1], cell, 60, 40));
        view.OnCellLButtonUp(&cells, 1, cell, 0, CellPointAtPixel(view, ids[1], cell, 60, 40));
        SetApplicationEventSource(nullptr);
    }

    static std::vector<ImageChromaKey> Keys(CTheDocument& job)
    {
        std::vector<ImageChromaKey> keys;
        for (const CObjectID& image : job.GetImages(kGroupImages))
            keys.push_back(job.GetImageChromaKey(image));
        return keys;
    }
};

TEST_F(ChromaKeyBackEnds, StoreTheToolsKeysAndReadThemBackUnchanged)
{
    const DocumentKind kinds[2] = {kJobFileBackEnd, kSqlBackEnd};
    std::vector<ImageChromaKey> stored[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kinds[i] == kSqlBackEnd ? "job database" : "job file");
        std::unique_ptr<CTheDocument> job = MakeEmptyJob(kinds[i], kJobName, kJobKey);
        ASSERT_TRUE(job);
        Key(*job);
        stored[i] = Keys(*job);
        ASSERT_EQ(stored[i].size(), 3u);
        EXPECT_EQ(chromakey::ReadKeyProfile(stored[i][0].profile)->spill, 10);
        EXPECT_EQ(AppendRegionsText(stored[i][1].opaque), " 0 100 200 300 400");
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(stored[i][k].kind, ImageChromaKey::kEngineProfile) << k;
            EXPECT_TRUE(stored[i][k].isOn) << k;
        }
        EXPECT_EQ(stored[i][2], ImageChromaKey());
        const QList<CObjectID> images = job->GetImages(kGroupImages);
        if (kinds[i] == kJobFileBackEnd) {
            ASSERT_TRUE(jobFile->Save());
        }
        ASSERT_TRUE(job->CloseJob());
        if (kinds[i] == kSqlBackEnd) {
            // The columns other installations read, once the closing job has written what it
            // deferred: the packed region text, no garbage areas, and no row at all for the
            // image nobody keyed.
            const std::string opaque = QByteArray::fromStdString(stored[i][1].GetOpaqueText()).toHex().toUpper().toStdString();
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageChromaKeys WHERE ImageID=" + images[1].toStdString()
                            + " AND IsOn=1 AND Method=1 AND Profile IS NOT NULL AND HEX(Opaque)='" + opaque
                            + "' AND Garbage IS NULL"),
                1);
            EXPECT_EQ(Count("SELECT COUNT(*) FROM ImageChromaKeys WHERE ImageID=" + images[2].toStdString()), 0);
        }
        const std::unique_ptr<CTheDocument> reopened = ReopenJob(kinds[i], kJobName, kJobKey);
        ASSERT_TRUE(reopened);
        const std::vector<ImageChromaKey> read = Keys(*reopened);
        ASSERT_EQ(read.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(read[k], stored[i][k]) << k;
            if (read[k].kind != ImageChromaKey::kEngineProfile)
                continue;
            const std::unique_ptr<ChromaKeyEngine> engine = CreateChromaKeyEngine();
            ASSERT_EQ(engine->SetProfile(read[k].profile), S_OK);
            std::string again;
            ASSERT_EQ(engine->GetProfile(&again), S_OK);
            EXPECT_EQ(chromakey::ReadKeyProfile(again), chromakey::ReadKeyProfile(read[k].profile)) << k;
        }
        ASSERT_TRUE(reopened->CloseJob());
    }
    // The job database keeps its thumbnails lossily, so the sampled colours differ a little;
    // what the tool made is the same.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(stored[1][k].opaque, stored[0][k].opaque) << k;
    }
}

} // namespace
} // namespace filecommandtest
