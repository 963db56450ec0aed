// Cut marks are stored byte for byte, refuse damaged records without harm, and cut pages
// into the pieces printing relies on.
#include "document/settings/options.h"
#include "document/templates/cutmarks.h"
#include "foundation/archive/archivememory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The changed flag keeps its default here, which the equality tests don't notice because the
// comparison leaves it out.
CCutMarks Marks(std::int32_t unit, std::vector<CutMark> marks, bool horizontal = true)
{
    CCutMarks record;
    record.m_unit = unit;
    record.m_horizontal = horizontal;
    record.m_marks = std::move(marks);
    return record;
}

// The brace order is position, hard, extra. Cuts fall at 2.5 and 7.5; the mark at 5.0 is extra and
// not hard, so it stays inside a piece as a soft cut. A change here shifts the values expected by
// the layout and rendering tests.
const CCutMarks kInchMarks = Marks(qyvImage::kUnitInches, {{2.5, true, false}, {5.0, false, true}, {7.5, true, false}});

TEST(CutMarksRecordTest, ThreeMarksTakeThirtyEightBytesAndReadBackEqual)
{
    ArchiveMemory archive;
    WriteCutMarks(archive, kInchMarks);
    // A two-byte schema word, one byte for the direction, four for the unit and four for the count
    // make 11; a mark adds nine, an eight-byte position and a flag byte. Three marks give 11 + 27
    // = 38.
    ASSERT_EQ(archive.GetLength(), 2u + 1 + 4 + 4 + 3 * 9);
    const std::uint8_t* bytes = archive.GetBuffer();
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 3);
    EXPECT_EQ(bytes[7], 3);
    EXPECT_EQ(bytes[11 + 8], 0x1);     // first mark: hard
    EXPECT_EQ(bytes[11 + 17], 0x2);    // second mark: extra, not hard
    archive.Seek(0, Archive::Begin);
    CCutMarks read;
    ReadCutMarks(archive, read);
    EXPECT_TRUE(read == kInchMarks);
}

struct DamageCase {
    const char* name;
    std::function<void(ArchiveMemory&)> write;
    bool badSchema;
};

class CutMarksDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(CutMarksDamageTest, IsRefusedAndTheRecordKept)
{
    ArchiveMemory archive;
    GetParam().write(archive);
    archive.Seek(0, Archive::Begin);
    // Starts out filled, so that a reader which stored fields as it went and then threw would be
    // caught by the comparison at the end.
    CCutMarks record = kInchMarks;
    if (GetParam().badSchema)
        EXPECT_THROW(ReadCutMarks(archive, record), Archive::BadSchema);
    else
        EXPECT_THROW(ReadCutMarks(archive, record), Archive::EndOfFile);
    EXPECT_TRUE(record == kInchMarks);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CutMarksDamageTest,
    ::testing::Values(
        DamageCase{"LaterSchema",
                   [](ArchiveMemory& a) {
                       a.WriteWord(0x0200);
                       a.Write8(std::uint8_t(1));
                       a.Write32(std::uint32_t(3));
                       a.Write32(std::uint32_t(0));
                   },
                   true},
        // Eleven bytes that claim four thousand million marks: nothing may be sized by it.
        DamageCase{"CountPastTheBytes",
                   [](ArchiveMemory& a) {
                       a.WriteWord(0x0100);
                       a.Write8(std::uint8_t(1));
                       a.Write32(std::uint32_t(3));
                       // A reader that reserved room for 4294967295 marks would probably fail to
                       // get the memory before it met the end of the archive, and the test would
                       // see another exception than EndOfFile.
                       a.Write32(std::uint32_t(0xFFFFFFFF));
                   },
                   false},
        DamageCase{"MarkCutShort",
                   [](ArchiveMemory& a) {
                       // Two marks take 11 + 18 = 29 bytes; dropping the last leaves the second
                       // mark without its flags after the first was read whole.
                       WriteCutMarks(a, Marks(4, {{10.0, true, false}, {20.0, true, false}}));
                       a.SetSize(a.GetLength() - 1);
                   },
                   false},
        DamageCase{"HeaderCutShort", [](ArchiveMemory& a) { a.WriteWord(0x0100); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// What one segment must look like along the cut direction, in inches. The soft cuts count from the
// piece's own start, not from the page's.
struct Piece {
    float centre;
    float length;
    std::vector<float> softCuts;
};

struct RenderCase {
    const char* name;
    CCutMarks marks;
    float width;
    float height;
    std::vector<Piece> pieces;
};

class CutMarksRenderTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(CutMarksRenderTest, CutsThePageAtItsHardMarks)
{
    const RenderCase& c = GetParam();
    const std::vector<CutSegment> segments = c.marks.Render(qyvImage::kUnitInches, c.width, c.height);
    ASSERT_EQ(segments.size(), c.pieces.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CutSegment& s = segments[i];
        const bool horizontal = c.marks.m_horizontal;
        EXPECT_EQ(s.frame.unit, qyvImage::kUnitInches);
        EXPECT_NEAR(horizontal ? s.frame.x : s.frame.y, c.pieces[i].centre, 1e-5) << i;
        EXPECT_NEAR(horizontal ? s.frame.width : s.frame.height, c.pieces[i].length, 1e-5) << i;
        EXPECT_EQ(horizontal ? s.frame.y : s.frame.x, (horizontal ? c.height : c.width) * 0.5f) << i;
        EXPECT_EQ(horizontal ? s.frame.height : s.frame.width, horizontal ? c.height : c.width) << i;
        EXPECT_EQ(s.axis, horizontal ? CCutMarks::kAxisHorizontal : CCutMarks::kAxisVertical);
        ASSERT_EQ(s.softCuts.size(), c.pieces[i].softCuts.size()) << i;
        for (std::size_t k = 0; k < s.softCuts.size(); ++k)
            EXPECT_NEAR(s.softCuts[k], c.pieces[i].softCuts[k], 1e-5);
    }
}

// A length of 10 cut at 2.5 and 7.5 gives 0 to 2.5, 2.5 to 7.5 and 7.5 to 10, with centres 1.25, 5
// and 8.75. The soft mark at 5 lies 2.5 into the middle piece.
const std::vector<Piece> kThreePieces{{1.25f, 2.5f, {}}, {5.0f, 5.0f, {2.5f}}, {8.75f, 2.5f, {}}};

// 63.5, 127 and 190.5 millimetres are 2.5, 5 and 7.5 inches, so three cases share the same pieces.
// A mark at 0, past the end or equal to the one before makes no empty piece: 0, 4, 4 gives 0 to 4
// and 4 to 10. Marks are taken in list order, so the soft one at 11 ends the cutting before the
// hard one at 5 is reached.
INSTANTIATE_TEST_SUITE_P(
    Pages, CutMarksRenderTest,
    ::testing::Values(
        RenderCase{"Inches", kInchMarks, 10.0f, 8.0f, kThreePieces},
        RenderCase{"Millimetres", Marks(4, {{63.5, true, false}, {127.0, false, false}, {190.5, true, false}}), 10.0f, 8.0f,
                   kThreePieces},
        RenderCase{"VerticalAxis", Marks(3, {{2.5, true, false}, {5.0, false, false}, {7.5, true, false}}, false), 8.0f,
                   10.0f, kThreePieces},
        RenderCase{"NoMarks", Marks(3, {}), 10.0f, 8.0f, {{5.0f, 10.0f, {}}}},
        RenderCase{"HardMarkPastTheEnd", Marks(3, {{12.0, true, false}}), 10.0f, 8.0f, {{5.0f, 10.0f, {}}}},
        RenderCase{"HardMarksAtTheStartAndTwice", Marks(3, {{0.0, true, false}, {4.0, true, false}, {4.0, true, false}}),
                   10.0f, 8.0f, {{2.0f, 4.0f, {}}, {7.0f, 6.0f, {}}}},
        RenderCase{"SoftMarkPastTheEndStopsTheCutting", Marks(3, {{11.0, false, false}, {5.0, true, false}}), 10.0f, 8.0f,
                   {{5.0f, 10.0f, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutMarksTest, EqualityLeavesTheChangedFlagOutAndResetFollowsTheMetricOption)
{
    CCutMarks changed = kInchMarks;
    changed.m_modified = true;
    EXPECT_TRUE(changed == kInchMarks);
    EXPECT_FALSE(Marks(4, kInchMarks.m_marks) == kInchMarks);
    EXPECT_FALSE(Marks(3, kInchMarks.m_marks, false) == kInchMarks);

    // The options are shared beyond this test, so the old value is put back after the loop.
    const bool metric = GetOptions().UseMetricUnits;
    for (const bool useMetric : {false, true}) {
        GetOptions().UseMetricUnits = useMetric;
        changed.Reset();
        EXPECT_TRUE(changed.m_horizontal);
        EXPECT_TRUE(changed.IsEmpty());
        EXPECT_EQ(changed.m_unit, useMetric ? qyvImage::kUnitMillimetres : qyvImage::kUnitInches);
        EXPECT_TRUE(changed.m_modified);
    }
    GetOptions().UseMetricUnits = metric;
}

} // namespace
