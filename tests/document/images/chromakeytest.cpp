/*
 * Pins down the stored form of an image's chroma key, the rules by which two keys are equal, and
 * the text form of its area lists. Keys pass through in-memory archives: some tests compare the
 * written bytes with literals, others feed handmade bytes to the reader or make the full round
 * trip. The last test covers the shared defaults for new images, whose state outlives a single
 * test.
 */
#include "document/images/chromakey.h"
#include "document/images/keytext.h"
#include "document/images/newimagedefaults.h"
#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;

Bytes Written(const ImageChromaKey& key)
{
    return testbytes::WrittenBy([&](Archive& archive) { WriteImageChromaKey(archive, key); });
}

// The key passed in is what the reader starts from, so a test can see which fields reading leaves
// alone.
ImageChromaKey ReadBack(const Bytes& bytes, ImageChromaKey key = {})
{
    Blob blob(bytes);
    ReadImageChromaKey(blob.archive, key);
    return key;
}

TEST(ImageChromaKeyRecord, TheDefaultIsTheTwentyOneBytesOfTheBuiltInKey)
{
    // Compared with literal bytes, because a round trip would still succeed if writer and reader
    // changed together.
    EXPECT_EQ(Written(ImageChromaKey()), (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00,
                                                0x03, 0x00, 0xCD, 0xCC, 0x4C, 0x3D, 0xCD, 0xCC, 0x4C, 0x3E}));
}

TEST(ImageChromaKeyRecord, TheEngineWithoutProfileOrAreasIsFourBytes)
{
    ImageChromaKey key;
    key.kind = ImageChromaKey::kEngineProfile;
    // Four bytes against the 21 of the built-in key: the built-in parameters are not written for
    // this kind.
    EXPECT_EQ(Written(key), (Bytes{0x00, 0x02, 0x00, 0x00}));
}

TEST(ImageChromaKeyRecord, AreasAreStoredWithTheProfileAndReadBackAsTheEngine)
{
    ImageChromaKey key;
    key.isOn = true;
    key.profile = "green screen";
    key.opaque = {{0, 100, 200, 300, 400}};
    key.garbage = {{1, 1, 2, 3, 4}, {0, 5, 6, 7, 8}};
    const Bytes bytes = Written(key);
    ASSERT_GE(bytes.size(), 2u);
    // With areas the second byte is 3, without them it was 2 in the test above; both read back as
    // kEngineProfile.
    EXPECT_EQ(bytes[1], 0x03);

    ImageChromaKey reader;
    // A marker value: the record of an engine key carries no angle, so reading must leave it
    // standing.
    reader.angleA = 77;
    const ImageChromaKey read = ReadBack(bytes, reader);
    EXPECT_EQ(read.kind, ImageChromaKey::kEngineProfile);
    EXPECT_TRUE(read.isOn);
    EXPECT_EQ(read.profile, key.profile);
    EXPECT_EQ(read.opaque, key.opaque);
    EXPECT_EQ(read.garbage, key.garbage);
    EXPECT_EQ(read.angleA, 77); // the built-in fields are the reader's own
}

TEST(ImageChromaKeyRecord, TheBuiltInKeyReadsBackWhole)
{
    ImageChromaKey key;
    key.isOn = true;
    key.keyColor = 2;
    key.keyHueOffset = -15;
    key.angleA = 20;
    key.angleB = 5;
    key.thresholdA = 0.1f;
    key.thresholdB = 0.3f;
    // The thresholds are compared exactly, so 0.1f and 0.3f must be stored without rounding.
    EXPECT_EQ(ReadBack(Written(key)), key);
}

