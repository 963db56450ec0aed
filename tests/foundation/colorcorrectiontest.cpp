/*
 * Tests a colour correction kept as six whole-number steps and its conversions to other forms.
 * Steps are written to an archive as float factors and read back, shown and set as doubles, and
 * turned into a lookup table of four curves. Hand-built records check the two stored versions and
 * the refusal of damaged ones. Throughout, a read or Set that fails must leave the object as it
 * was, while factors set from outside are clamped to the editing limits.
 */
#include "foundation/graphics/colorcorrection.h"

#include "archivebytes.h"
#include "foundation/archive/archive.h"
#include "oleauto/safearray.h"
#include "oleauto/variantvalue.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <ostream>

#include <gtest/gtest.h>

namespace {

using testbytes::Bytes;

CColorCorrection Steps(int red, int green, int blue, int intensity, int contrast, int saturation = 0)
{
    CColorCorrection correction;
    correction.Red = red;
    correction.Green = green;
    correction.Blue = blue;
    correction.Intensity = intensity;
    correction.Contrast = contrast;
    correction.Saturation = saturation;
    return correction;
}

Bytes Stored(const CColorCorrection& correction)
{
    ArchiveMemory archive;
    correction.Write(archive);
    return testbytes::Contents(archive);
}

Bytes Floats(std::uint16_t schema, std::initializer_list<float> factors)
{
    // Builds the expected record by hand: the version with its low byte first, then four raw bytes
    // per factor. 0x0100 with five factors gives 22 bytes.
    Bytes bytes{static_cast<std::uint8_t>(schema), static_cast<std::uint8_t>(schema >> 8)};
    for (const float factor : factors) {
        std::uint8_t raw[4];
        std::memcpy(raw, &factor, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

TEST(ColorCorrection, WritesTheFactorsAndSaturationOnlyWhenItIsSet)
{
    EXPECT_EQ(Stored(CColorCorrection()), Floats(0x0100, {1, 1, 1, 1, 0}));
    // Step 40 is stored as 1 + 40/20 = 3 and step 20 as 2, but -40 as 0.5. Contrast and saturation
    // are divided by 50, so -10 becomes -0.2.
    EXPECT_EQ(Stored(Steps(40, -40, 0, 20, -10)), Floats(0x0100, {3, 0.5f, 1, 2, -0.2f}));
    // A saturation other than zero adds a sixth factor and raises the version to 0x0200.
    EXPECT_EQ(Stored(Steps(0, 0, 0, 0, 0, -10)), Floats(0x0200, {1, 1, 1, 1, 0, -0.2f}));
}

TEST(ColorCorrection, ReadsTheStepsBack)
{
    // A float can't hold a factor such as 1.35, for step 7, exactly, so reading must come back to
    // the same whole step in spite of rounding.
    for (const CColorCorrection& written : {Steps(40, -40, 7, -13, 20, -10), Steps(-1, 1, 0, 39, -20, 40)}) {
        testbytes::Blob blob(Stored(written));
        CColorCorrection read;
        read.Read(blob.archive);
        EXPECT_EQ(read, written);
    }
}

TEST(ColorCorrection, ReadsAFirstVersionRecordAsNeutralSaturation)
{
    testbytes::Blob blob(Floats(0x0100, {1, 1, 1, 1, 0}));
    // Starts at 25, so reading has to reset the saturation that the record lacks, not leave the
    // old value.
    CColorCorrection read = Steps(0, 0, 0, 0, 0, 25);
    read.Read(blob.archive);
    EXPECT_EQ(read.Saturation, 0);
}

TEST(ColorCorrection, RefusesUnknownVersionsAndShortRecordsUnchanged)
{
    CColorCorrection read = Steps(1, 2, 3, 4, 5, 6);
    testbytes::Blob third(Floats(0x0300, {1, 1, 1, 1, 0, 0}));
    EXPECT_THROW(read.Read(third.archive), Archive::BadSchema);
    // Declares the second version but holds five factors, so the archive ends while the sixth is
    // read. The steps must stay unchanged although five were readable.
    testbytes::Blob shortRecord(Floats(0x0200, {1, 1, 1, 1, 0}));
    EXPECT_THROW(read.Read(shortRecord.archive), Archive::EndOfFile);
    EXPECT_EQ(read, Steps(1, 2, 3, 4, 5, 6));
}

// A factor past any step is no correction: the record is damaged, however far past the
// editing limits its other steps may lie. Factors from outside saturate at the limits instead.
struct OutOfRangeFactor {
    const char* name;
    float factor;
};

class ColorCorrectionFactor : public ::testing::TestWithParam<OutOfRangeFactor> {};

TEST_P(ColorCorrectionFactor, IsADamagedRecordWhenStoredAndALimitWhenSet)
{
    const float factor = GetParam().factor;
    // Puts the bad factor in each of the six places in turn, with neutral values elsewhere, so no
    // place can go unchecked.
    for (std::size_t at = 0; at < 6; ++at) {
        std::array<float, 6> factors{1, 1, 1, 1, 0, 0};
        factors[at] = factor;
        testbytes::Blob blob(Floats(0x0200, {factors[0], factors[1], factors[2], factors[3], factors[4], factors[5]}));
        CColorCorrection read = Steps(1, 2, 3, 4, 5, 6);
        EXPECT_THROW(read.Read(blob.archive), Archive::Exception) << "factor " << at;
        EXPECT_EQ(read, Steps(1, 2, 3, 4, 5, 6)) << "factor " << at;
    }
    CColorCorrection set;
    set.SetValues(factor, factor, factor);
    const bool none = std::isnan(factor);
    const bool high = !none && factor > 0;
    // Not-a-number gives step 0, and the rest go to the nearer limit. The limits differ: 40 and
    // -40 for intensity, 20 and -20 for contrast, 40 and -20 for saturation.
    EXPECT_EQ(set, Steps(0, 0, 0, none ? 0 : (high ? 40 : -40), none ? 0 : (high ? 20 : -20), none ? 0 : (high ? 40 : -20)));
}

// 3e38 is a finite float, but multiplied by 20 or 50 it is far beyond any int, so it must be
// caught before it becomes a step.
INSTANTIATE_TEST_SUITE_P(, ColorCorrectionFactor,
                         ::testing::Values(OutOfRangeFactor{"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                                           OutOfRangeFactor{"Infinite", std::numeric_limits<float>::infinity()},
                                           OutOfRangeFactor{"MinusInfinite", -std::numeric_limits<float>::infinity()},
                                           OutOfRangeFactor{"Huge", 3e38f},
                                           OutOfRangeFactor{"HugeNegative", -3e38f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorCorrection, ReadsFactorsFarPastTheEditingLimits)
{
    testbytes::Blob blob(Floats(0x0200, {1e6f, 1, 1, 1, -1e6f, 0}));
    CColorCorrection read;
    read.Read(blob.archive);
    // (1000000 - 1) * 20 = 19999980 and -1000000 * 50 = -50000000. Both fit an int, so the record
    // is accepted, although editing stops at 40 and -20.
    EXPECT_EQ(read, Steps(19999980, 0, 0, 0, -50000000, 0));
}

TEST(ColorCorrection, ShowsAndSetsFactors)
{
    double red, green, blue, intensity, contrast, saturation;
    Steps(40, 0, 0, -40, 20, 40).GetValues(&red, &green, &blue, &intensity, &contrast, &saturation);
    // The colour factors shown are balanced against each other: red at 40 shows 2, not the stored
    // 3, and pulls green and blue down to 0.875.
    EXPECT_DOUBLE_EQ(red, 2);
    EXPECT_DOUBLE_EQ(green, 0.875);
    EXPECT_DOUBLE_EQ(blue, 0.875);
    EXPECT_DOUBLE_EQ(intensity, 0.5);
    EXPECT_DOUBLE_EQ(contrast, 0.4);
    EXPECT_DOUBLE_EQ(saturation, 0.8);

    CColorCorrection set = Steps(5, 5, 5, 0, 0);
    set.SetValues(5, 0.1, -1);
    // Setting factors returns the three colour steps to 0. Intensity 5 would be step 80 and is cut
    // to 40, 0.1 * 50 gives contrast 5, and saturation -50 is cut to -20.
    EXPECT_EQ(set, Steps(0, 0, 0, 40, 5, -20));
    set.SetValues(0.5, -1, 0.3);
    EXPECT_EQ(set, Steps(0, 0, 0, -40, -20, 15));
    EXPECT_DOUBLE_EQ(set.GetSaturation(), 0.3);
}

struct LutCase {
    const char* name;
    CColorCorrection steps;
    int level;
    // The common, red, green and blue curves at the level.
    std::array<int, 4> curves;
};

void PrintTo(const LutCase& c, std::ostream* out)
{
    *out << c.name;
}

class ColorCorrectionLut : public ::testing::TestWithParam<LutCase> {};

TEST_P(ColorCorrectionLut, MapsTheLevel)
{
    const LutCase& c = GetParam();
    oleauto::Variant lut;
    c.steps.MakeLut(lut.ptr());
    ASSERT_EQ(lut.vt(), VT_ARRAY | VT_UI1);
    SAFEARRAY* array = lut.get().parray;
    // The first dimension is the level, 0 to 255, and the second the curve, 0 to 3. A SAFEARRAY
    // varies its first dimension fastest, so each curve is one run of 256 bytes: level 64 of curve
    // 2 is byte 576.
    ASSERT_EQ(SafeArrayGetDim(array), 2u);
    std::int32_t upper = 0;
    SafeArrayGetUBound(array, 1, &upper);
    EXPECT_EQ(upper, 255);
    SafeArrayGetUBound(array, 2, &upper);
    EXPECT_EQ(upper, 3);
    const auto* bytes = static_cast<const std::uint8_t*>(array->pvData);
    for (int curve = 0; curve < 4; ++curve)
        EXPECT_EQ(bytes[curve * 256 + c.level], c.curves[curve]) << "curve " << curve;
}

// Colour steps bend their own curves and leave the common one straight; intensity and contrast act
// on the common curve alone. Red at factor 2 maps 64 to 255 * (64/255)^(1/2), about 128. Contrast
// 20 cuts 51 levels off both ends and stretches the rest, so 52 becomes 255/153, about 2; contrast
// -20 squeezes the range into 51 to 204. With both set, contrast comes first: 51 drops to about
// 43, which intensity 1.5 lifts to 78.
INSTANTIATE_TEST_SUITE_P(
    Curves, ColorCorrectionLut,
    ::testing::Values(LutCase{"Neutral_0", Steps(0, 0, 0, 0, 0), 0, {0, 0, 0, 0}},
                      LutCase{"Neutral_128", Steps(0, 0, 0, 0, 0), 128, {128, 128, 128, 128}},
                      LutCase{"Neutral_255", Steps(0, 0, 0, 0, 0), 255, {255, 255, 255, 255}},
                      LutCase{"Red40_1", Steps(40, 0, 0, 0, 0), 1, {1, 16, 0, 0}},
                      LutCase{"Red40_64", Steps(40, 0, 0, 0, 0), 64, {64, 128, 53, 53}},
                      LutCase{"Red40_128", Steps(40, 0, 0, 0, 0), 128, {128, 181, 116, 116}},
                      LutCase{"Mixed_51", Steps(0, 20, -40, 0, 0), 51, {51, 70, 114, 25}},
                      LutCase{"Mixed_204", Steps(0, 20, -40, 0, 0), 204, {204, 213, 228, 184}},
                      LutCase{"Darker_64", Steps(0, 0, 0, -40, 0), 64, {16, 64, 64, 64}},
                      LutCase{"MoreContrast_51", Steps(0, 0, 0, 0, 20), 51, {0, 51, 51, 51}},
                      LutCase{"MoreContrast_52", Steps(0, 0, 0, 0, 20), 52, {2, 52, 52, 52}},
                      LutCase{"MoreContrast_204", Steps(0, 0, 0, 0, 20), 204, {255, 204, 204, 204}},
                      LutCase{"LessContrast_0", Steps(0, 0, 0, 0, -20), 0, {51, 0, 0, 0}},
                      LutCase{"LessContrast_64", Steps(0, 0, 0, 0, -20), 64, {89, 64, 64, 64}},
                      LutCase{"LessContrast_255", Steps(0, 0, 0, 0, -20), 255, {204, 255, 255, 255}},
                      LutCase{"BrighterContrast_51", Steps(0, 0, 0, 10, 5), 51, {78, 51, 51, 51}},
                      LutCase{"BrighterContrast_128", Steps(0, 0, 0, 10, 5), 128, {161, 128, 128, 128}}),
    [](const ::testing::TestParamInfo<LutCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct RangeCase {
    const char* name;
    std::int32_t steps[6]; // red, green, blue, intensity, contrast, saturation
    bool stored;
};

class ColorCorrectionSet : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ColorCorrectionSet, StoresAllSixOnlyWhenEachIsInRange)
{
    const auto& s = GetParam().steps;
    CColorCorrection correction;
    // A step that isn't neutral, so a refused Set that cleared the object would be noticed as
    // well.
    correction.Red = 7;
    const CColorCorrection before = correction;
    EXPECT_EQ(correction.Set(s[0], s[1], s[2], s[3], s[4], s[5]), GetParam().stored);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    if (GetParam().stored)
        EXPECT_EQ(correction, (CColorCorrection{s[0], s[1], s[2], s[3], s[4], s[5]}));
    else
        EXPECT_EQ(correction, before);
}

// The rows sit on the limits or one step past them. Saturation is lopsided, -20 to 40, while
// contrast ends at 20 on both sides, so the limits of one can't serve for the other.
INSTANTIATE_TEST_SUITE_P(, ColorCorrectionSet,
                         ::testing::Values(RangeCase{"SaturationAboveForty", {0, 0, 0, 0, 0, 41}, false},
                                           RangeCase{"LowestContrastAndSaturation", {0, 0, 0, 0, -20, -20}, true},
                                           RangeCase{"SaturationBelowMinusTwenty", {0, 0, 0, 0, 0, -21}, false},
                                           RangeCase{"ContrastAboveTwenty", {0, 0, 0, 0, 21, 0}, false},
                                           RangeCase{"BalanceAtItsLimits", {-40, 40, -40, 40, 20, 40}, true},
                                           RangeCase{"BlueBeyondForty", {0, 0, 41, 0, 0, 0}, false},
                                           RangeCase{"IntensityBelowMinusForty", {0, 0, 0, -41, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
