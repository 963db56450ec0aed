// The cell-size pop-up: where it opens, how the mouse and the keys grow and shrink the
// choice, and what Enter and Escape leave behind.
#include "shell/controls/cellsizectl.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <ostream>

namespace {

QRect WorkArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A point well inside one quarter of the work area.
QPoint PointIn(CCellSizeCtl::Anchor quarter)
{
    const QRect work = WorkArea();
    const bool left = quarter == CCellSizeCtl::TopLeft || quarter == CCellSizeCtl::BottomLeft;
    const bool top = quarter == CCellSizeCtl::TopLeft || quarter == CCellSizeCtl::TopRight;
    return QPoint(work.left() + work.width() * (left ? 1 : 3) / 4, work.top() + work.height() * (top ? 1 : 3) / 4);
}

// The mouse at a point given in the pop-up's own coordinates, as a grab delivers it.
void MoveMouse(CCellSizeCtl& popup, QPoint local)
{
    QMouseEvent move(QEvent::MouseMove, local, popup.mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &move);
}

// Opens the pop-up with a starting size at a point in a quarter of the work area.
bool OpenWith(CCellSizeCtl& popup, int columns, int rows, CCellSizeCtl::Anchor quarter)
{
    popup.SetSize(columns, rows);
    return popup.Open(PointIn(quarter), nullptr);
}

void ExpectSize(const CCellSizeCtl& popup, int columns, int rows)
{
    EXPECT_EQ(popup.GetColumns(), columns);
    EXPECT_EQ(popup.GetRows(), rows);
}

void ExpectClosedWith(const CCellSizeCtl& popup, int columns, int rows)
{
    EXPECT_FALSE(popup.isVisible());
    ExpectSize(popup, columns, rows);
}

int PitchX(const CCellSizeCtl& popup) { return popup.CellSize().width() + popup.GapSize().width(); }
int PitchY(const CCellSizeCtl& popup) { return popup.CellSize().height() + popup.GapSize().height(); }

QColor SquareColour(CCellSizeCtl& popup, int column, int row)
{
    const QImage image = popup.grab().toImage();
    return image.pixelColor(popup.GapSize().width() + column * PitchX(popup) + popup.CellSize().width() / 2,
                            popup.GapSize().height() + row * PitchY(popup) + popup.CellSize().height() / 2);
}

TEST(CellSizePopup, FromTheBottomLeftQuarterOpensLeftOfAndBelowThePointAndGrowsRightAndUp)
{
    CCellSizeCtl popup;
    popup.SetSize(2, 2);
    const QPoint point = PointIn(CCellSizeCtl::BottomLeft);
    ASSERT_TRUE(popup.Open(point, nullptr));
    EXPECT_EQ(popup.GetAnchor(), CCellSizeCtl::BottomLeft);
    const QRect opened = popup.geometry();
    EXPECT_LE(opened.right(), point.x());
    EXPECT_GE(opened.top(), point.y());

    // Just past the right edge: one column more, the left edge stays.
    MoveMouse(popup, QPoint(opened.width(), opened.height() / 2));
    EXPECT_EQ(popup.GetColumns(), 3);
    EXPECT_EQ(popup.geometry().left(), opened.left());
    EXPECT_GT(popup.geometry().right(), opened.right());
    // One square and a bit above the top edge: two rows more, the bottom edge stays.
    const QRect wider = popup.geometry();
    MoveMouse(popup, QPoint(wider.width() / 2, -1 - PitchY(popup)));
    EXPECT_EQ(popup.GetRows(), 4);
    EXPECT_EQ(popup.geometry().bottom(), wider.bottom());
    EXPECT_LT(popup.geometry().top(), wider.top());
    popup.close();
}

TEST(CellSizePopup, ShrinkingKeepsTheStartingSquaresAndEscapeGoesBackToThem)
{
    CCellSizeCtl popup;
    ASSERT_TRUE(OpenWith(popup, 4, 3, CCellSizeCtl::BottomLeft));
    const QSize opened = popup.size();
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&popup, Qt::Key_Left);
    QTest::keyClick(&popup, Qt::Key_Down);
    ExpectSize(popup, 2, 2);
    EXPECT_EQ(popup.GetShownColumns(), 4);
    EXPECT_EQ(popup.GetShownRows(), 3);
    EXPECT_EQ(popup.size(), opened);
    // The chosen 2 x 2 sit at the bottom-left corner the pop-up is anchored at.
    const QColor chosen(0x00, 0x00, 0x80);
    EXPECT_EQ(SquareColour(popup, 0, 2), chosen);
    EXPECT_EQ(SquareColour(popup, 1, 1), chosen);
    EXPECT_NE(SquareColour(popup, 2, 2), chosen);
    EXPECT_NE(SquareColour(popup, 0, 0), chosen);

