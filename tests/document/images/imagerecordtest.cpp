/*
 * Checks the values an image record is built from, without a document or back end: the defaults of
 * a new record, the independence of its copies, and the rounding and clamping of its crop. Further
 * tests cover the id text derived for an image and the packed and plain forms of key and region
 * texts. The tests share no state and can run in any order.
 */
#include "document/images/chromakey.h"
#include "document/images/imagecropscale.h"
#include "document/images/imagegid.h"
#include "document/images/imagerecord.h"
#include "document/images/keytext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(ImageRecord, ANewRecordHoldsTheDefaults)
{
    const ImageRecord record;
    EXPECT_EQ(record.Number, -1);
    EXPECT_EQ(record.Crop.CropX, 0.0);
    EXPECT_EQ(record.Crop.CropY, 0.0);
    EXPECT_EQ(record.Crop.Scale, 1.0);
    EXPECT_FALSE(record.Crop.HasTrim);
    EXPECT_EQ(record.Crop.TrimX, 1);
    EXPECT_EQ(record.Crop.TrimY, 1);
    for (const MarkPosition& mark : {record.Marks.Head, record.Marks.Feet, record.Marks.Navel}) {
        EXPECT_TRUE(mark.Unset);
        EXPECT_EQ(mark.Value, -1.0);
    }
    EXPECT_EQ(record.Mask.White, 255);
    EXPECT_TRUE(record.NoFaceControls);
    EXPECT_EQ(record.Flags, 0);
    EXPECT_TRUE(record.Created.Empty);
}

// Changes one entry of the copy and adds another, so a map shared between the records would show
// up either as a changed value or as a second entry.
TEST(ImageRecord, ACopysChangedViewsLeaveTheOriginalsAsTheyWere)
{
    ImageRecord original;
    original.Views.insert(CObjectID("v1"), ImageCropScale(0.1, 0.2, 1.5));
    ImageRecord copy = original;
    copy.Views[CObjectID("v1")] = ImageCropScale(0.3, 0.3, 2.0);
    copy.Views.insert(CObjectID("v2"), ImageCropScale());

    ASSERT_EQ(original.Views.size(), 1);
    EXPECT_EQ(original.Views.value(CObjectID("v1")), ImageCropScale(0.1, 0.2, 1.5));
}

// The copy starts with the three bytes already written and appends two of its own, giving 5
// against 3; a shared stream would show 5 in both.
TEST(ImageRecord, ACopyHasStreamsOfItsOwn)
{
    ImageRecord original;
    original.LutStream.Write("abc", 3);
    ImageRecord copy = original;
    copy.LutStream.Write("de", 2);

    EXPECT_EQ(original.LutStream.GetLength(), 3u);
    EXPECT_EQ(copy.LutStream.GetLength(), 5u);
}

struct CropCase {
    const char* name;
    double x, y, scale;
    double expectedX, expectedY, expectedScale;
};

void PrintTo(const CropCase& c, std::ostream* os) { *os << c.name; }

class CropScaleBuilder : public ::testing::TestWithParam<CropCase> {};

// The cases show offsets kept within -1.5 to 1.5 and the scale within 0.15 to 5, with two
// decimals. Building a crop never sets a trim.
TEST_P(CropScaleBuilder, RoundsWithinTheRangesAndClampsBeyondThem)
{
    const CropCase& c = GetParam();
    const ImageCropScale crop(c.x, c.y, c.scale);
    EXPECT_DOUBLE_EQ(crop.CropX, c.expectedX);
    EXPECT_DOUBLE_EQ(crop.CropY, c.expectedY);
    EXPECT_DOUBLE_EQ(crop.Scale, c.expectedScale);
    EXPECT_FALSE(crop.HasTrim);
    EXPECT_EQ(crop.TrimX, 1);
    EXPECT_EQ(crop.TrimY, 1);
}

// Rounding comes before the range check: 0.149 becomes 0.15 and is accepted. Once a value lies
// outside, none is rounded: with -2.0 and 7 clamped to -1.5 and 5, the 0.704 beside them stays
// 0.704 rather than 0.70.
INSTANTIATE_TEST_SUITE_P(
    Crops, CropScaleBuilder,
    ::testing::Values(CropCase{"StoredScaleRoundsIntoTheRange", 0, 0, 0.149, 0, 0, 0.15},
                      CropCase{"SmallOffsetsRoundHalfAwayFromZero", 0.004, -0.006, 1.004, 0, -0.01, 1},
                      CropCase{"AnOffsetBeyondTheRangeIsClamped", 2, 0, 1, 1.5, 0, 1},
                      CropCase{"ClampedValuesStayUnrounded", -2.0, 0.704, 7, -1.5, 0.704, 5},
                      CropCase{"ScaleSevenWithOffsetsIsClamped", -2.0, 0.7, 7, -1.5, 0.7, 5},
                      CropCase{"ATooSmallScaleIsClamped", 0, 0, 0.1, 0, 0, 0.15}),
    [](const ::testing::TestParamInfo<CropCase>& info) { return std::string(info.param.name); });

TEST(ImageCropScale, TheIdentityHasNoOffsetScaleOneAndNoTrim)
{
    EXPECT_TRUE(ImageCropScale().IsIdentity());
    // Offsets and scale are rounded on construction, so 0.004 and 1.004 become 0 and 1, while 0.01
    // survives as a real offset.
    EXPECT_TRUE(ImageCropScale(0.004, 0, 1.004).IsIdentity());
    EXPECT_FALSE(ImageCropScale(0.01, 0, 1).IsIdentity());
    ImageCropScale trimmed;
    trimmed.HasTrim = true;
    EXPECT_FALSE(trimmed.IsIdentity());
}

TEST(ImageGid, AnIdOfTwentyTwoCharactersIsItsOwnGid)
{
    EXPECT_EQ(ImageGidFromId(CObjectID("AbCdEfGhIjKlMnOpQrStUv")), "AbCdEfGhIjKlMnOpQrStUv");
}

// The digest text is 22 characters long as well, the length at which an id is taken as it stands.
TEST(ImageGid, AnyOtherIdGivesTheDigestOfItsBytes)
{
    EXPECT_EQ(ImageGidFromId(CObjectID("123")), "ICy5YqxZB1uWSwcVLSNLcA");
    // The digest of the Windows-1252 bytes "caf\xe9", not of the UTF-8 ones.
    EXPECT_EQ(ImageGidFromId(CObjectID(QStringLiteral("caf\u00e9"))), "lh9Q9igiOdCeSPgSwcpydg");
}

// Decoding has to recognise packed text by itself. The characters alone do not decide it: "plain"
// uses only characters that packed text may contain, and still comes back unchanged.
TEST(KeyText, PackedTextsReadBackAndPlainTextsStayAsTheyAre)
{
    const std::string text = " 0 100 200 300 400";
    const std::string packed = EncodeKeyText(text);
    EXPECT_NE(packed, text);
    EXPECT_EQ(packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_="),
              std::string::npos);
    EXPECT_EQ(DecodeKeyText(packed), text);
    EXPECT_EQ(DecodeKeyText(text), text);
    EXPECT_EQ(DecodeKeyText("plain"), "plain");
    EXPECT_EQ(EncodeKeyText(""), "");
    EXPECT_EQ(DecodeKeyText(""), "");
}

// The blank precedes every number, the first included, so texts can be joined without a separator.
TEST(RegionsText, EachRegionAppendsItsFiveNumbersAfterBlanks)
{
    EXPECT_EQ(AppendRegionsText({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}), " 1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(AppendRegionsText({}), "");
}

} // namespace
