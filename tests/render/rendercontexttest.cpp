/*
 * Checks how frames are mapped to device pixels, which bytes a freshly initialised context holds,
 * and how a leading span is cut off a text. Mapping and scanning are table-driven: each case runs
 * through one shared body, and its name becomes the test's suffix. A context goes through
 * InitRenderContext first, then MapFrameToFrame, and only then can MapFrameToDevice use the
 * mapping.
 */
#include "render/rendercontext.h"
#include "render/textscan.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qyvImage::TQyvFrame;

TQyvFrame Frame(std::int32_t unit, double x, double y, double width, double height, double rotation = 0.0)
{
    TQyvFrame frame;
    frame.unit = unit;
    frame.x = x;
    frame.y = y;
    frame.width = width;
    frame.height = height;
    frame.rotation = rotation;
    return frame;
}

struct MappingCase {
    const char* name;
    TQyvFrame source;
    TQyvFrame device;
    TQyvFrame frame;
    TQyvFrame expected;
};

class FrameToDevice : public ::testing::TestWithParam<MappingCase> {};

TEST_P(FrameToDevice, LandsWhereTheMappingPutsIt)
{
    const MappingCase& c = GetParam();
    RenderContext context;
    InitRenderContext(context, {0, 0, 100, 100});
    MapFrameToFrame(context, c.source, c.device);
    const TQyvFrame mapped = MapFrameToDevice(context, c.frame);
    EXPECT_EQ(mapped.unit, qyvImage::kUnitPixels);
    EXPECT_NEAR(mapped.x, c.expected.x, 1e-9);
    EXPECT_NEAR(mapped.y, c.expected.y, 1e-9);
    EXPECT_NEAR(mapped.width, c.expected.width, 1e-9);
    EXPECT_NEAR(mapped.height, c.expected.height, 1e-9);
    // Compared exactly, unlike the coordinates: the cases expect the turn, a fraction of a full
    // circle, to come through unchanged.
    EXPECT_EQ(mapped.rotation, c.expected.rotation);
}

