// What the text editor does to its text objects: sizes and opacities shown and read back,
// the size arrows over runs of mixed sizes, and a curved text copied out to be edited and
// written back whole, its labels included.
#include "editorstestsupport.h"

#include "../../platform/designengine/designenginetestsupport.h"

#include "design/editors/designtextedits.h"
#include "design/editors/elementcalls.h"
#include "imaging/units.h"
#include "oleauto/bstr.h"
#include "oleauto/takebstr.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace designeditorstest {
namespace {

using qyvImage::TextCharFormat;

// One row for ShownTextSizeTest. A raw size is a fraction of the extent's width, so the shown
// number is raw times width, written in the extent's unit. inUnits false asks for the raw number
// whatever the unit is.
struct ShownSizeCase {
    const char* name;
    double raw;
    std::int32_t unit;
    double width;
    bool inUnits;
    const char* shown;
};

class ShownTextSizeTest : public ::testing::TestWithParam<ShownSizeCase> {};

TEST_P(ShownTextSizeTest, ShowsTheUnitOfTheExtent)
{
    const ShownSizeCase& c = GetParam();
    EXPECT_EQ(ShownTextSize(c.raw, {c.unit, c.width, 1.0, 0.0}, c.inUnits), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ShownTextSizeTest,
    ::testing::Values(ShownSizeCase{"PercentOfHalfWidth", 0.1, qyvImage::kUnitRelative, 0.5, true, "5%"},
                      ShownSizeCase{"Inches", 0.25, qyvImage::kUnitInches, 2.0, true, "0.5\""},
                      ShownSizeCase{"Millimetres", 0.1, qyvImage::kUnitMillimetres, 50.0, true, "5mm"},
                      ShownSizeCase{"Twips", 0.1, qyvImage::kUnitTwips, 1440.0, true, "144tw"},
                      ShownSizeCase{"OtherKindRaw", 0.1, qyvImage::kUnitAbstract, 3.0, true, "0.1"},
                      ShownSizeCase{"FittedRaw", 0.1, qyvImage::kUnitRelative, 0.5, false, "0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reverse direction: typed text in, raw size out. An empty raw means that the input is refused
// and the caller has no new size to apply.
struct TypedSizeCase {
    const char* name;
    const char* typed;
    std::int32_t unit;
    double width;
    std::optional<double> raw;
};

class TypedTextSizeTest : public ::testing::TestWithParam<TypedSizeCase> {};

// Sizes below 0.1, typed or converted, change nothing.
TEST_P(TypedTextSizeTest, ReadsTheShownUnit)
{
    const TypedSizeCase& c = GetParam();
    const std::optional<double> raw = TypedTextSize(QString::fromUtf8(c.typed), {c.unit, c.width, 1.0, 0.0}, true);
    // Both must hold a value or neither, and the assertion stops the test otherwise, so *c.raw can
    // be read below once raw is known to be set.
    ASSERT_EQ(raw.has_value(), c.raw.has_value());
    if (raw) {
        EXPECT_DOUBLE_EQ(*raw, *c.raw);
    }
}

// Typed numbers are divided by the width: 10% is 0.10, over 0.5 gives 0.2, and 5mm over 50 gives
// 0.1, the smallest size accepted. A number without a suffix is taken in the extent's unit, so "1"
// on 50 mm becomes 0.02 and is refused although 1 itself is above the limit. Text that is no
// number gives an empty result too.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TypedTextSizeTest,
    ::testing::Values(TypedSizeCase{"TenPercent", "10%", qyvImage::kUnitRelative, 0.5, 0.2},
                      TypedSizeCase{"Millimetres", "5mm", qyvImage::kUnitMillimetres, 50.0, 0.1},
                      TypedSizeCase{"TooSmallTyped", "0.05", qyvImage::kUnitAbstract, 1.0, std::nullopt},
                      TypedSizeCase{"Zero", "0", qyvImage::kUnitAbstract, 1.0, std::nullopt},
                      TypedSizeCase{"TooSmallConverted", "1", qyvImage::kUnitMillimetres, 50.0, std::nullopt},
                      TypedSizeCase{"NotANumber", "big", qyvImage::kUnitAbstract, 1.0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Opacity is stored as 0 to 255. Showing 128 gives 50.2 percent, cut to 50%, while typing 50%
// gives 127.5, which becomes 127, so a shown value typed back need not restore the stored one.
// Typed values outside 0 to 100 end at the nearest limit, and the percent sign may be left out.
TEST(TextOpacityTest, ShowsWholePercentsAndClampsTyped)
{
    EXPECT_EQ(ShownOpacity(128), "50%");
    EXPECT_EQ(ShownOpacity(255), "100%");
    EXPECT_EQ(TypedOpacity("150"), 255);
    EXPECT_EQ(TypedOpacity("50%"), 127);
    EXPECT_EQ(TypedOpacity("-3"), 0);
}

class TextObjectEditsTest : public ::testing::Test {
protected:
    // The engines are registered once for the suite, before a test asks NewElement for an object
    // by its class id.
    static void SetUpTestSuite() { RegisterEngines(); }

    // The mask names the fields that count, so applying this format changes the size and leaves
    // effects, opacity and the rest of the run as they were.
    static TextCharFormat Sized(double size)
    {
        TextCharFormat format;
        format.mask = qyvImage::kTextCharSize;
        format.size = size;
        return format;
    }
    // Reads the size of the single character at position. A failed read is recorded but does not
    // stop the test, and the value returned is then whatever the format holds.
    static double SizeAt(IDesignText& text, std::int32_t position)
    {
        TextCharFormat format;
        format.mask = qyvImage::kTextCharSize;
        EXPECT_EQ(text.GetCharFormat(position, 1, &format), S_OK);
        return format.size;
    }
};

// Each run of one size steps by itself; a step below 0.1 stops at 0.1.
TEST_F(TextObjectEditsTest, SizeArrowsStepEachRun)
{
    const auto element = NewElement(CLSID_DesignTextObject);
    const auto text = Ask<IDesignTextFrame>(element.Get(), IID_IDesignTextFrame);
    ASSERT_EQ(text->SetText(u"aaabbbcc", -1), S_OK);
    ASSERT_EQ(text->SetCharFormat(0, 3, Sized(0.2)), S_OK);
    ASSERT_EQ(text->SetCharFormat(3, 3, Sized(0.5)), S_OK);
    ASSERT_EQ(text->SetCharFormat(6, 2, Sized(0.15)), S_OK);
    // The range is half open and starts inside the first run, which is split: position 0 keeps 0.2
    // while positions 1 and 2 go to 0.3. The other runs go from 0.5 to 0.6 and from 0.15 to 0.25,
    // each from its own size.
    StepRunSizes(*text.Get(), 1, 8, 0.1);
    EXPECT_DOUBLE_EQ(SizeAt(*text.Get(), 0), 0.2);
    EXPECT_DOUBLE_EQ(SizeAt(*text.Get(), 1), 0.3);
    EXPECT_DOUBLE_EQ(SizeAt(*text.Get(), 4), 0.6);
    EXPECT_DOUBLE_EQ(SizeAt(*text.Get(), 7), 0.25);
    // 0.25 less 0.2 would be 0.05, below the limit, so the run ends at 0.1.
    StepRunSizes(*text.Get(), 6, 8, -0.2);
    EXPECT_DOUBLE_EQ(SizeAt(*text.Get(), 6), 0.1);
    // Nothing selected: the insertion format steps.
    ASSERT_EQ(text->SetInsertionFormat(Sized(1.0)), S_OK);
    StepRunSizes(*text.Get(), 2, 2, 0.1);
    TextCharFormat insertion;
    ASSERT_EQ(text->GetInsertionFormat(&insertion), S_OK);
    EXPECT_DOUBLE_EQ(insertion.size, 1.1);
}

// Collects the ranges that carry the label as pairs of start and count, not start and end. The
// enumerator is asked for one range at a time, and anything other than S_OK ends the loop.
std::vector<std::pair<int, int>> LabelRanges(ICurvedTextLabels* labels, const char16_t* name)
{
    ComPtr<IEnumTextRanges> ranges;
    EXPECT_EQ(labels->EnumLabelRanges(0, -1, name, ranges.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::pair<int, int>> all;
    std::int32_t start = 0, count = 0;
    while (ranges->Next(1, &start, &count, nullptr) == S_OK)
        all.emplace_back(start, count);
    return all;
}

// A curved text copied into a text object and written back holds what it held, its labels
// too: the write-back carries each label's ranges into the new characters.
TEST_F(TextObjectEditsTest, CurvedTextComesBackWholeWithItsLabels)
{
    const auto element = NewElement(CLSID_CurvedTextObject);
    const auto curved = Ask<ICurvedText>(element.Get(), IID_ICurvedText);
    const auto content = Ask<IFormattedText>(element.Get(), IID_IFormattedText);
    const auto labels = Ask<ICurvedTextLabels>(element.Get(), IID_ICurvedTextLabels);
    ASSERT_EQ(content->InsertText(u"Class of 2027", -1), S_OK);
    // "Class of " takes nine characters, so the range of 4 at position 9 is exactly "2027". The
    // bold format and the label cover the same characters, which gives the copy a run boundary and
    // the write-back a label range to restore.
    TextCharFormat bold = Sized(0.3);
    bold.mask |= qyvImage::kTextCharBold;
    bold.effects = qyvImage::kTextEffectBold;
    ASSERT_EQ(content->SetCharFormat(9, 4, bold), S_OK);
    ASSERT_EQ(labels->SetLabel(9, 4, u"Year"), S_OK);
    ASSERT_EQ(curved->SetSizeExtent({qyvImage::kUnitInches, 4.0, 1.0, 0.0}), S_OK);
    ASSERT_EQ(curved->SetScaleFactor(1.25), S_OK);
    ASSERT_EQ(curved->SetHorizontalAlignment(2), S_OK);
    // Taken after the last setter, so the bytes also cover the extent, the scale factor and the
    // alignment, which the end of the test compares only through this data.
    const QByteArray before = designenginetest::DataOf(element.Get());

    const ComPtr<IDesignTextFrame> copy = MakeTextFromCurved(element.Get());
    ASSERT_TRUE(copy);
    BSTR text = nullptr;
    ASSERT_EQ(copy->GetText(0, -1, &text), S_OK);
    EXPECT_EQ(oleauto::TakeBstr(text), "Class of 2027");
    // Position 10 lies inside the bold run, so this shows that the copy took the run's size and
    // not just its characters.
    EXPECT_DOUBLE_EQ(SizeAt(*copy.Get(), 10), 0.3);
    qyvImage::TextParaFormat paragraph;
    ASSERT_EQ(copy->GetParaFormat(0, 1, &paragraph), S_OK);
    EXPECT_EQ(paragraph.alignment, 2u);

    StoreTextToCurved(*copy.Get(), element.Get());
    EXPECT_EQ(LabelRanges(labels.Get(), u"Year"), (std::vector<std::pair<int, int>>{{9, 4}}));
    EXPECT_EQ(designenginetest::DataOf(element.Get()), before);
}

// One selection and what the editor must show for it. start and end are half open; equal values
// stand for a caret. An empty size string means no common size.
struct SelectionCase {
    const char* name;
    std::int32_t start;
    std::int32_t end;
    bool fit;
    const char* size;
    bool sizeEnabled;
    Qt::CheckState bold;
};

// Takes the parameter through WithParamInterface because TextObjectEditsTest already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class TextSelectionShownTest : public TextObjectEditsTest, public ::testing::WithParamInterface<SelectionCase> {};

// "aaabbb": the a's bold at 0.2, the b's plain at 0.5, sized in percent of half the width.
TEST_P(TextSelectionShownTest, ShowsWhatTheSelectionHasInCommon)
{
    const SelectionCase& c = GetParam();
    const auto element = NewElement(CLSID_DesignTextObject);
    const auto text = Ask<IDesignTextFrame>(element.Get(), IID_IDesignTextFrame);
    ASSERT_EQ(text->SetText(u"aaabbb", -1), S_OK);
    ASSERT_EQ(text->SetSizeExtent({qyvImage::kUnitRelative, 0.5, 1.0, 0.0}), S_OK);
    TextCharFormat bold = Sized(0.2);
    bold.mask |= qyvImage::kTextCharBold;
    bold.effects = qyvImage::kTextEffectBold;
    ASSERT_EQ(text->SetCharFormat(0, 3, bold), S_OK);
    ASSERT_EQ(text->SetCharFormat(3, 3, Sized(0.5)), S_OK);
    ASSERT_EQ(text->SetFitToFrame(c.fit ? VARIANT_TRUE : VARIANT_FALSE), S_OK);

    // The last argument asks for sizes in units, which a fitted text does not get: the b's then
    // show as 0.5, where units would make them 25%.
    const TextSelectionShown shown = ShowSelection(*text.Get(), c.start, c.end, !c.fit);
    EXPECT_EQ(shown.size, c.size);
    EXPECT_EQ(shown.sizeEnabled, c.sizeEnabled);
    EXPECT_EQ(shown.bold, c.bold);
    EXPECT_EQ(shown.face, "Times New Roman");
    EXPECT_EQ(shown.alignment, std::optional<std::uint32_t>(0));

    // A click on an indeterminate effect makes the whole selection take it.
    if (c.bold == Qt::PartiallyChecked) {
        ApplyEffect(*text.Get(), c.start, c.end, qyvImage::kTextEffectBold, true);
        EXPECT_EQ(ShowSelection(*text.Get(), c.start, c.end, !c.fit).bold, Qt::Checked);
    }
}

// With fit on, the size is locked only when the selection spans the whole text; positions 3 to 5
// leave it enabled. The caret at 2 sits among bold characters of 0.2, yet shows plain and 5%,
// which is 0.1 of half the width: it reads the insertion format, not its neighbours.
INSTANTIATE_TEST_SUITE_P(
    Selections, TextSelectionShownTest,
    ::testing::Values(SelectionCase{"MixedSizesShowNoSize", 0, 6, false, "", true, Qt::PartiallyChecked},
                      SelectionCase{"OneRunShowsItsUnit", 0, 3, false, "10%", true, Qt::Checked},
                      SelectionCase{"FitWithAllSelectedLocksTheSize", 0, 6, true, "", false, Qt::PartiallyChecked},
                      SelectionCase{"FitWithPartSelectedFreesTheSize", 3, 5, true, "0.5", true, Qt::Unchecked},
                      SelectionCase{"CaretShowsWhatIsTypedNext", 2, 2, false, "5%", true, Qt::Unchecked}),
    [](const auto& info) { return std::string(info.param.name); });

// Opacity shows in percent; a text without its characters starts again at the size of a new
// text.
TEST_F(TextObjectEditsTest, OpacityShownAndEmptyTextResized)
{
    const auto element = NewElement(CLSID_DesignTextObject);
    const auto text = Ask<IDesignTextFrame>(element.Get(), IID_IDesignTextFrame);
    ASSERT_EQ(text->SetText(u"ab", -1), S_OK);
    TextCharFormat half;
    half.mask = qyvImage::kTextCharOpacity;
    half.opacity = 128;
    ApplyCharFormat(*text.Get(), 0, 2, half);
    EXPECT_EQ(ShowSelection(*text.Get(), 0, 2, true).opacity, "50%");
    // The range 1 to 3 reaches past the two characters, and no common opacity is shown for it.
    EXPECT_EQ(ShowSelection(*text.Get(), 1, 3, true).opacity, "");
    // While the text has characters the call returns false and changes nothing, so the size stays
    // at 0.1.
    EXPECT_FALSE(ResizeEmptyText(*text.Get()));
    EXPECT_DOUBLE_EQ(SizeAt(*text.Get(), 0), 0.1);

    TextCharFormat large;
    large.mask = qyvImage::kTextCharSize;
    large.size = 0.4;
    ApplyCharFormat(*text.Get(), 0, 2, large);
    ASSERT_EQ(text->SetText(u"", 0), S_OK);
    // With the characters gone the call returns true, and position 0 reads kEmptyTextSize although
    // no character is left there to carry it.
    EXPECT_TRUE(ResizeEmptyText(*text.Get()));
    EXPECT_DOUBLE_EQ(SizeAt(*text.Get(), 0), kEmptyTextSize);
}

} // namespace
} // namespace designeditorstest
