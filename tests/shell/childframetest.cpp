/*
 * Creates a pane in a shown parent and checks that it starts hidden, keeps its id, and calls its
 * show and hide hooks once for each real change, so that a repeated request calls nothing.
 */
#include "shell/childframe.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

class CountingFrame : public CChildFrame {
public:
    int shows = 0;
    int hides = 0;

protected:
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

TEST(ChildFrame, StaysHiddenUntilShownAndTellsEachChangeOnce)
{
    QWidget frame;
    frame.show();
    CountingFrame pane;
    ASSERT_TRUE(pane.CreatePane(&frame, QRect(0, 0, 200, 100), 3));
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.GetChildId(), 3);
    EXPECT_EQ(pane.parentWidget(), &frame);

    pane.ShowFrame();
    pane.ShowFrame();
    EXPECT_TRUE(pane.isVisible());
    EXPECT_EQ(pane.shows, 1);
    pane.HideFrame();
    pane.HideFrame();
    EXPECT_FALSE(pane.isVisible());
    EXPECT_EQ(pane.hides, 1);
    EXPECT_EQ(pane.GetMenuId(), 0u);
}

} // namespace
