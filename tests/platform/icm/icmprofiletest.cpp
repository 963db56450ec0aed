/*
 * Checks ICC profiles made from calibrated RGB values, from files and from raw bytes, then the
 * folder listing and the pixel transforms built on them. SrgbEndPoints supplies sRGB's primaries
 * with a gamma of the caller's choice. ToXyz hands a profile's bytes straight to Little CMS, so
 * the colours are measured without the transform class under test. Files are written to temporary
 * folders that go away with each test.
 */
#include "icm/profile.h"
#include "icm/transform.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

// The D50-adapted end points of sRGB, from the engine's own sRGB profile.
icm::CalibratedRgb SrgbEndPoints(double gamma)
{
    icm::CalibratedRgb space;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    const cmsTagSignature tags[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (int channel = 0; channel < 3; ++channel) {
        // The tag belongs to the open profile; its three values are copied into the result before
        // cmsCloseProfile frees it.
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb, tags[channel]));
        space.endPoints[channel * 3] = xyz->X;
        space.endPoints[channel * 3 + 1] = xyz->Y;
        space.endPoints[channel * 3 + 2] = xyz->Z;
        space.gammas[channel] = gamma;
    }
    cmsCloseProfile(srgb);
    return space;
}

// Where the engine, reading the profile's bytes on its own, takes an RGB colour in XYZ.
std::array<double, 3> ToXyz(const icm::Profile& profile, std::array<double, 3> rgb)
{
    const QByteArray bytes = profile.Bytes();
    cmsHPROFILE source = cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    // Colours run from 0 to 1 and expected XYZ values are never negative, so a result left at -1
    // makes the caller's comparison fail when no transform could be made.
    std::array<double, 3> result {-1, -1, -1};
    if (transform) {
        cmsDoTransform(transform, rgb.data(), result.data(), 1);
        cmsDeleteTransform(transform);
    }
    cmsCloseProfile(xyz);
    if (source)
        cmsCloseProfile(source);
    return result;
}

struct PrimaryCase {
    const char* name;
    std::array<double, 3> rgb;
    int endPoint; // the end point the colour lands on; -1 for mid grey
};

class CalibratedRgbProfiles : public ::testing::TestWithParam<PrimaryCase> {};

