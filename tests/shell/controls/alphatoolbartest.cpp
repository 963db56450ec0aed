/*
 * Loads toolbars from test resources and reads back the pixels of their icons. With the second
 * argument at 1 a button gets normal, hot and disabled images, and with 0 only the normal one.
 * Transparency comes from the bitmap's alpha channel if it has one, otherwise from the silver
 * colour. Loads that cannot succeed must return false.
 */
#include "shell/controls/alphatoolbar.h"

#include <QAction>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// The test resources: toolbar 9001 with a 32-bit bitmap of two 4 x 4 images and an alpha
// channel, 9002 with a 24-bit bitmap of one 2 x 2 image, 9003 a toolbar resource cut short,
// 9004 a toolbar without a bitmap.

QImage ImageOf(const QAction* action, QIcon::Mode mode)
{
    // The requested size equals the image size, so nothing is scaled, and the conversion gives
    // plain colour values that can be compared exactly.
    return action->icon().pixmap(QSize(4, 4), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

QList<QAction*> Buttons(const QToolBar& bar)
{
    QList<QAction*> buttons;
    for (QAction* action : bar.actions()) {
        if (!action->isSeparator())
            buttons.append(action);
    }
    return buttons;
}

TEST(AlphaToolBar, LoadsButtonsWithNormalHotAndDisabledImages)
{
    CAlphaToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(9001, 1));
    const QList<QAction*> actions = bar.actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[0]->data().toInt(), 32001);
    EXPECT_EQ(actions[2]->data().toInt(), 32002);
    EXPECT_EQ(bar.iconSize(), QSize(4, 4));
    // The button is 8 pixels wider and 7 higher than its 4 x 4 image.
    EXPECT_EQ(bar.widgetForAction(actions[0])->size(), QSize(12, 11));

    const QImage normal = ImageOf(actions[0], QIcon::Normal);
    const QImage hot = ImageOf(actions[0], QIcon::Active);
    const QImage disabled = ImageOf(actions[0], QIcon::Disabled);
    // White stays white, black black.
    for (const QImage* image : {&normal, &hot, &disabled}) {
        EXPECT_EQ(image->pixel(0, 0), qRgba(255, 255, 255, 255));
        EXPECT_EQ(image->pixel(1, 0), qRgba(0, 0, 0, 255));
        // Half-transparent pixels keep their alpha in all three images.
        EXPECT_EQ(qAlpha(image->pixel(3, 0)), 128);
        // With an alpha channel silver is a colour like any other.
        EXPECT_EQ(qAlpha(image->pixel(0, 1)), 255);
    }
    EXPECT_EQ(normal.pixel(2, 0), qRgba(200, 100, 50, 255));
    // The hot image darkens the middle of each channel's range and leaves its ends alone: 200, 100
    // and 50 become 181, 68 and 26, while 0 and 255 stay, as the second button's 0, 128, 255
    // turning into 0, 97, 255 shows.
    EXPECT_EQ(hot.pixel(2, 0), qRgba(181, 68, 26, 255));
    // Disabled colours have three equal channels, so only a shade of grey is left.
    EXPECT_EQ(disabled.pixel(2, 0), qRgba(177, 177, 177, 255));
    EXPECT_EQ(disabled.pixel(0, 1), qRgba(221, 221, 221, 255));

    EXPECT_EQ(ImageOf(actions[2], QIcon::Normal).pixel(0, 0), qRgba(0, 128, 255, 255));
    EXPECT_EQ(ImageOf(actions[2], QIcon::Active).pixel(0, 0), qRgba(0, 97, 255, 255));
    EXPECT_EQ(ImageOf(actions[2], QIcon::Disabled).pixel(0, 0), qRgba(163, 163, 163, 255));
}

TEST(AlphaToolBar, SilverIsTransparentInBitmapsWithoutAlpha)
{
    CAlphaToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(9002, 1));
    const QList<QAction*> buttons = Buttons(bar);
    ASSERT_EQ(buttons.size(), 1);
    const auto image = [&](QIcon::Mode mode) {
        return buttons[0]->icon().pixmap(QSize(2, 2), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
        const QImage pixels = image(mode);
        // The silver pixel has to be found before colours are changed or matched in each image,
        // since it must be clear in all three modes.
        EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), 0) << "mode " << mode;
        EXPECT_EQ(pixels.pixel(1, 0), qRgba(255, 255, 255, 255)) << "mode " << mode;
        EXPECT_EQ(pixels.pixel(0, 1), qRgba(0, 0, 0, 255)) << "mode " << mode;
    }
    // The same hot colour as in the 32-bit bitmap, so the missing alpha channel does not alter the
    // darkening.
    EXPECT_EQ(image(QIcon::Active).pixel(1, 1), qRgba(181, 68, 26, 255));
}

TEST(AlphaToolBar, WithoutAlphaOnlyNormalImagesAreMade)
{
    CAlphaToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(9002, 0));
    const QList<QAction*> buttons = Buttons(bar);
    ASSERT_EQ(buttons.size(), 1);
    const QIcon icon = buttons[0]->icon();
    EXPECT_FALSE(icon.availableSizes(QIcon::Normal).isEmpty());
    // Asks for the stored sizes because a QIcon makes up a pixmap for a mode it lacks, which would
    // hide the difference.
    EXPECT_TRUE(icon.availableSizes(QIcon::Active).isEmpty());
    EXPECT_TRUE(icon.availableSizes(QIcon::Disabled).isEmpty());
    // Silver is still cleared when no extra images are made.
    EXPECT_EQ(qAlpha(icon.pixmap(QSize(2, 2)).toImage().convertToFormat(QImage::Format_ARGB32).pixel(0, 0)), 0);
}

struct MissingCase {
    const char* name;
    int id;
};

class AlphaToolBarFailure : public testing::TestWithParam<MissingCase> {};

TEST_P(AlphaToolBarFailure, LoadFails)
{
    CAlphaToolBar bar;
    EXPECT_FALSE(bar.LoadToolBar(GetParam().id, 1));
}

// A toolbar resource that exists but has no bitmap counts as a failure, just like a missing or
// shortened one.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaToolBarFailure,
    testing::Values(MissingCase{"NoResource", 1234}, MissingCase{"ResourceCutShort", 9003},
        MissingCase{"NoBitmap", 9004}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

} // namespace
