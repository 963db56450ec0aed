/*
 * Checks colour spaces of both kinds, the built-in ones chosen by index and those made from a
 * profile. Built-in data is compared with what lcms2 computes from the same chromaticities. From
 * that data come the two things a caller uses: cached handles per intent, and fixed-point records
 * that carry either the numbers or a file name. Equality is tested across the kinds, and the
 * matrix inversion is tested on its own. Spaces from a profile read their file late, so the data
 * folders must stay alive while such a space is in use.
 */
#include "render/colorprofile.h"
#include "render/colorspace.h"
#include "render/matrix3.h"
#include "testprofiles.h"

#include "foundation/errors/myexception.h"
#include "foundation/failureof.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "support/temporarydatafolders.h"
#include "win/win32error.h"

#include <QByteArray>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct SpaceCase {
    const char* name;
    std::int32_t index;
    double gamma;
    std::array<double, 8> xy; // red, green, blue and white chromaticities
};

// The engine's own adaptation: an RGB profile made from the chromaticities keeps its primaries
// adapted to D50 by Bradford.
std::array<double, 9> EngineEndPoints(const SpaceCase& c)
{
    const cmsCIExyY white {c.xy[6], c.xy[7], 1.0};
    const cmsCIExyYTRIPLE primaries {{c.xy[0], c.xy[1], 1.0}, {c.xy[2], c.xy[3], 1.0}, {c.xy[4], c.xy[5], 1.0}};
    cmsToneCurve* curve = cmsBuildGamma(nullptr, c.gamma);
    // All three channels share one curve; the profile copies it, so it is freed only once, right
    // after.
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    std::array<double, 9> points {};
    const cmsTagSignature tags[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (int primary = 0; primary < 3; ++primary) {
        // The pointer belongs to the profile, so the values are copied out before the profile is
        // closed.
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, tags[primary]));
        // Three values per primary in the order X, Y, Z: red fills 0 to 2, green 3 to 5, blue 6 to
        // 8. The end points under test have the same layout.
        points[primary * 3] = xyz->X;
        points[primary * 3 + 1] = xyz->Y;
        points[primary * 3 + 2] = xyz->Z;
    }
    cmsCloseProfile(profile);
    return points;
}

class StandardSpaces : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(StandardSpaces, EndPointsAreTheEnginesBradfordAdaptationToD50)
{
    const SpaceCase& c = GetParam();
    const std::shared_ptr<ColorSpace> space = StandardColorSpace(c.index);
    const ColorSpace::Data& data = space->GetData();
    // Built-in spaces carry the value 3 here, spaces made from a profile 4.
    EXPECT_EQ(data.flags, 3);
    EXPECT_EQ(data.index, c.index);
    const std::array<double, 9> expected = EngineEndPoints(c);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_NEAR(data.endPoints[i], expected[i], 1e-4) << "end point " << i;
    // The expected value goes through the same narrowing to float, because 2.2 has no exact form
    // and the double would not compare equal.
    for (const float gamma : data.gammas)
        EXPECT_EQ(gamma, static_cast<float>(c.gamma));
}

// These are all the valid indexes, 1 to 9. The chromaticities are inputs to the engine's
// calculation only; the space under test gets nothing but the index.
INSTANTIATE_TEST_SUITE_P(Spaces, StandardSpaces,
    ::testing::Values(SpaceCase{"Srgb", 1, 2.2, {0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290}},
        SpaceCase{"AdobeRgb", 2, 2.19921875, {0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 0.3127, 0.3290}},
        SpaceCase{"AppleRgb", 3, 1.8, {0.625, 0.34, 0.28, 0.595, 0.155, 0.07, 0.3127, 0.3290}},
        SpaceCase{"CieRgb", 4, 2.2, {0.735, 0.265, 0.274, 0.717, 0.167, 0.009, 0.3333, 0.3333}},
        SpaceCase{"ColorMatchRgb", 5, 1.8, {0.63, 0.34, 0.295, 0.605, 0.155, 0.077, 0.3457, 0.3585}},
        SpaceCase{"Ntsc", 6, 2.2, {0.67, 0.33, 0.21, 0.71, 0.14, 0.08, 0.3101, 0.3162}},
        SpaceCase{"Ebu", 7, 2.2, {0.64, 0.33, 0.29, 0.60, 0.15, 0.06, 0.3127, 0.3290}},
        SpaceCase{"SmpteC", 8, 2.2, {0.63, 0.34, 0.31, 0.595, 0.155, 0.07, 0.3127, 0.3290}},
        SpaceCase{"WideGamutRgb", 9, 2.2, {0.7347, 0.2653, 0.1152, 0.8264, 0.1566, 0.0177, 0.3457, 0.3585}}),
    [](const auto& info) { return std::string(info.param.name); });

