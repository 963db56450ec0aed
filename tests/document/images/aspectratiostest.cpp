/*
 * Checks the set of aspect ratio guides outside the dialog: its stored form, the defaults kept in
 * the settings, and the choice of the widest guide. Unknown schema words are produced by patching
 * the writer's own bytes. The default tests run against a temporary settings folder, and the table
 * at the end traces the widest guide for landscape, portrait and switched-off cases.
 */
#include "document/images/aspectratios.h"

#include "foundation/archivebytes.h"
#include "platform/registry/temporarysettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::WrittenBy;

AspectRatio Guide(const char* description, std::int32_t x, std::int32_t y, bool on = true)
{
    AspectRatio guide;
    guide.Description = QString::fromLatin1(description);
    guide.X = x;
    guide.Y = y;
    guide.On = on;
    return guide;
}

AspectRatioSet OneGuide()
{
    AspectRatioSet set;
    set.Presets = {Guide("4:5", 4, 5)};
    return set;
}

// The stored bytes of one guide with the given schema words: first word, the guide's own.
Bytes WithSchemaWords(std::uint8_t first, std::uint8_t inner)
{
    Bytes bytes = WrittenBy([](Archive& archive) { WriteAspectRatios(archive, OneGuide()); });
    // Words are stored low byte first, so offset 1 is the high byte, the version, of the first
    // word. The count takes bytes 2 to 5 and the guide's own word bytes 6 and 7.
    bytes.at(1) = first;
    bytes.at(7) = inner; // after the first word and the count
    return bytes;
}

// The unnamed namespace keeps this type apart from the SchemaCase in the group tests, which has
// other members.
struct SchemaCase {
    const char* name;
    std::uint8_t first;
    std::uint8_t inner;
};

class AspectRatiosSchema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(AspectRatiosSchema, AnUnknownVersionIsRefused)
{
    Blob blob(WithSchemaWords(GetParam().first, GetParam().inner));
    AspectRatioSet read;
    EXPECT_THROW(ReadAspectRatios(blob.archive, read), Archive::BadSchema);
}

