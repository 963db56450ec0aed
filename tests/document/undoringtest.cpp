/*
 * Checks an undo ring in which Add collects values in an open step and Push closes them as one
 * action. Undo and Redo move by one action and return a pointer to its values, or null when there
 * is none.
 */
#include "document/undoring.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One closed action per value.
void Record(UndoRing<int>& ring, std::vector<int> values)
{
    for (const int value : values)
        ring.Add(value);
    // Without this, the values of the next call would join the same action.
    ring.Push();
}

TEST(UndoRing, AFreshRingHasNothingToUndoOrRedo)
{
    UndoRing<int> ring;
    EXPECT_FALSE(ring.CanUndo());
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_EQ(ring.Undo(), nullptr);
    EXPECT_EQ(ring.Redo(), nullptr);
    ring.Push();
    EXPECT_FALSE(ring.CanUndo()) << "an empty step is not closed";
}

TEST(UndoRing, OneActionIsUndoneAndRedoneWhole)
{
    UndoRing<int> ring;
    Record(ring, {1, 2, 3});
    ASSERT_TRUE(ring.CanUndo());
    // Undo returns the values in the order they were added, so a caller that must revert them last
    // to first has to walk them backwards.
    const auto* undone = ring.Undo();
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(*undone, std::vector<int>({1, 2, 3}));
    EXPECT_FALSE(ring.CanUndo());
    ASSERT_TRUE(ring.CanRedo());
    const auto* redone = ring.Redo();
    ASSERT_NE(redone, nullptr);
    EXPECT_EQ(*redone, std::vector<int>({1, 2, 3}));
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_TRUE(ring.CanUndo());
}

TEST(UndoRing, ANewChangeAfterAnUndoDropsTheRedo)
{
    UndoRing<int> ring;
    Record(ring, {1});
    Record(ring, {2});
    ring.Undo();
    // Takes the place of the undone 2, so the undos below give 3 and then 1.
    Record(ring, {3});
    EXPECT_FALSE(ring.CanRedo());
    EXPECT_EQ(*ring.Undo(), std::vector<int>({3}));
    EXPECT_EQ(*ring.Undo(), std::vector<int>({1}));
    EXPECT_FALSE(ring.CanUndo());
}

// The ring holds 15 actions. Undoing runs from 16 down to 2, and action 1 has been pushed out.
TEST(UndoRing, SixteenActionsLeaveTheLastFifteenToUndo)
{
    UndoRing<int> ring;
    for (int action = 1; action <= 16; ++action)
        Record(ring, {action});
    int undone = 0;
    int last = 0;
    while (const auto* step = ring.Undo()) {
        ++undone;
        last = step->front();
    }
    EXPECT_EQ(undone, 15);
    EXPECT_EQ(last, 2);
}

TEST(UndoRing, ClearingForgetsEverything)
{
    UndoRing<int> ring;
    Record(ring, {1});
    Record(ring, {2});
    ring.Undo();
    ring.Clear();
    EXPECT_FALSE(ring.CanUndo());
    EXPECT_FALSE(ring.CanRedo());
}

} // namespace