// Anchors the calculation to published numbers, so that a mistake shared with the engine's
// comparison above would still show.
TEST(StandardSpaces, SrgbRedIsTheKnownD50Primary)
{
    const ColorSpace::Data& srgb = StandardColorSpace(1)->GetData();
    EXPECT_NEAR(srgb.endPoints[0], 0.436, 1e-3);
    EXPECT_NEAR(srgb.endPoints[1], 0.222, 1e-3);
    EXPECT_NEAR(srgb.endPoints[2], 0.014, 1e-3);
}

// A space makes one handle for each intent and returns the same one afterwards. Two spaces of one
// index share their data but not their handles.
TEST(ColorSpaceHandles, AreMadeOncePerIntentAndSpaceAndRefuseWhatIsNoIntentOrSpace)
{
    const std::shared_ptr<ColorSpace> space = StandardColorSpace(1);
    const icm::LogicalColorSpace* perceptual = space->GetHColorSpace(0);
    ASSERT_NE(perceptual, nullptr);
    EXPECT_EQ(space->GetHColorSpace(0), perceptual);
    EXPECT_NE(space->GetHColorSpace(1), perceptual);
    EXPECT_EQ(space->GetHColorSpace(1)->GetIntent(), icm::Intent::RelativeColorimetric);
    EXPECT_EQ(perceptual->GetProfile().DataColorSpace(), icm::kRgbData);

    const std::shared_ptr<ColorSpace> again = StandardColorSpace(1);
    EXPECT_EQ(&again->GetData(), &space->GetData()) << "the built-in data is computed once";
    EXPECT_NE(again->GetHColorSpace(0), perceptual);

    // The values just outside the valid ranges, which are 0 to 3 for intents and 1 to 9 for
    // indexes.
    for (const std::int32_t intent : {4, -1})
        EXPECT_EQ(testfailure::FailureOf([&] { space->GetHColorSpace(intent); }), E_INVALIDARG) << intent;
    for (const std::int32_t index : {0, 10})
        EXPECT_EQ(testfailure::FailureOf([&] { StandardColorSpace(index); }), E_INVALIDARG) << index;
}

TEST(ColorSpaceRecords, HoldFixedPointValuesTheIntentsCodeOrTheProfilesName)
{
    const ColorSpace::Data& srgb = StandardColorSpace(1)->GetData();
    // The record's code for each intent, looked up by intent number: 0 gives 4, 1 gives 2, 2 gives
    // 1 and 3 gives 8. The order is not ascending, so the code cannot be computed by a plain shift
    // of the intent.
    const std::array<std::int32_t, 4> codes = {4, 2, 1, 8};
    for (std::int32_t intent = 0; intent < 4; ++intent) {
        const icm::LogColorSpace record = MakeLogColorSpace(srgb, intent);
        EXPECT_EQ(record.intent, codes[static_cast<std::size_t>(intent)]) << intent;
        // The header fields are the same for every intent.
        EXPECT_EQ(record.signature, 0x50534F43u);
        EXPECT_EQ(record.version, 0x400u);
        EXPECT_EQ(record.size, 588u);
        EXPECT_EQ(record.type, 0);
    }
    const icm::LogColorSpace record = MakeLogColorSpace(srgb, 0);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(record.endPoints[i], std::int32_t(std::trunc(double(srgb.endPoints[i]) * 1073741824.0))) << i;
    EXPECT_EQ(record.gammaRed, 144179u); // 2.2 as a float, times 65536, truncated
    EXPECT_EQ(record.gammaBlue, 144179u);
    // An empty name marks a record described by its numbers.
    EXPECT_EQ(record.fileName[0], u'\0');

    TemporaryDataFolders folders;
    ASSERT_TRUE(InstallStandardColorProfile());
    const std::shared_ptr<ColorSpace> profiled = ColorSpaceFromProfile(
        std::make_shared<ColorProfile>(QString::fromLatin1(kStandardColorProfileName)));
    EXPECT_EQ(profiled->GetData().flags, 4);
    const icm::LogColorSpace named = MakeLogColorSpace(profiled->GetData(), 3);
    EXPECT_EQ(QString::fromUtf16(named.fileName.data()), QString::fromLatin1(kStandardColorProfileName));
    // With a file name set, the end points and gammas stay zero; the profile alone describes the
    // space.
    EXPECT_EQ(named.endPoints, (std::array<std::int32_t, 9> {}));
    EXPECT_EQ(named.gammaGreen, 0u);
    EXPECT_EQ(profiled->GetHColorSpace(3)->GetProfile().DataColorSpace(), icm::kRgbData);

    // Default data is neither a built-in space nor a profile, so there is nothing to make a record
    // from.
    EXPECT_EQ(testfailure::FailureOf([] { MakeLogColorSpace(ColorSpace::Data(), 0); }), E_UNEXPECTED);
    // Making the space from a missing file succeeds; the failure appears only when a handle is
    // asked for.
    const std::shared_ptr<ColorSpace> missing
        = ColorSpaceFromProfile(std::make_shared<ColorProfile>(QStringLiteral("missing.icc")));
    EXPECT_EQ(testfailure::FailureOf([&] { missing->GetHColorSpace(0); }), HRESULT_FROM_WIN32(ERROR_PROFILE_NOT_FOUND));
}