TEST(ImageChromaKeyRecord, OnlyTheVersionByteOfTheSchemaCounts)
{
    // The first byte takes the values 0x01, 0xFF and 0xA5 without effect; the second decides.
    // There 1 to 3 are accepted, 0 and 4 are refused as BadSchema. A known version whose data
    // stops early throws EndOfFile instead of giving half a key.
    EXPECT_EQ(ReadBack(Bytes{0x01, 0x01, 0x01, 0, 0, 0, 0, 0, 0, 10, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}).kind,
              ImageChromaKey::kBuiltInKey);
    EXPECT_EQ(ReadBack(Bytes{0xFF, 0x02, 0x01, 0x00}).kind, ImageChromaKey::kEngineProfile);
    EXPECT_EQ(ReadBack(Bytes{0xA5, 0x03, 0x00, 0x00, 0x00, 0x00}).kind, ImageChromaKey::kEngineProfile);
    EXPECT_THROW(ReadBack(Bytes{0x00, 0x00, 0x00}), Archive::BadSchema);
    EXPECT_THROW(ReadBack(Bytes{0x00, 0x04, 0x00}), Archive::BadSchema);
    EXPECT_THROW(ReadBack(Bytes{0x00, 0x01, 0x00, 0x01}), Archive::EndOfFile);
}

// The change is made to one of two equal keys; equal says whether they must still match
// afterwards.
struct EqualityCase {
    const char* name;
    std::uint32_t kind;
    std::function<void(ImageChromaKey&)> change;
    bool equal;
};

void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class ImageChromaKeyEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(ImageChromaKeyEquality, ComparesWhatTheKindUses)
{
    const EqualityCase& c = GetParam();
    ImageChromaKey first;
    // Set before copying, so both keys share the kind and differ by the change alone.
    first.kind = c.kind;
    ImageChromaKey second = first;
    c.change(second);
    EXPECT_EQ(first == second, c.equal);
}

// The two cases that stay equal change a field that their kind does not use. Areas count even for
// kind 0, and kind 3, which is neither of the two named kinds, is compared by its parameters like
// the built-in key.
INSTANTIATE_TEST_SUITE_P(
    Changes, ImageChromaKeyEquality,
    ::testing::Values(
        EqualityCase{"OnFlag", 0, [](ImageChromaKey& k) { k.isOn = true; }, false},
        EqualityCase{"Kind", 0, [](ImageChromaKey& k) { k.kind = 1; }, false},
        EqualityCase{"OpaqueAreas", 1, [](ImageChromaKey& k) { k.opaque = {{0, 1, 2, 3, 4}}; }, false},
        EqualityCase{"GarbageAreas", 0, [](ImageChromaKey& k) { k.garbage = {{1, 1, 2, 3, 4}}; }, false},
        EqualityCase{"EngineProfile", 1, [](ImageChromaKey& k) { k.profile = "x"; }, false},
        EqualityCase{"EngineIgnoresBuiltInParameters", 1, [](ImageChromaKey& k) { k.thresholdA = 0.5f; }, true},
        EqualityCase{"BuiltInIgnoresProfile", 0, [](ImageChromaKey& k) { k.profile = "x"; }, true},
        EqualityCase{"BuiltInKeyColor", 0, [](ImageChromaKey& k) { k.keyColor = 1; }, false},
        EqualityCase{"BuiltInHueOffset", 0, [](ImageChromaKey& k) { k.keyHueOffset = 1; }, false},
        EqualityCase{"BuiltInAngleA", 0, [](ImageChromaKey& k) { k.angleA = 11; }, false},
        EqualityCase{"BuiltInAngleB", 0, [](ImageChromaKey& k) { k.angleB = 4; }, false},
        EqualityCase{"BuiltInThresholdB", 0, [](ImageChromaKey& k) { k.thresholdB = 0.5f; }, false},
        EqualityCase{"OtherKindComparesParameters", 3, [](ImageChromaKey& k) { k.angleA = 1; }, false}),
    [](const ::testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.name); });

struct RegionsCase {
    const char* name;
    const char* text;
    ChromaKeyRegions expected;
};

void PrintTo(const RegionsCase& c, std::ostream* os) { *os << c.name; }

