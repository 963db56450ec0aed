/*
 * Feeds hand-filled colour-space records to icm::LogicalColorSpace::Create and checks whether a
 * space comes back, with which intent, and which file name was looked up. SrgbRecord gives a valid
 * calibrated record, and each RecordCase then changes its intent, signature or file name. The
 * look-up is a lambda that notes the name asked for and answers with a path in a temporary folder,
 * or with nothing.
 */
#include "icm/logcolorspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// A record of sRGB's D50 end points and gamma 2.2, from the engine's own sRGB.
icm::LogColorSpace SrgbRecord(std::int32_t gamutMatch)
{
    icm::LogColorSpace record;
    record.signature = icm::kLcsSignature;
    record.version = icm::kLcsVersion;
    record.size = sizeof record;
    record.type = icm::kLcsCalibratedRgb;
    record.intent = gamutMatch;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    const cmsTagSignature tags[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (int primary = 0; primary < 3; ++primary) {
        // cmsReadTag gives a pointer into memory the profile owns, so the values must be taken
        // before the profile is closed.
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb, tags[primary]));
        // End points are fixed-point numbers with 30 fraction bits: 0.5 becomes 536870912. The
        // cast drops what is left of the fraction.
        record.endPoints[primary * 3] = static_cast<std::int32_t>(xyz->X * (1 << 30));
        record.endPoints[primary * 3 + 1] = static_cast<std::int32_t>(xyz->Y * (1 << 30));
        record.endPoints[primary * 3 + 2] = static_cast<std::int32_t>(xyz->Z * (1 << 30));
    }
    cmsCloseProfile(srgb);
    // Gammas have 16 fraction bits: 2.2 * 65536 is 144179.2, stored as 144179.
    record.gammaRed = record.gammaGreen = record.gammaBlue = static_cast<std::uint32_t>(2.2 * 65536);
    return record;
}

struct RecordCase {
    const char* name;
    std::int32_t gamutMatch;
    std::uint32_t signature;
    const char* fileName;   // none: calibrated
    const char* foundFile;  // what the look-up answers for the name: a file of the folder, or none
    bool made;
    icm::Intent intent;
};

class LogicalColorSpaces : public ::testing::TestWithParam<RecordCase> {};

TEST_P(LogicalColorSpaces, AreMadeFromTheRecordsValuesOrTheFileItNames)
{
    const RecordCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(icm::Profile::StandardSrgb()->Save(QDir(folder.path()).filePath(QStringLiteral("s.icm"))));
    QFile junk(QDir(folder.path()).filePath(QStringLiteral("junk.icm")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(300, 'j'));
    junk.close();

    icm::LogColorSpace record = SrgbRecord(c.gamutMatch);
    record.signature = c.signature;
    if (c.fileName) {
        const QString name = QString::fromLatin1(c.fileName);
        // The copy has no bound of its own, so a case's name must fit in the record's array.
        std::copy(name.utf16(), name.utf16() + name.size(), record.fileName.begin());
    }
    // Stays null unless Create asks the look-up for a name, which is how the test sees that
    // neither a calibrated record nor one with a wrong signature leads to a named file.
    QString asked;
    const auto space = icm::LogicalColorSpace::Create(record, [&](const QString& name) {
        asked = name;
        return c.foundFile ? QDir(folder.path()).filePath(QString::fromLatin1(c.foundFile)) : QString();
    });
    ASSERT_EQ(space != nullptr, c.made);
    EXPECT_EQ(asked, c.fileName && c.signature == icm::kLcsSignature ? QString::fromLatin1(c.fileName) : QString());
    // Rows that expect no space get here with a null pointer, and their intent is not compared.
    if (space) {
        EXPECT_EQ(space->GetProfile().DataColorSpace(), icm::kRgbData);
        EXPECT_EQ(space->GetIntent(), c.intent);
    }
}

// The rows with a missing or unreadable file still carry valid end points, so they also show that
// Create does not fall back on those once a file is named.
INSTANTIATE_TEST_SUITE_P(Records, LogicalColorSpaces,
    ::testing::Values(
        RecordCase{"CalibratedPerceptual", icm::kLcsGmImages, icm::kLcsSignature, nullptr, nullptr, true, icm::Intent::Perceptual},
        RecordCase{"CalibratedSaturation", icm::kLcsGmBusiness, icm::kLcsSignature, nullptr, nullptr, true, icm::Intent::Saturation},
        RecordCase{"RelativeColorimetric", icm::kLcsGmGraphics, icm::kLcsSignature, nullptr, nullptr, true,
            icm::Intent::RelativeColorimetric},
        RecordCase{"AbsoluteColorimetric", icm::kLcsGmAbsColorimetric, icm::kLcsSignature, nullptr, nullptr, true,
            icm::Intent::AbsoluteColorimetric},
        RecordCase{"NoIntentIsPerceptual", 0, icm::kLcsSignature, nullptr, nullptr, true, icm::Intent::Perceptual},
        RecordCase{"ANamedFile", icm::kLcsGmGraphics, icm::kLcsSignature, "s.icm", "s.icm", true,
            icm::Intent::RelativeColorimetric},
        RecordCase{"AFileNotFound", icm::kLcsGmImages, icm::kLcsSignature, "gone.icm", nullptr, false, icm::Intent::Perceptual},
        RecordCase{"AFileOfNoProfile", icm::kLcsGmImages, icm::kLcsSignature, "junk.icm", "junk.icm", false,
            icm::Intent::Perceptual},
        RecordCase{"AnotherSignature", icm::kLcsGmImages, 0, "s.icm", "s.icm", false, icm::Intent::Perceptual}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
