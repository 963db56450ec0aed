/*
 * Drives a hue swatch control through synthetic mouse events and checks the hue it holds, the
 * command signals it sends and the pixels it paints. The Swatch fixture fixes the size and records
 * commands in notices; its tests call SetHue first, so each starts from a known value. The column
 * arithmetic is tested without a widget, through the static ColumnHue, which also gives the
 * colours expected in a grabbed image. The two differ in the margins: ColumnHue wraps round the
 * circle, while a drag stops at 0 or 359.
 */
#include "shell/controls/sepiahueswatchctl.h"

#include "shell/controls/dialogitem.h"

#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Delivers the event straight to the widget and returns once it is handled. button is the one that
// changed and buttons those held afterwards, so a drag's move pairs NoButton with LeftButton, and
// a release passes NoButton last.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A swatch whose band is 400 × 40 pixels at (2, 2), so that band column c shows hue c - 20.
class Swatch : public testing::Test {
protected:
    void SetUp() override
    {
        swatch.resize(404, 44);
        SetDialogItemId(&swatch, 77);
        swatch.show();
        QObject::connect(&swatch, &CSepiaHueSwatchCtl::command,
                         [this](int id, int code) { notices.push_back({id, code}); });
    }

    // Needs at least one x, because front() and back() are read unchecked. Inner values become
    // moves; with two values there is none, so in {200, 4} the release itself has to set the hue.
    void Drag(std::vector<int> xs)
    {
        SendMouse(&swatch, QEvent::MouseButtonPress, {xs.front(), 20}, Qt::LeftButton, Qt::LeftButton);
        for (std::size_t i = 1; i + 1 < xs.size(); ++i)
            SendMouse(&swatch, QEvent::MouseMove, {xs[i], 20}, Qt::NoButton, Qt::LeftButton);
        SendMouse(&swatch, QEvent::MouseButtonRelease, {xs.back(), 20}, Qt::LeftButton, Qt::NoButton);
    }

    struct Notice {
        int id;
        int code;
    };
    CSepiaHueSwatchCtl swatch;
    std::vector<Notice> notices;
};

TEST_F(Swatch, DraggingIntoEitherMarginPinsTheEndHue)
{
    swatch.SetHue(100);
    // x 4 is band column 2, which ColumnHue maps to 342, and x 401 is column 399, which it maps to
    // 19. A drag must give 0 and 359 there instead of jumping across the circle.
    Drag({200, 4});
    EXPECT_EQ(swatch.GetHue(), 0);
    Drag({200, 401});
    EXPECT_EQ(swatch.GetHue(), 359);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(Swatch, EachChangeIsNoticedOnceAndADragWithinOneHueNotAtAll)
{
    swatch.SetHue(0);
    Drag({102, 102, 102});
    // x 102 is band column 100 and so hue 80; press, move and release there make one change
    // between them.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(swatch.GetHue(), 80);
    EXPECT_EQ(notices[0].id, 77);
    EXPECT_EQ(notices[0].code, 0x300);
    Drag({102, 102});
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(Swatch, MovesWithoutThePressDoNothing)
{
    swatch.SetHue(5);
    // No press came before and no button is held, so x 300, which stands for hue 278, must not be
    // taken. SetHue has to stay silent too, or the check for no notices fails.
    SendMouse(&swatch, QEvent::MouseMove, {300, 20}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(swatch.GetHue(), 5);
    EXPECT_TRUE(notices.empty());
}

struct ColumnCase {
    int column;
    int width;
    int hue;
};

class ColumnHue : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnHue, WrapsTheMarginsRoundTheCircle)
{
    EXPECT_EQ(CSepiaHueSwatchCtl::ColumnHue(GetParam().column, GetParam().width), GetParam().hue);
}

// The expected hues follow column * 400 / width - 20, wrapped into 0 to 359. Column 0 of 400 gives
// -20, hence 340; column 380 gives 360, hence 0. Column 1 of 3 gives 133 - 20 = 113, with the
// division rounding down.
INSTANTIATE_TEST_SUITE_P(Band, ColumnHue,
                         testing::Values(ColumnCase{0, 400, 340}, ColumnCase{19, 400, 359}, ColumnCase{20, 400, 0},
                                         ColumnCase{379, 400, 359}, ColumnCase{380, 400, 0},
                                         ColumnCase{399, 400, 19}, ColumnCase{100, 200, 180},
                                         ColumnCase{1, 3, 113}),
                         [](const testing::TestParamInfo<ColumnCase>& info) {
                             return "Column" + std::to_string(info.param.column) + "Of" + std::to_string(info.param.width);
                         });

// The colour the band shows at a hue on its top row (saturation 0.1, value 0.9).
QColor TopRowColour(int hue)
{
    return QColor::fromHsvF(hue / 360.0, 0.1, 0.9);
}

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST_F(Swatch, RenderedColumnsShowTheirHues)
{
    // Hue 300 puts the marker at column 320, 60 away from the nearest sampled column, so it does
    // not cover a pixel under test.
    swatch.SetHue(300);
    const QImage shown = swatch.grab().toImage();
    for (const int c : {0, 10, 20, 140, 260, 399}) {
        SCOPED_TRACE(c);
        const int hue = CSepiaHueSwatchCtl::ColumnHue(c, 400);
        EXPECT_TRUE(Near(shown.pixelColor(2 + c, 2), TopRowColour(hue)))
            << shown.pixelColor(2 + c, 2).name().toStdString() << " for hue " << hue;
    }
    EXPECT_EQ(shown.pixelColor(1, 20), QColor(Qt::black));
}

TEST_F(Swatch, DisabledShowsTheGreyBandWithTheMarkerAtTheHue)
{
    swatch.SetHue(180);
    swatch.setEnabled(false);
    const QImage shown = swatch.grab().toImage();
    // Column 50 is well clear of the marker, which hue 180 puts at column 200.
    const QColor grey = shown.pixelColor(2 + 50, 20);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    const QImage enabled = [&] {
        // The swatch is shared, so this may run only after the disabled picture has been taken.
        swatch.setEnabled(true);
        return swatch.grab().toImage();
    }();
    // The marker's edge stands at the same column in both looks.
    const int markerColumn = 2 + 400 * 200 / 400;
    EXPECT_NE(shown.pixelColor(markerColumn, 20), shown.pixelColor(markerColumn - 40, 20));
    EXPECT_EQ(enabled.pixelColor(markerColumn, 0), shown.pixelColor(markerColumn, 0));
}

TEST(SwatchWithoutBand, PaintsAndIgnoresDragsWhenNarrowerThanAPixel)
{
    CSepiaHueSwatchCtl swatch;
    // The margins take 2 pixels on each side, so a width of 4 leaves a band of 0 pixels: no column
    // to paint, and no width to divide by when a press or release asks for a hue.
    swatch.resize(4, 20);
    swatch.show();
    swatch.SetHue(42);
    int notices = 0;
    QObject::connect(&swatch, &CSepiaHueSwatchCtl::command, [&](int, int) { ++notices; });
    const QImage shown = swatch.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(4, 20));
    SendMouse(&swatch, QEvent::MouseButtonPress, {1, 5}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(&swatch, QEvent::MouseButtonRelease, {3, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(swatch.GetHue(), 42);
    EXPECT_EQ(notices, 0);
}

} // namespace
