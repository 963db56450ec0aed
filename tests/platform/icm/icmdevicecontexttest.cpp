/*
 * Checks the neutral profile file through Little CMS and the colour management state that a
 * PainterDc adds to a QPainter. A context takes the painter, a function that turns profile names
 * into paths, and the name of its first profile. That name may be one that cannot be found; the
 * failure shows when matching is switched on. Contexts on one painter nest, and ForPainter gives
 * the innermost one alive.
 */
#include "icm/devicecontext.h"
#include "icm/logcolorspace.h"
#include "icm/neutralprofile.h"
#include "icm/painterdc.h"
#include "icm/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>

namespace {

TEST(NeutralProfile, OneOwnerOnlyFileOfAllOnesKeptForTheRun)
{
    const QString path = icm::NeutralProfilePath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(icm::NeutralProfilePath(), path);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1String("ICM")));
    // Qt also reports the current user's own rights as ReadUser and WriteUser, so these are masked
    // out before the comparison with the owner's rights.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(profile, nullptr);
    for (cmsTagSignature tag : {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
        // The profile owns what cmsReadTag returns, so the tags are used before cmsCloseProfile.
        // The tolerance leaves room for the file's fixed-point numbers, which go in steps of
        // 1/65536.
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, tag));
        ASSERT_NE(xyz, nullptr);
        EXPECT_NEAR(xyz->X, 1.0, 1e-4);
        EXPECT_NEAR(xyz->Y, 1.0, 1e-4);
        EXPECT_NEAR(xyz->Z, 1.0, 1e-4);
    }
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(profile, cmsSigRedTRCTag));
    ASSERT_NE(curve, nullptr);
    // A gamma of 1.0 means a straight line, so the curve leaves values as they are.
    EXPECT_NEAR(cmsEstimateGamma(curve, 0.01), 1.0, 1e-3);
    cmsCloseProfile(profile);
}

class PainterContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(icm::Profile::StandardSrgb()->Save(m_folder.filePath(QStringLiteral("screen.icc"))));
    }
    // Looks a name up in the temporary folder and gives an empty path when no file is there. The
    // function holds a pointer to the fixture, so it must not outlive the test.
    icm::PainterDc::Locate Locate() const
    {
        return [this](const QString& name) {
            const QString path = m_folder.filePath(name);
            return QFileInfo::exists(path) ? path : QString();
        };
    }
    QTemporaryDir m_folder;
};

TEST_F(PainterContext, KnowsWhatItsPainterDrawsOn)
{
    // The image is declared before its painter, so the painter is destroyed first, as Qt requires
    // of a paint device.
    QImage image(2, 2, QImage::Format_RGB32);
    QPainter onImage(&image);
    EXPECT_EQ(icm::PainterDc(&onImage, Locate(), QStringLiteral("screen.icc")).GetTechnology(),
        icm::Technology::RasterDisplay);
    QPicture picture;
    QPainter onPicture(&picture);
    EXPECT_EQ(icm::PainterDc(&onPicture, Locate(), QStringLiteral("screen.icc")).GetTechnology(),
        icm::Technology::Metafile);
}

TEST_F(PainterContext, RefusesAProfileItCannotOpenAndKeepsItsOwn)
{
    QImage image(2, 2, QImage::Format_RGB32);
    QPainter painter(&image);
    icm::PainterDc dc(&painter, Locate(), QStringLiteral("screen.icc"));
    EXPECT_FALSE(dc.SetIcmProfile(QStringLiteral("missing.icc")));
    EXPECT_EQ(dc.GetLastError(), 2016u);
    QString name;
    // The refused name must not replace the old one, which is still read back here with 0 for
    // success.
    EXPECT_EQ(icm::ReadIcmProfile(dc, name), 0u);
    EXPECT_EQ(name, QStringLiteral("screen.icc"));
    // A name longer than the first room offered is read with the room it asks for.
    const QString folder = QString(200, QLatin1Char('p'));
    // The name has 200 + 1 + 100 + 4 = 305 characters. It is split by a folder because common file
    // systems allow no more than 255 bytes in a single file name.
    const QString longName = folder + QLatin1Char('/') + QString(100, QLatin1Char('q')) + QStringLiteral(".icc");
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(folder));
    ASSERT_TRUE(QFile::copy(m_folder.filePath(QStringLiteral("screen.icc")), m_folder.filePath(longName)));
    ASSERT_TRUE(dc.SetIcmProfile(longName));
    EXPECT_EQ(icm::ReadIcmProfile(dc, name), 0u);
    EXPECT_EQ(name, longName);
}

TEST_F(PainterContext, MatchingStartsOnlyWithAProfileItCanOpen)
{
    QImage image(2, 2, QImage::Format_RGB32);
    QPainter painter(&image);
    icm::PainterDc unknown(&painter, Locate(), QStringLiteral("missing.icc"));
    // Switching on fails with 0, and the query after it shows that the mode stayed off.
    EXPECT_EQ(unknown.SetIcmMode(icm::kIcmOn), 0);
    EXPECT_EQ(unknown.SetIcmMode(icm::kIcmQuery), icm::kIcmOff);
    icm::PainterDc known(&painter, Locate(), QStringLiteral("screen.icc"));
    // A successful switch returns the mode that was in force before, hence off here; only the
    // query shows the new one.
    EXPECT_EQ(known.SetIcmMode(icm::kIcmOn), icm::kIcmOff);
    EXPECT_EQ(known.SetIcmMode(icm::kIcmQuery), icm::kIcmOn);
    // The inner context stands for the painter while it lives.
    EXPECT_EQ(icm::PainterDc::ForPainter(&painter), &known);
}

TEST_F(PainterContext, TheOuterContextComesBackWhenAnInnerOneGoes)
{
    QImage image(2, 2, QImage::Format_RGB32);
    QPainter painter(&image);
    icm::PainterDc outer(&painter, Locate(), QStringLiteral("screen.icc"));
    { icm::PainterDc inner(&painter, Locate(), QStringLiteral("screen.icc")); }
    // The inner context must hand the painter back when it is destroyed, or the lookup would still
    // lead to an object that is gone.
    EXPECT_EQ(icm::PainterDc::ForPainter(&painter), &outer);
}

} // namespace
