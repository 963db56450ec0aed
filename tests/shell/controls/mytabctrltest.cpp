#include "shell/controls/mytabctrl.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

const QColor kFace(200, 210, 220);
const QColor kBorder(10, 20, 30);
const QColor kText(250, 0, 0);

class TabCtrlTest : public testing::Test {
protected:
    TabCtrlTest()
    {
        QPalette colours = tabs.palette();
        colours.setColor(QPalette::Button, kFace);
        colours.setColor(QPalette::Mid, kBorder);
        colours.setColor(QPalette::ButtonText, kText);
        tabs.setPalette(colours);
    }

    QImage Paint()
    {
        tabs.resize(700, 150);
        return tabs.grab().toImage();
    }

    CMyTabCtrl tabs;
};

TEST_F(TabCtrlTest, PaintsFlatWithTheSelectedTabOpenIntoThePage)
{
    tabs.addTab("One");
    tabs.addTab("Two");
    tabs.addTab("Three");
    tabs.setCurrentIndex(1);
    const QImage image = Paint();
    const QRect first = tabs.tabRect(0);
    const QRect selected = tabs.tabRect(1);

    // The page: a border around the face colour, below the tabs.
    EXPECT_EQ(image.pixelColor(0, 149), kBorder);
    EXPECT_EQ(image.pixelColor(699, 149), kBorder);
    EXPECT_EQ(image.pixelColor(350, 140), kFace);
    EXPECT_EQ(image.pixelColor(350, first.bottom()), kBorder);
    // Above the page beside the tabs: the face colour.
    EXPECT_EQ(image.pixelColor(690, first.top()), kFace);
    // Under an unselected tab the page's top line runs on; under the selected one it opens.
    EXPECT_EQ(image.pixelColor(first.center().x(), first.bottom()), kBorder);
    EXPECT_EQ(image.pixelColor(selected.center().x(), selected.bottom()), kFace);
    // Neighbours share their border line; every tab has the face colour.
    EXPECT_EQ(image.pixelColor(first.right() + 1, first.center().y() + first.height() / 4), kBorder);
    EXPECT_EQ(image.pixelColor(first.left() + 2, first.top() + 2), kFace);
    EXPECT_EQ(image.pixelColor(selected.left() + 2, selected.top() + 2), kFace);
}

TEST_F(TabCtrlTest, ShowsTheFirst31CharactersOfALongText)
{
    const QString text = QString(40, u'W');
    tabs.addTab(text);
    const QImage image = Paint();
    const QRect tab = tabs.tabRect(0);
    int left = image.width();
    int right = -1;
    for (int y = tab.top() + 1; y < tab.bottom(); ++y) {
        for (int x = tab.left() + 1; x < tab.right(); ++x) {
            if (image.pixelColor(x, y).green() < 150) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    const QFontMetrics metrics(tabs.font());
    ASSERT_GE(right, left);
    EXPECT_LE(right - left + 1, metrics.horizontalAdvance(text.left(31)) + 2);
    EXPECT_GE(right - left + 1, metrics.horizontalAdvance(text.left(30)));
}

} // namespace