    QTest::keyClick(&popup, Qt::Key_Escape);
    ExpectClosedWith(popup, 4, 3);
}

TEST(CellSizePopup, EnterKeepsTheChoice)
{
    CCellSizeCtl popup;
    ASSERT_TRUE(OpenWith(popup, 3, 3, CCellSizeCtl::TopLeft));
    QTest::keyClick(&popup, Qt::Key_Right);
    QTest::keyClick(&popup, Qt::Key_Up);
    QTest::keyClick(&popup, Qt::Key_Return);
    ExpectClosedWith(popup, 4, 2);
}

TEST(CellSizePopup, AMouseDeepInsideShrinksOnlyAfterNearingTheGrowingEdge)
{
    CCellSizeCtl popup;
    ASSERT_TRUE(OpenWith(popup, 4, 4, CCellSizeCtl::TopLeft));
    const QSize size = popup.size();
    // Coming in from elsewhere straight to the middle changes nothing, wherever it moves there.
    MoveMouse(popup, QPoint(size.width() / 2, size.height() / 2));
    MoveMouse(popup, QPoint(size.width() / 2 - 3, size.height() / 2 + 2));
    ExpectSize(popup, 4, 4);
    // Near the right edge, then deep inside again: now the columns shrink, the rows not.
    MoveMouse(popup, QPoint(size.width() - 2, size.height() / 2));
    EXPECT_EQ(popup.GetColumns(), 4);
    MoveMouse(popup, QPoint(size.width() - 1 - 2 * PitchX(popup), size.height() / 2));
    ExpectSize(popup, 2, 4);
    popup.close();
}

TEST(CellSizePopup, NeverShrinksBelowOneByOne)
{
    CCellSizeCtl popup;
    ASSERT_TRUE(OpenWith(popup, 2, 2, CCellSizeCtl::TopLeft));
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&popup, Qt::Key_Left);
        QTest::keyClick(&popup, Qt::Key_Up);
    }
    ExpectSize(popup, 1, 1);
    popup.Resize(-5, -5);
    ExpectSize(popup, 1, 1);
    popup.close();
}

struct ArrowCase {
    const char* name;
    CCellSizeCtl::Anchor quarter;
    Qt::Key key;
    int columns; // after one press, from 3 x 3
    int rows;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class CellSizeArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(CellSizeArrows, MoveTheGrowingCornerOneSquare)
{
    CCellSizeCtl popup;
    ASSERT_TRUE(OpenWith(popup, 3, 3, GetParam().quarter));
    ASSERT_EQ(popup.GetAnchor(), GetParam().quarter);
    QTest::keyClick(&popup, GetParam().key);
    ExpectSize(popup, GetParam().columns, GetParam().rows);
    popup.close();
}

INSTANTIATE_TEST_SUITE_P(
    , CellSizeArrows,
    ::testing::Values(ArrowCase{"TopLeftRightGrows", CCellSizeCtl::TopLeft, Qt::Key_Right, 4, 3},
                      ArrowCase{"TopLeftDownGrows", CCellSizeCtl::TopLeft, Qt::Key_Down, 3, 4},
                      ArrowCase{"TopRightLeftGrows", CCellSizeCtl::TopRight, Qt::Key_Left, 4, 3},
                      ArrowCase{"TopRightRightShrinks", CCellSizeCtl::TopRight, Qt::Key_Right, 2, 3},
                      ArrowCase{"BottomLeftUpGrows", CCellSizeCtl::BottomLeft, Qt::Key_Up, 3, 4},
                      ArrowCase{"BottomLeftDownShrinks", CCellSizeCtl::BottomLeft, Qt::Key_Down, 3, 2},
                      ArrowCase{"BottomRightLeftGrows", CCellSizeCtl::BottomRight, Qt::Key_Left, 4, 3},
                      ArrowCase{"BottomRightUpGrows", CCellSizeCtl::BottomRight, Qt::Key_Up, 3, 4}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST(CellSizePopup, TrackPopupWaitsUntilAClickCloses)
{
    CCellSizeCtl popup;
    popup.SetSize(2, 3);
    QTimer::singleShot(0, &popup, [&popup] {
        QTest::keyClick(&popup, Qt::Key_Right);
        // A press anywhere, then its release, closes the pop-up with the choice.
        QTest::mouseClick(&popup, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
    });
    EXPECT_TRUE(popup.TrackPopup(PointIn(CCellSizeCtl::TopLeft), nullptr));
    ExpectClosedWith(popup, 3, 3);
}

} // namespace
