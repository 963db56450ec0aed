/*
 * Drives the group names photo widget over a face model and a row model, and checks both what it
 * draws and what a mouse drag writes back to the models. Face centres and sizes are fractions of a
 * 1200 by 800 photo, so a scene point is the fraction times 1200 or 800. The tests load faces
 * through the models, let the event loop run, and then read the boxes, the lines or the models.
 * The drag cases are tables of steps replayed on the view's viewport, with the resulting places
 * compared as text.
 */
#include "editorfaces.h"

#include "groupnames/editor/graphicsfaceitemgroup.h"
#include "groupnames/editor/graphicsrowlineitemgroup.h"
#include "groupnames/editor/groupnamesfacesimagewidget.h"
#include "shell/qstringprinter.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

class ImageWidgetTest : public testing::Test {
protected:
    // The photo goes in before any face, because its size turns the fractions into scene points: a
    // face at 0.5, 0.5 has its centre at (600, 400).
    void SetUp() override
    {
        QImage photo(1200, 800, QImage::Format_RGB32);
        photo.fill(Qt::darkGray);
        models.faces.setImage(photo);
        widget.resize(600, 400);
        widget.show();
    }

    // A row or position of -1 means that the face has none. Pending events are run after the load,
    // so that work the widget may have queued is finished before a test looks at it.
    void load(const QList<EditorFace>& faces, int rowCount = 0)
    {
        models.load(faces, rowCount);
        QCoreApplication::processEvents();
    }

    // The face must have a box: for an index without one, value() gives a null pointer, which is
    // dereferenced here.
    QColor boxColour(int face_ix) const { return widget.faceBoxes().value(face_ix)->rectItem->pen().color(); }

    // The models stand before the widget because it is built with their addresses. Members are
    // destroyed in reverse order, so the widget also goes before them.
    EditorModels models;
    GroupNamesFacesImageWidget widget{&models.faces, &models.rows};
};

TEST_F(ImageWidgetTest, APlaceWithoutAFaceIdHasNoBoxAndAFaceInNoPositionNoLine)
{
    // Row 0 holds two places without an id and row 2 holds only "b" at a position, since "a" has
    // -1. No row therefore has two faces to join.
    load({{"", 0.2, 0.5, 0, 0}, {"", 0.4, 0.5, 0, 1}, {"a", 0.6, 0.5, 2, -1}, {"b", 0.8, 0.5, 2, 0}}, 3);
    EXPECT_EQ(widget.faceBoxes().keys(), (QList<int>{2, 3}));
    EXPECT_TRUE(widget.rowLineItems().isEmpty());
}

TEST_F(ImageWidgetTest, NeighboursOfARowAreJoinedFromEdgeToEdgeAtFiftyFivePercentOfEachBox)
{
    // The last two numbers are the width and height of the box, and x and y are its centre.
    load({{"a", 0.2, 0.5, 0, 0, 0, {}, 0.1, 0.2}, {"b", 0.5, 0.4, 0, 1, 0, {}, 0.1, 0.1}}, 1);
    // The key is the pair of face indexes in the model that the line joins, here 0 and 1.
    ASSERT_EQ(widget.rowLineItems().keys(), (QList<QPair<int, int>>{{0, 1}}));
    const GraphicsRowLineItemGroup* line = widget.rowLineItems().first();
    // Face a spans x 0.15-0.25 and y 0.4-0.6; widened by 5 % of its width on each side.
    EXPECT_NEAR(line->startPoint.x(), (0.25 + 0.005) * 1200, 1e-9);
    // Measured from the top of the box, not from its centre: 0.4 + 0.55 * 0.2 = 0.51, which is 408
    // in the scene.
    EXPECT_NEAR(line->startPoint.y(), (0.4 + 0.55 * 0.2) * 800, 1e-9);
    // Face b spans x 0.45-0.55 and y 0.35-0.45, so the line ends outside its left edge at 0.445 *
    // 1200 = 534 and at 0.405 * 800 = 324.
    EXPECT_NEAR(line->endPoint.x(), (0.45 - 0.005) * 1200, 1e-9);
    EXPECT_NEAR(line->endPoint.y(), (0.35 + 0.55 * 0.1) * 800, 1e-9);
    EXPECT_EQ(line->lineItem->pen().widthF(), 5);
}