class ChromaKeyRegionsText : public ::testing::TestWithParam<RegionsCase> {};

TEST_P(ChromaKeyRegionsText, ReadsWholeGroupsUntilOneEndsTheList)
{
    const RegionsCase& c = GetParam();
    ArchiveMemory archive;
    archive.WriteString(std::string(c.text));
    // Writing leaves the position at the end, so the archive is rewound before reading.
    archive.Seek(0, Archive::Begin);
    // A leftover region that must be gone afterwards: reading replaces the list and does not add
    // to it, even if no region is found.
    ChromaKeyRegions regions{{0, 9, 9, 9, 9}};
    ReadChromaKeyRegions(archive, regions);
    EXPECT_EQ(regions, c.expected);
}

// A group is five numbers, the shape first, which must be 0 or 1. In the shape-two case the first
// group is kept, the 2 ends the list, and the valid group 0 5 5 6 6 behind it is never reached. A
// word without digits still takes up a place: 0 x 1 2 3 gives 0, 0, 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChromaKeyRegionsText,
    ::testing::Values(
        RegionsCase{"EllipseThenRectangle", " 1 10 20 300 400 0 5 5 50 50",
                    {{1, 10, 20, 300, 400}, {0, 5, 5, 50, 50}}},
        RegionsCase{"TabsAndLineBreaksSeparateLikeBlanks", "\t1\r\n10 20 300 400", {{1, 10, 20, 300, 400}}},
        RegionsCase{"FourNumbersAreNoRegion", " 1 2 3 4", {}},
        RegionsCase{"ShapeTwoEndsTheList", " 0 1 1 2 2 2 3 3 4 4 0 5 5 6 6", {{0, 1, 1, 2, 2}}},
        RegionsCase{"ANegativeShapeEndsTheList", " -1 1 1 2 2", {}},
        RegionsCase{"TextWithoutDigitsCountsAsZero", " 0 x 1 2 3", {{0, 0, 1, 2, 3}}},
        RegionsCase{"AnEmptyTextIsNoRegion", "", {}}),
    [](const ::testing::TestParamInfo<RegionsCase>& info) { return std::string(info.param.name); });

TEST(ChromaKeyRegionsText, ARectangleIsWrittenAsEighteenCharacters)
{
    ArchiveMemory archive;
    WriteChromaKeyRegions(archive, {{0, 100, 200, 300, 400}});
    archive.Seek(0, Archive::Begin);
    std::string text;
    archive.ReadString(text);
    // Each number has a blank before it, the first one too: 2 + 4 × 4 = 18 characters.
    EXPECT_EQ(text, " 0 100 200 300 400");
}

TEST(ImageChromaKey, TheColumnTextsAreThePackedRegionTexts)
{
    ImageChromaKey key;
    key.opaque = {{0, 100, 200, 300, 400}};
    // The column does not hold the plain text; DecodeKeyText must give back just what
    // WriteChromaKeyRegions writes for the same area.
    EXPECT_NE(key.GetOpaqueText(), " 0 100 200 300 400");
    EXPECT_EQ(DecodeKeyText(key.GetOpaqueText()), " 0 100 200 300 400");
    EXPECT_EQ(key.GetGarbageText(), "");
}

TEST(NewImageDefaults, OneInstanceKeepsItsChangesForTheRun)
{
    NewImageDefaults& defaults = GetNewImageDefaults();
    EXPECT_EQ(&defaults, &GetNewImageDefaults());
    // Holds only while no earlier test in the same process has left a change in the shared
    // instance.
    EXPECT_TRUE(defaults.cropScale.IsIdentity());
    EXPECT_EQ(defaults.chromaKey, ImageChromaKey());
    defaults.colorCorrection.Red = 5;
    EXPECT_EQ(GetNewImageDefaults().colorCorrection.Red, 5);
    // Undone by hand, because the instance lives on and later tests would otherwise find Red at 5.
    defaults.colorCorrection = CColorCorrection();
}

} // namespace
