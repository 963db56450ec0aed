/*
 * Drives a tree with hand-made mouse events and checks that a move with the button held becomes a
 * drag when the drag signal has a listener, and otherwise moves the selection. Press, move and
 * release go straight to the viewport in that order, and each is handled before the next is sent,
 * so the results can be checked at once.
 */
#include "shell/mytreectrl.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tree of two items, shown, with the left button pressed on the first and moved onto the
// second; the case says whether the tree's drag signal has a listener.
struct DragCase {
    const char* name;
    bool listened;
};

class MyTreeCtrlDrag : public testing::TestWithParam<DragCase> {};

// Sends one event at a viewport position. A move has no button that caused it, so it passes
// NoButton; buttons is what is held after the event, which is why the release passes none.
void Send(QWidget* viewport, QEvent::Type type, const QPoint& point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, viewport->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

TEST_P(MyTreeCtrlDrag, OnlyAListenedTreeTakesTheMoveForADrag)
{
    CMyTreeCtrl tree;
    auto* first = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("first")});
    auto* second = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("second")});
    tree.resize(200, 200);
    tree.show();
    std::vector<QTreeWidgetItem*> dragged;
    if (GetParam().listened)
        QObject::connect(&tree, &CMyTreeCtrl::itemDragged, [&](QTreeWidgetItem* item) { dragged.push_back(item); });

    QWidget* viewport = tree.viewport();
    const QPoint from = tree.visualItemRect(first).center();
    const QPoint to = tree.visualItemRect(second).center();
    // Qt takes a shorter move for a click, so without this distance the listened case would prove
    // nothing.
    ASSERT_GE((to - from).manhattanLength(), QApplication::startDragDistance());
    Send(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Send(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    Send(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);

    if (GetParam().listened) {
        EXPECT_EQ(dragged, std::vector<QTreeWidgetItem*>{first});
        EXPECT_EQ(tree.currentItem(), first) << "the move started the drag and went no further";
    } else {
        EXPECT_TRUE(dragged.empty());
        EXPECT_EQ(tree.currentItem(), second) << "the selection follows the held button";
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, MyTreeCtrlDrag,
                         testing::Values(DragCase{"Listened", true}, DragCase{"NobodyListens", false}),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

} // namespace