TEST_F(ImageWidgetTest, GapsInARowStillJoinEachFaceToTheNext)
{
    // The positions are 0, 2 and 5, while the expected keys are face indexes. A line thus joins
    // the next face present in the row, not the next position number.
    load({{"a", 0.2, 0.5, 0, 0}, {"b", 0.4, 0.5, 0, 2}, {"c", 0.6, 0.5, 0, 5}}, 1);
    EXPECT_EQ(widget.rowLineItems().keys(), (QList<QPair<int, int>>{{0, 1}, {1, 2}}));
}

// One change of naming, applied to face 0, and the pen colour its box must have afterwards.
struct NamingCase {
    const char* name;
    std::function<void(GroupNamesFacesModel&)> act;
    QColor colour;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

class ImageWidgetNaming : public ImageWidgetTest, public testing::WithParamInterface<NamingCase> {};

TEST_P(ImageWidgetNaming, TheBoxTakesTheColourOfTheNewStatus)
{
    // The face starts as recognised under K0. The first case therefore changes only the subject,
    // while the other three have to bring in a new colour.
    load({{"a", 0.5, 0.5, -1, -1, GroupNameFace::StatusRecognized, "K0"}});
    GetParam().act(models.faces);
    EXPECT_EQ(boxColour(0), GetParam().colour);
    EXPECT_EQ(widget.faceBoxes().value(0)->rectItem->pen().widthF(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ImageWidgetNaming,
    testing::Values(NamingCase{"Recognised", [](GroupNamesFacesModel& m) { m.recognize(0, "K1"); }, QColor(0, 255, 0)},
                    NamingCase{"MatchedFromIgnored",
                               [](GroupNamesFacesModel& m) {
                                   // Ignoring first makes the match start from the grey of an
                                   // ignored face rather than from the green of a recognised one.
                                   m.ignore(0);
                                   m.match(0, "K1");
                               },
                               QColor(0, 0, 255)},
                    NamingCase{"Ignored", [](GroupNamesFacesModel& m) { m.ignore(0); }, QColor(0xc0, 0xc0, 0xc0)},
                    NamingCase{"Emptied", [](GroupNamesFacesModel& m) { m.empty(0); }, QColor(255, 255, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageWidgetTest, ANamingChangeLeavesTheMatchedSubjectAsTheToolTip)
{
    load({{"a", 0.5, 0.5}});
    models.faces.match(0, "K7");
    EXPECT_EQ(widget.faceBoxes().value(0)->rectItem->toolTip(), QStringLiteral("Name K7"));
}

TEST_F(ImageWidgetTest, ADoubleClickAddsAFaceOfTheAverageSizeCentredThere)
{
    // The averages are (0.05 + 0.15) / 2 = 0.1 for the width and (0.1 + 0.2) / 2 = 0.15 for the
    // height.
    load({{"a", 0.2, 0.2, -1, -1, 0, {}, 0.05, 0.1}, {"b", 0.7, 0.7, -1, -1, 0, {}, 0.15, 0.2}});
    // Straight to the scene: a point of the view would round the position to the view's pixels.
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setScenePos(QPointF(600, 300));
    click.setButton(Qt::LeftButton);
    // sendEvent delivers the event before it returns, so the new face can be counted at once.
    QApplication::sendEvent(widget.graphicsView()->scene(), &click);
    ASSERT_EQ(models.faces.faceCount(), 3);
    // The new face is appended at index 2. Its centre is 600 / 1200 = 0.5 and 300 / 800 = 0.375.
    const Face added = models.faces.face(2);
    EXPECT_DOUBLE_EQ(added.captureX, 0.5);
    EXPECT_DOUBLE_EQ(added.captureY, 0.375);
    EXPECT_DOUBLE_EQ(added.captureCX, 0.1);
    EXPECT_DOUBLE_EQ(added.captureCY, 0.15);
    EXPECT_TRUE(widget.faceBoxes().contains(2));
}

TEST_F(ImageWidgetTest, NoFaceIsAddedWithoutFacesOrWithoutAnImage)
{
    // The fixture has set a photo, but there is no face yet whose size could be averaged.
    widget.createFace(QPointF(600, 300));
    EXPECT_EQ(models.faces.faceCount(), 0);
    load({{"a", 0.2, 0.2}});
    // The case relies on clear() dropping the photo along with the faces. reset() then brings back
    // a face alone, so there is a size to average but no image.
    models.faces.clear();
    models.faces.reset(MakeFaces({{"a", 0.2, 0.2}}));
    widget.createFace(QPointF(600, 300));
    EXPECT_EQ(models.faces.faceCount(), 1);
}

TEST_F(ImageWidgetTest, InsertedFacesMoveTheBoxesAfterThem)
{
    load({{"0", 0.1, 0.5}, {"1", 0.2, 0.5}, {"2", 0.3, 0.5}, {"3", 0.4, 0.5}, {"4", 0.5, 0.5}, {"5", 0.6, 0.5}});
    // A copy of the map, taken before the insertion, keeps the old keys with their box pointers
    // for the comparison below.
    const auto boxes = widget.faceBoxes();
    // Two rows go in before index 3, so 3, 4 and 5 become 5, 6 and 7. The new rows 3 and 4 have no
    // face id and so get no box.
    models.faces.insertRows(3, 2);
    EXPECT_EQ(widget.faceBoxes().keys(), (QList<int>{0, 1, 2, 5, 6, 7}));
    // Comparing pointers shows that the existing box was given a new key and not built again.
    EXPECT_EQ(widget.faceBoxes().value(5), boxes.value(3));
    EXPECT_EQ(widget.faceBoxes().value(7), boxes.value(5));
}

TEST_F(ImageWidgetTest, SelectingFacesFromTheTableEmitsNothing)
{
    // The middle face has no id and hence no box, so the selection below includes an index with
    // nothing to select.
    load({{"a", 0.2, 0.5}, {"", 0.4, 0.5}, {"c", 0.6, 0.5}});
    QSignalSpy selected(&widget, &GroupNamesFacesImageWidget::facesSelected);
    widget.selectFaces({1, 2});
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_FALSE(widget.faceBoxes().value(0)->isSelected());
    EXPECT_TRUE(widget.faceBoxes().value(2)->isSelected());
}

TEST_F(ImageWidgetTest, ResizingKeepsTheWholePhotoInView)
{
    // The photo is 3:2. In 300 by 500 the width limits its scale, and in 900 by 200 the height
    // does.
    for (const QSize size : {QSize(300, 500), QSize(900, 200)}) {
        widget.resize(size);
        QCoreApplication::processEvents();
        const QRectF shown = widget.graphicsView()->mapToScene(widget.graphicsView()->viewport()->rect()).boundingRect();
        // The two scene units of slack allow for the viewport being measured in whole pixels.
        EXPECT_TRUE(shown.adjusted(-2, -2, 2, 2).contains(QRectF(0, 0, 1200, 800))) << size.width();
    }
}

// The editor makes the widget and loads the page before its window is first shown.
TEST(ImageWidgetShown, APhotoSetWhileHiddenFillsTheViewOnceShown)
{
    EditorModels models;
    QWidget window;
    window.resize(600, 400);
    // The widget is declared after its parent window, so it is destroyed first and leaves the
    // parent's list of children before the window goes.
    GroupNamesFacesImageWidget widget(&models.faces, &models.rows, &window);
    widget.resize(600, 400);
    QImage photo(1200, 800, QImage::Format_RGB32);
    photo.fill(Qt::darkGray);
    models.faces.setImage(photo);
    window.show();
    QCoreApplication::processEvents();
    const QRectF shown = widget.graphicsView()->mapToScene(widget.graphicsView()->viewport()->rect()).boundingRect();
    EXPECT_TRUE(shown.adjusted(-2, -2, 2, 2).contains(QRectF(0, 0, 1200, 800)));
    // The view has the photo's 3:2 shape, so a proper fit shows a width of about 1200. The limit
    // of 1440 catches a photo drawn too small, which the containment check alone would accept.
    EXPECT_LT(shown.width(), 1200 * 1.2) << "the photo fills the view";
}

// --- drawing rows -----------------------------------------------------------------------------

enum class Act { Press, Move, Release, Wait };

// A step of a drag: on a face's box (its id), or beside it by dx of the image width and dy of
// its height.
struct Step {
    Step(Act act, QString face, double dx = 0, double dy = 0) : act(act), face(std::move(face)), dx(dx), dy(dy) {}
    Act act;
    QString face;
    double dx;
    double dy;
};

// The places are texts of the form "id row:position", in the order of the faces in the model: "A
// 2:0" puts A first in row 2.
struct DrawCase {
    const char* name;
    QList<EditorFace> faces;
    int rowCount;
    QList<Step> steps;
    QStringList places;
    int rowsAfter;
    int dragLinesBeforeRelease; // -1: not looked at
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class RowDrawing : public ImageWidgetTest, public testing::WithParamInterface<DrawCase> {
protected:
    // The offsets count from the centre of the face. Positions come from the case's own list, so
    // changes made to the model during the drag do not move the points.
    QPoint pointOf(const Step& step) const
    {
        for (const EditorFace& face : GetParam().faces) {
            if (face.id == step.face)
                return widget.graphicsView()->mapFromScene(QPointF((face.x + step.dx) * 1200, (face.y + step.dy) * 800));
        }
        return {};
    }
};

TEST_P(RowDrawing, GivesTheRows)
{
    load(GetParam().faces, GetParam().rowCount);
    QWidget* viewport = widget.graphicsView()->viewport();
    // Stays at -1 unless a release step is replayed.
    int dragLines = -1;
    for (const Step& step : GetParam().steps) {
        switch (step.act) {
        case Act::Press: QTest::mousePress(viewport, Qt::LeftButton, {}, pointOf(step)); break;
        case Act::Move: {
            // A move has no button of its own. The held left button is given in the buttons state,
            // which marks the move as part of a drag.
            QMouseEvent move(QEvent::MouseMove, pointOf(step), viewport->mapToGlobal(pointOf(step)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            break;
        }
        case Act::Wait:
            // Past the pause after which the drag lines are drawn again.
            QTest::qWait(150);
            break;
        case Act::Release:
            // Has to be read before the release, since no drag lines may be left after it.
            dragLines = widget.dragLineItems().size();
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointOf(step));
            break;
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Places(models.faces), GetParam().places);
    EXPECT_EQ(models.rows.count(), GetParam().rowsAfter);
    if (GetParam().dragLinesBeforeRelease != -1) {
        EXPECT_EQ(dragLines, GetParam().dragLinesBeforeRelease);
    }
    EXPECT_TRUE(widget.dragLineItems().isEmpty());
}

// A, B and C lie at one height without a row, below P in row 0 and Q in row 1.
const QList<EditorFace> kLoose{{"A", 0.2, 0.7}, {"B", 0.4, 0.7}, {"C", 0.6, 0.7},
                               {"P", 0.5, 0.2, 0, 0}, {"Q", 0.5, 0.4, 1, 0}};
const QList<EditorFace> kXBY{{"X", 0.2, 0.5, 0, 0}, {"B", 0.4, 0.5, 0, 1}, {"Y", 0.6, 0.5, 0, 2},
                             {"C", 0.8, 0.3}};

// Rows are ordered by height: A, B and C at 0.7 become row 2, while A and B at 0.1 become row 0
// and push P and Q down. Starting on B in X-B-Y keeps the link to X and replaces the one to Y,
// giving X, B, C; starting beside B drops both. A drag that changes rows also numbers the faces
// without a row from 0, so C turns from "-1:-1" to "-1:0" after A and B are joined. Drags that
// join nothing leave "-1:-1".
INSTANTIATE_TEST_SUITE_P(
    Drags, RowDrawing,
    testing::Values(
        DrawCase{"PressAndReleaseOnABox", kLoose, 2, {{Act::Press, "A"}, {Act::Release, "A"}},
                 {"A -1:-1", "B -1:-1", "C -1:-1", "P 0:0", "Q 1:0"}, 2, -1},
        DrawCase{"PressAndReleaseBesideTheBoxes", kLoose, 2, {{Act::Press, "A", -0.1}, {Act::Release, "A", -0.1}},
                 {"A -1:-1", "B -1:-1", "C -1:-1", "P 0:0", "Q 1:0"}, 2, -1},
        DrawCase{"LooseFacesFormANewRowBelowTheOthers",
                 kLoose, 2, {{Act::Press, "A"}, {Act::Move, "B"}, {Act::Move, "C"}, {Act::Wait, ""}, {Act::Release, "C"}},
                 {"A 2:0", "B 2:1", "C 2:2", "P 0:0", "Q 1:0"}, 3, 2},
        DrawCase{"RightToLeftGivesTheSameRow",
                 kLoose, 2, {{Act::Press, "C"}, {Act::Move, "B"}, {Act::Move, "A"}, {Act::Release, "A"}},
                 {"A 2:0", "B 2:1", "C 2:2", "P 0:0", "Q 1:0"}, 3, -1},
        DrawCase{"ANewRowGoesToItsPlaceByHeight",
                 {{"A", 0.2, 0.1}, {"B", 0.4, 0.1}, {"P", 0.5, 0.3, 0, 0}, {"Q", 0.5, 0.6, 1, 0}},
                 2, {{Act::Press, "A"}, {Act::Move, "B"}, {Act::Release, "B"}},
                 {"A 0:0", "B 0:1", "P 1:0", "Q 2:0"}, 3, -1},
        DrawCase{"FromTheMiddleOfARowCutsTheRest",
                 kXBY, 1, {{Act::Press, "B"}, {Act::Move, "C"}, {Act::Release, "C"}},
                 {"X 0:0", "B 0:1", "Y -1:0", "C 0:2"}, 1, -1},
        DrawCase{"FromBesideAFaceCutsTheFacesBeforeIt",
                 kXBY, 1, {{Act::Press, "B", -0.07}, {Act::Move, "B"}, {Act::Move, "C"}, {Act::Release, "C"}},
                 {"X -1:0", "B 0:0", "Y -1:1", "C 0:1"}, 1, -1},
        DrawCase{"MovingBackDropsTheFacesPassed",
                 kLoose, 2,
                 {{Act::Press, "A"}, {Act::Move, "B"}, {Act::Move, "C"}, {Act::Wait, ""}, {Act::Move, "A", 0.1, -0.15},
                  {Act::Wait, ""}, {Act::Release, "A", 0.1, -0.15}},
                 {"A -1:-1", "B -1:-1", "C -1:-1", "P 0:0", "Q 1:0"}, 2, 0},
        DrawCase{"AQuickReleaseCommitsWithoutDrawing",
                 kLoose, 2, {{Act::Press, "A"}, {Act::Move, "B"}, {Act::Release, "B"}},
                 {"A 2:0", "B 2:1", "C -1:0", "P 0:0", "Q 1:0"}, 3, 0},
        // Positions that do not follow the faces from left to right: joining the row's ends
        // closes its chain, which is opened before the last face dragged.
        DrawCase{"JoiningTheEndsOfARowOpensTheRing",
                 {{"A", 0.2, 0.3, 0, 2}, {"B", 0.4, 0.5, 0, 0}, {"C", 0.6, 0.5, 0, 1}},
                 1, {{Act::Press, "A"}, {Act::Move, "B"}, {Act::Release, "B"}},
                 {"A 0:1", "B 0:2", "C 0:0"}, 1, -1},
        // An empty row sorts where the row before it does, so the new row goes after it.
        DrawCase{"AnEmptyRowKeepsItsPlaceBeforeANewRow",
                 {{"A", 0.2, 0.2}, {"B", 0.4, 0.2}, {"P", 0.5, 0.6, 1, 0}},
                 2, {{Act::Press, "A"}, {Act::Move, "B"}, {Act::Release, "B"}},
                 {"A 1:0", "B 1:1", "P 2:0"}, 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageWidgetTest, APressOnABoxReportsTheFace)
{
    load({{"a", 0.2, 0.5}, {"b", 0.6, 0.5}});
    QSignalSpy clicked(&widget, &GroupNamesFacesImageWidget::faceClicked);
    QGraphicsView* view = widget.graphicsView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(0.6 * 1200, 0.5 * 800)));
    // A press and a release together give exactly one signal. The assertion stops the test before
    // first() is called on an empty list.
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 1);
}

} // namespace
