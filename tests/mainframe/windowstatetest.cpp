/*
 * Checks that a window placement survives the trip to 44 bytes and back, and that 43 or 45 bytes
 * are refused.
 */
#include "mainframe/windowstate.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, IsTheFortyFourByteRecord)
{
    WINDOWPLACEMENT placement;
    placement.length = 44;
    placement.flags = 2;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {-8, -8};
    placement.rcNormalPosition = {10, 20, 1034, 788};
    const QByteArray bytes = PlacementToBytes(placement);
    ASSERT_EQ(bytes.size(), 44);
    EXPECT_EQ(bytes.left(12), QByteArray("\x2c\0\0\0\x02\0\0\0\x03\0\0\0", 12));
    // Offset 20 is ptMaxPosition.x, after three 4-byte fields and the minimum position: -8, low
    // byte first.
    EXPECT_EQ(bytes.mid(20, 4), QByteArray("\xf8\xff\xff\xff", 4));
    // The bottom edge comes last: 788 is 0x0314.
    EXPECT_EQ(bytes.right(4), QByteArray("\x14\x03\0\0", 4));

    WINDOWPLACEMENT back;
    ASSERT_TRUE(PlacementFromBytes(bytes, back));
    EXPECT_EQ(PlacementToBytes(back), bytes);
    EXPECT_FALSE(PlacementFromBytes(bytes.left(43), back));
    EXPECT_FALSE(PlacementFromBytes(bytes + QByteArray(1, '\0'), back));
}

} // namespace