// The end points are taken as D50 XYZ as they stand: each primary lands on its own, and the
// tone curves bend the grey by the gamma given.
TEST_P(CalibratedRgbProfiles, PrimariesLandOnTheirEndPoints)
{
    const icm::CalibratedRgb space = SrgbEndPoints(2.2);
    const std::unique_ptr<icm::Profile> profile = icm::Profile::FromCalibratedRgb(space);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->DataColorSpace(), icm::kRgbData);
    EXPECT_EQ(profile->DeviceClass(), icm::kDisplayClass);
    const std::array<double, 3> xyz = ToXyz(*profile, GetParam().rgb);
    for (int axis = 0; axis < 3; ++axis) {
        // A primary must land on its own end point. Mid grey is white scaled by 0.5 to the power
        // 2.2, about 0.2176; with D50 white at about (0.9642, 1, 0.8249) that gives roughly
        // (0.2098, 0.2176, 0.1795). The (axis == n) factors leave just the term of the axis being
        // checked.
        double expected = 0;
        if (GetParam().endPoint >= 0)
            expected = space.endPoints[GetParam().endPoint * 3 + axis];
        else
            expected = std::pow(0.5, 2.2) * cmsD50_XYZ()->X * (axis == 0) + std::pow(0.5, 2.2) * (axis == 1)
                + std::pow(0.5, 2.2) * cmsD50_XYZ()->Z * (axis == 2);
        EXPECT_NEAR(xyz[axis], expected, 2e-3) << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, CalibratedRgbProfiles,
    ::testing::Values(PrimaryCase{"Red", {1, 0, 0}, 0}, PrimaryCase{"Green", {0, 1, 0}, 1},
        PrimaryCase{"Blue", {0, 0, 1}, 2}, PrimaryCase{"MidGrey", {0.5, 0.5, 0.5}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalibratedRgbProfile, SingularEndPointsMakeNone)
{
    icm::CalibratedRgb space = SrgbEndPoints(1.0);
    // Blue becomes the sum of red and green, so the three end points lie in one plane and their
    // matrix has no inverse. Such a space cannot be made into a profile, and the answer is null.
    for (int axis = 0; axis < 3; ++axis)
        space.endPoints[6 + axis] = space.endPoints[axis] + space.endPoints[3 + axis];
    EXPECT_EQ(icm::Profile::FromCalibratedRgb(space), nullptr);
}

TEST(Profile, TheStandardSrgbRoundTripsThroughAFileAndBadBytesMakeNone)
{
    QTemporaryDir folder;
    const std::unique_ptr<icm::Profile> srgb = icm::Profile::StandardSrgb();
    ASSERT_NE(srgb, nullptr);
    const QString path = folder.filePath(QStringLiteral("s.icm"));
    ASSERT_TRUE(srgb->Save(path));
    const std::unique_ptr<icm::Profile> read = icm::Profile::FromFile(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DataColorSpace(), icm::kRgbData);
    // The file must hold the same bytes as the profile in memory, not just an equivalent profile.
    EXPECT_EQ(read->Bytes(), srgb->Bytes());
    // 200 bytes are more than the 128 of an ICC header, so it is the content that gets refused
    // here and not a short length.
    EXPECT_EQ(icm::Profile::FromBytes(QByteArray(200, 'x')), nullptr);
    EXPECT_EQ(icm::Profile::FromFile(folder.filePath(QStringLiteral("missing.icm"))), nullptr);
    // Save does not create missing folders; it reports false.
    EXPECT_FALSE(srgb->Save(folder.filePath(QStringLiteral("no/such/folder/s.icm"))));
}

TEST(ListProfiles, KeepsTheFoldersOrderAndTheAskedDataColourSpace)
{
    QTemporaryDir first;
    QTemporaryDir second;
    // The names run against the folder order: sorted over both folders, a-rgb would come first,
    // but it lies in the second folder and must be listed last. Both extensions, icc and icm, are
    // used.
    icm::Profile::StandardSrgb()->Save(QDir(second.path()).filePath(QStringLiteral("a-rgb.icc")));
    icm::Profile::StandardSrgb()->Save(QDir(first.path()).filePath(QStringLiteral("z-rgb.icm")));
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE gray = cmsCreateGrayProfile(cmsD50_xyY(), curve);
    // Little CMS takes the path as a narrow string, hence the encoding by QFile::encodeName.
    cmsSaveProfileToFile(gray, QFile::encodeName(QDir(first.path()).filePath(QStringLiteral("b-gray.icc"))).constData());
    cmsCloseProfile(gray);
    // The test built the curve and frees it itself; closing the profile does not do that.
    cmsFreeToneCurve(curve);
    QFile junk(QDir(first.path()).filePath(QStringLiteral("c-junk.icc")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The junk file has a profile's extension, so it can be left out of the lists only by its
    // content.
    junk.write(QByteArray(300, 'j'));
    junk.close();

    const QStringList folders {first.path(), second.path()};
    EXPECT_EQ(icm::ListProfiles(folders, icm::kRgbData),
        QStringList({QDir(first.path()).filePath(QStringLiteral("z-rgb.icm")),
            QDir(second.path()).filePath(QStringLiteral("a-rgb.icc"))}));
    // A data colour space of 0 asks for profiles of any kind. Within one folder the order is by
    // name: b-gray comes before z-rgb although it was written later.
    EXPECT_EQ(icm::ListProfiles(folders, 0),
        QStringList({QDir(first.path()).filePath(QStringLiteral("b-gray.icc")),
            QDir(first.path()).filePath(QStringLiteral("z-rgb.icm")),
            QDir(second.path()).filePath(QStringLiteral("a-rgb.icc"))}));
    EXPECT_TRUE(icm::ListProfiles(folders, icm::kCmykData).isEmpty());
}

TEST(Transform, BetweenOneSpaceKeepsColoursAndAlpha)
{
    const std::unique_ptr<icm::Profile> srgb = icm::Profile::StandardSrgb();
    const std::unique_ptr<icm::Profile> calibrated = icm::Profile::FromCalibratedRgb(SrgbEndPoints(1.0));
    ASSERT_NE(calibrated, nullptr);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 40, 90, 128));
    image.setPixel(1, 0, qRgba(10, 250, 130, 255));
    // QImage shares its pixels on assignment and detaches when one side is written, so this copy
    // keeps the colours from before Apply.
    const QImage original = image;
    const auto same = icm::Transform::Create(*srgb, *srgb, icm::Intent::Perceptual);
    ASSERT_NE(same, nullptr);
    same->Apply(image);
    for (int x = 0; x < 2; ++x) {
        const QRgb was = original.pixel(x, 0);
        const QRgb now = image.pixel(x, 0);
        // The trip through the engine may round a channel by one step; alpha is no colour and must
        // come back exactly.
        EXPECT_NEAR(qRed(now), qRed(was), 1);
        EXPECT_NEAR(qGreen(now), qGreen(was), 1);
        EXPECT_NEAR(qBlue(now), qBlue(was), 1);
        EXPECT_EQ(qAlpha(now), qAlpha(was));
    }
    // Into a linear space the same primaries keep, and a mid tone gets darker.
    QImage grey(1, 1, QImage::Format_RGB32);
    grey.setPixel(0, 0, qRgb(128, 128, 128));
    // sRGB 128 is about 0.216 of full light, so with a gamma of 1.0 it is stored near 55. The
    // limit of 80 lies well between that and an unchanged 128.
    icm::Transform::Create(*srgb, *calibrated, icm::Intent::RelativeColorimetric)->Apply(grey);
    EXPECT_LT(qGreen(grey.pixel(0, 0)), 80);
}

} // namespace