// In the quarter-turn case the scales are 100/10 = 10 across and 200/10 = 20 down. Width 2 then
// runs downwards and becomes 2*20 = 40, and height 1 becomes 1*10 = 10. After a half turn the same
// frame gives 2*10 = 20 by 1*20 = 20.
INSTANTIATE_TEST_SUITE_P(RenderContext, FrameToDevice,
    ::testing::Values(
        // The source frame itself covers the device frame.
        MappingCase {"SourceFrameIsTheDeviceFrame", Frame(3, 4, 5, 8, 10), Frame(0, 300, 200, 400, 500),
            Frame(3, 4, 5, 8, 10), Frame(0, 300, 200, 400, 500)},
        // 25.4 mm right of the centre is one inch, 50 pixels at 50 pixels per inch.
        MappingCase {"MillimetresThroughAnInchContext", Frame(3, 0, 0, 8, 10), Frame(0, 200, 250, 400, 500),
            Frame(4, 25.4, 50.8, 50.8, 25.4), Frame(0, 250, 350, 100, 50)},
        // Turned a quarter, the width runs along the device's y and takes its scale.
        MappingCase {"QuarterTurnSwapsTheScales", Frame(1, 0, 0, 10, 10), Frame(0, 0, 0, 100, 200),
            Frame(1, 0, 0, 2, 1, 0.25), Frame(0, 0, 0, 40, 10, 0.25)},
        MappingCase {"HalfTurnKeepsTheScales", Frame(1, 0, 0, 10, 10), Frame(0, 0, 0, 100, 200),
            Frame(1, 0, 0, 2, 1, 0.5), Frame(0, 0, 0, 20, 20, 0.5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderContext, ATurnedFrameIsRefusedAndTheContextStays)
{
    RenderContext context;
    InitRenderContext(context, {0, 0, 10, 10});
    MapFrameToFrame(context, Frame(3, 1, 2, 3, 4), Frame(0, 5, 5, 10, 10));
    RenderContext before;
    // Copied as raw bytes because the memcmp below also sees padding, which plain assignment need
    // not carry over.
    std::memcpy(static_cast<void*>(&before), &context, sizeof context);
    // A turn on either side is refused, even a half turn on the device side. The exception has to
    // come before anything is written, or the byte comparison at the end fails.
    EXPECT_THROW(MapFrameToFrame(context, Frame(3, 0, 0, 1, 1, 0.25), Frame(0, 5, 5, 10, 10)),
        qyvImage::IllegalMappingParameter);
    EXPECT_THROW(MapFrameToFrame(context, Frame(3, 0, 0, 1, 1), Frame(0, 5, 5, 10, 10, 0.5)),
        qyvImage::IllegalMappingParameter);
    EXPECT_EQ(std::memcmp(&before, &context, sizeof context), 0);
}

TEST(RenderContext, InitialisingWritesEveryByteOfTheRecord)
{
    RenderContext context;
    // With this fill, a byte that initialising leaves alone shows up as 0xAB where zero is
    // expected, padding included.
    std::memset(static_cast<void*>(&context), 0xAB, sizeof context);
    InitRenderContext(context, {1, 2, 3, 4});
    // Bytes not set below must be zero. The frame at 16 holds a 4-byte unit, 4 bytes of padding,
    // then x and y of 8 bytes each, which puts its width at 16 + 24 = 40 and its height at 48.
    unsigned char expected[184] = {};
    const std::int32_t rect[4] = {1, 2, 3, 4};
    std::memcpy(expected, rect, sizeof rect);
    const std::int32_t one = 1;
    const double unitValue = 1.0;
    std::memcpy(expected + 16, &one, 4);            // unit frame in abstract units
    std::memcpy(expected + 16 + 24, &unitValue, 8); // its width
    std::memcpy(expected + 16 + 32, &unitValue, 8); // its height
    std::memcpy(expected + 64, &one, 4);            // source origin in abstract units
    std::memcpy(expected + 64 + 64 + 8, &unitValue, 8); // scale x
    std::memcpy(expected + 64 + 64 + 16, &unitValue, 8); // scale y
    EXPECT_EQ(std::memcmp(&context, expected, sizeof expected), 0);
}

// In each case taken followed by left gives text again: nothing is lost or skipped.
struct ScanCase {
    const char* name;
    const char* text;
    const char* set;
    bool including;
    const char* taken;
    const char* left;
};

class Scanning : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scanning, TakesTheLeadingSpan)
{
    const ScanCase& c = GetParam();
    QString text = QString::fromUtf8(c.text);
    const QString set = QString::fromUtf8(c.set);
    // Both functions shorten text in place and return what they cut off, so the result and the
    // remainder are checked separately. The set is a list of single characters, not a substring to
    // find.
    const QString taken = c.including ? TakeSpanIncluding(text, set) : TakeSpanExcluding(text, set);
    EXPECT_EQ(taken, QString::fromUtf8(c.taken));
    EXPECT_EQ(text, QString::fromUtf8(c.left));
}

INSTANTIATE_TEST_SUITE_P(TextScan, Scanning,
    ::testing::Values(ScanCase {"ExcludingStopsAtASetCharacter", "abc;def", ";,", false, "abc", ";def"},
        ScanCase {"ExcludingAtASetCharacterTakesNothing", ";abc", ";", false, "", ";abc"},
        ScanCase {"ExcludingWithoutASetCharacterTakesAll", "abc", ";", false, "abc", ""},
        ScanCase {"IncludingTakesTheRunOfSetCharacters", "12a3", "0123456789", true, "12", "a3"},
        ScanCase {"IncludingElsewhereTakesNothing", "a12", "0123456789", true, "", "a12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextScan, ALeadingCharacterIsTakenOnlyWhenItIsThere)
{
    QString text = QStringLiteral("%d");
    // The 'd' is present but second, so it is refused and text must stay whole; otherwise the next
    // call would not find its '%'.
    EXPECT_FALSE(TakeLeadingChar(text, QLatin1Char('d')));
    EXPECT_TRUE(TakeLeadingChar(text, QLatin1Char('%')));
    EXPECT_EQ(text, QStringLiteral("d"));
    QString empty;
    EXPECT_FALSE(TakeLeadingChar(empty, QLatin1Char('%')));
}

} // namespace