// Each case keeps one of the two words at version 1, so the other one is the cause of the refusal.
INSTANTIATE_TEST_SUITE_P(, AspectRatiosSchema,
                         ::testing::Values(SchemaCase{"FirstWordVersion4", 4, 1}, SchemaCase{"FirstWordVersion0", 0, 1},
                                           SchemaCase{"InnerWordVersion2", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class DefaultAspectRatios : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test goes on without a valid folder. The
    // fixture is built anew for each test, which is why the first one finds no stored value.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    TemporarySettingsFolder folder;
};

TEST_F(DefaultAspectRatios, WithoutAStoredValueAreTheThreeBuiltInGuides)
{
    AspectRatioSet set;
    ASSERT_TRUE(LoadDefaultAspectRatios(set));
    ASSERT_EQ(set.Presets.size(), 3u);
    const struct {
        const char* description;
        std::int32_t x, y;
        std::uint32_t color;
    } expected[] = {{"4:5", 4, 5, 0x0000FF}, {"5:7", 5, 7, 0x00FFFF}, {"2:3", 2, 3, 0x40FF00}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(set.Presets[i].Description, QString::fromLatin1(expected[i].description));
        EXPECT_EQ(set.Presets[i].X, expected[i].x);
        EXPECT_EQ(set.Presets[i].Y, expected[i].y);
        EXPECT_EQ(set.Presets[i].Color, expected[i].color);
        EXPECT_TRUE(set.Presets[i].On);
    }
    EXPECT_FALSE(set.TrimOn);
    EXPECT_EQ(set.HeadGuideTop, 0.08f);
}

TEST_F(DefaultAspectRatios, ASavedSetReadsBack)
{
    AspectRatioSet saved = OneGuide();
    saved.Presets[0].OwnerId = CObjectID(QStringLiteral("owner"));
    saved.Presets[0].Color = 0x123456;
    saved.TrimOn = true;
    saved.TrimX = 5;
    saved.TrimY = 7;
    saved.HeadGuideCentre = 0.4f;
    ASSERT_TRUE(SaveDefaultAspectRatios(saved));
    // Loaded into a fresh set, so equality can only come from the stored values.
    AspectRatioSet read;
    ASSERT_TRUE(LoadDefaultAspectRatios(read));
    EXPECT_EQ(read, saved);
}

// The program-wide set lives for the whole run: this is the only test of the program that
// touches it.
TEST_F(DefaultAspectRatios, ASetReplacingTheProgramsOneIsAnsweredAndStored)
{
    SetDefaultAspectRatios(OneGuide());

    EXPECT_EQ(GetDefaultAspectRatios(), OneGuide());
    // The addresses are compared: both functions hand out the same object, not equal copies.
    EXPECT_EQ(&GetDefaultAspectRatiosForWorkspace(), &GetDefaultAspectRatios());
    // Replacing the program's set must also save it, with no separate call to
    // SaveDefaultAspectRatios.
    AspectRatioSet stored;
    ASSERT_TRUE(LoadDefaultAspectRatios(stored));
    EXPECT_EQ(stored, OneGuide());
}

struct WidestCase {
    const char* name;
    std::vector<AspectRatio> presets;
    QSize size;
    bool onlySwitchedOn;
    QSize expected;
};

class WidestAspectRatio : public ::testing::TestWithParam<WidestCase> {};

// The result is the guide's own pair of numbers, turned to match the size and not scaled to it:
// 2:3 in a 300 by 200 landscape gives 3 by 2.
TEST_P(WidestAspectRatio, IsOrientedLikeTheSize)
{
    AspectRatioSet set;
    set.Presets = GetParam().presets;
    EXPECT_EQ(GetWidestAspectRatio(set, GetParam().size, GetParam().onlySwitchedOn), GetParam().expected);
}

const QSize kLandscape(300, 200);
const QSize kPortrait(200, 300);
// Compared as longer side to shorter side, 4:5 is 1.25 and 2:3 is 1.5, so 2:3 is the widest in
// both orientations.
const std::vector<AspectRatio> kTwo = {Guide("4:5", 4, 5), Guide("2:3", 2, 3)};
const std::vector<AspectRatio> kTwoOff = {Guide("4:5", 4, 5, false), Guide("2:3", 2, 3, false)};
// Both are 1.5 whichever way round they are written. On a tie the earlier one stays, so the answer
// is 3 by 2 and not 6 by 4.
const std::vector<AspectRatio> kEqual = {Guide("a", 2, 3), Guide("b", 6, 4)};

// With all guides off the answer depends on the orientation: a landscape gives 1 by 1, while a
// portrait gives back its own size, 200 by 300. Callers that ask for switched-on guides have to
// cope with both.
INSTANTIATE_TEST_SUITE_P(
    , WidestAspectRatio,
    ::testing::Values(WidestCase{"Landscape", kTwo, kLandscape, true, QSize(3, 2)},
                      WidestCase{"Portrait", kTwo, kPortrait, true, QSize(2, 3)},
                      WidestCase{"SquareCountsAsPortrait", kTwo, QSize(50, 50), true, QSize(2, 3)},
                      WidestCase{"AllOffLandscape", kTwoOff, kLandscape, true, QSize(1, 1)},
                      WidestCase{"AllOffPortrait", kTwoOff, kPortrait, true, kPortrait},
                      WidestCase{"OffCountWhenAllAsked", kTwoOff, kLandscape, false, QSize(3, 2)},
                      WidestCase{"EqualRatiosKeepTheEarlierLandscape", kEqual, kLandscape, true, QSize(3, 2)},
                      WidestCase{"EqualRatiosKeepTheEarlierPortrait", kEqual, kPortrait, true, QSize(2, 3)},
                      WidestCase{"NarrowerThanSquareLandscape", {Guide("1:1", 1, 1)}, kLandscape, true, QSize(1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