// A profile file described by the text, in the fresh colour folders.
std::shared_ptr<ColorProfile> DescribedProfile(const TemporaryDataFolders& folders, const char* description)
{
    // The file takes its name from the description, so two different descriptions in one test do
    // not overwrite each other's file.
    const QByteArray bytes = rendertest::SrgbProfileBytes(
        [&](cmsHPROFILE profile) { rendertest::PutText(profile, cmsSigProfileDescriptionTag, description); });
    return std::make_shared<ColorProfile>(
        folders.Put(QStringLiteral("profiles/%1.icc").arg(QString::fromLatin1(description)), bytes));
}

struct EqualsCase {
    const char* name;
    // A built-in index, or 0 for a profile of the description.
    std::int32_t left;
    // Null when the index is not 0, as it is then not looked at.
    const char* leftDescription;
    std::int32_t right;
    const char* rightDescription;
    bool equal;
};

// The folders are a member and not a local of Make, because a profile's file may first be read
// during the comparison, after Make has returned.
class ColorSpaceEquality : public ::testing::TestWithParam<EqualsCase> {
protected:
    std::shared_ptr<ColorSpace> Make(std::int32_t index, const char* description)
    {
        return index ? StandardColorSpace(index) : ColorSpaceFromProfile(DescribedProfile(folders, description));
    }
    TemporaryDataFolders folders;
};

TEST_P(ColorSpaceEquality, ComparesSpacesOfEitherKind)
{
    const EqualsCase& c = GetParam();
    const std::shared_ptr<ColorSpace> left = Make(c.left, c.leftDescription);
    const std::shared_ptr<ColorSpace> right = Make(c.right, c.rightDescription);
    EXPECT_EQ(left->GetData().Equals(right->GetData()), c.equal);
    // Asked both ways round, since a built-in space and a profile reach the answer from different
    // sides and must agree.
    EXPECT_EQ(right->GetData().Equals(left->GetData()), c.equal);
}

// Two built-in spaces compare by index. Once a profile is involved its description decides,
// ignoring case. The whole description has to match, not just its beginning: "NTSC (1953)" is not
// "NTSC", and "Studio Proof 2" is not "Studio Proof". sRGB is known by both a short and a long
// description.
INSTANTIATE_TEST_SUITE_P(Pairs, ColorSpaceEquality,
    ::testing::Values(EqualsCase{"SameIndex", 3, nullptr, 3, nullptr, true},
        EqualsCase{"OtherIndex", 1, nullptr, 7, nullptr, false},
        EqualsCase{"SrgbDescriptionInCapitals", 1, nullptr, 0, "SRGB IEC61966-2.1", true},
        EqualsCase{"ShortSrgbDescription", 0, "srgb", 1, nullptr, true},
        EqualsCase{"NtscOf1953IsNotTheNtscMatch", 6, nullptr, 0, "NTSC (1953)", false},
        EqualsCase{"Ntsc", 6, nullptr, 0, "NTSC", true},
        EqualsCase{"AnotherSpacesDescription", 2, nullptr, 0, "sRGB IEC61966-2.1", false},
        EqualsCase{"ProfilesOfOneDescription", 0, "Studio Proof", 0, "studio proof", true},
        EqualsCase{"ProfilesOfTwoDescriptions", 0, "Studio Proof", 0, "Studio Proof 2", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix3, InvertsWithPivotingAndRefusesASingularMatrix)
{
    // A zero in the first place, so that the pivot must move.
    const Matrix3 m = {{{0.0, 2.0, 1.0}, {1.0, 0.5, 3.0}, {4.0, 1.0, 0.0}}};
    // A matrix times its inverse must give the identity, which checks all nine values without
    // listing the expected inverse.
    const Matrix3 product = Multiply(m, Inverse(m));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(product[r][c], r == c ? 1.0 : 0.0, 1e-12) << r << "," << c;
    }
    // The second row is twice the first, so elimination leaves a row of exact zeros and no pivot
    // can be found.
    const Matrix3 singular = {{{1.0, 2.0, 3.0}, {2.0, 4.0, 6.0}, {0.0, 1.0, 1.0}}};
    try {
        Inverse(singular);
        ADD_FAILURE() << "a singular matrix was inverted";
    } catch (const std::invalid_argument& e) {
        // The message is compared letter by letter, so its spelling must stay in step with the one
        // thrown.
        EXPECT_STREQ(e.what(), "matrix is not invertable!");
    }
}

} // namespace
