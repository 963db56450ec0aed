// The engine's text item: its text with the terminating position, formats and paragraphs,
// caret and bounds, change events and geometry.
#include "platform/imaging/eventcounter.h"
#include "platform/imaging/texttestsupport.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace qyvImage;

using texttest::Aligned;
using texttest::Bold;
using texttest::InterfaceOf;
using texttest::TextOf;

// Three interfaces of one text item: a change made through one is seen through the others.
struct Item {
    ComPtr<ITextLines> text;
    ComPtr<ITextLayout> layout;
    ComPtr<ITextParagraphs> paragraphs;
};

Item NewItem(const QString& content = QString())
{
    Item item;
    item.text = texttest::NewTextItem(content);
    item.layout = InterfaceOf<ITextLayout>(*item.text.Get(), IID_ITextLayout);
    item.paragraphs = InterfaceOf<ITextParagraphs>(*item.text.Get(), IID_ITextParagraphs);
    return item;
}

// Calls the getter it is given on the item. The value starts at -1, so a getter that stores
// nothing does not pass for a zero.
std::int32_t Value(HRESULT (ITextItem::*get)(std::int32_t*), ITextItem& text)
{
    std::int32_t value = -1;
    EXPECT_EQ((text.*get)(&value), S_OK);
    return value;
}

// A frame of the display mapping in device pixels.
std::array<std::uint8_t, kTextFrameSize> Frame(double left, double top, double width, double height)
{
    // The frame is a little-endian block: the unit at byte 0, the centre at bytes 8 and 16, the
    // width at 24 and the height at 32. It stores the centre, not the corner: left 10, top 20,
    // width 300 and height 100 give the centre (160, 70).
    std::array<std::uint8_t, kTextFrameSize> frame{};
    qToLittleEndian(kUnitPixels, frame.data());
    qToLittleEndian(left + width / 2, frame.data() + 8);
    qToLittleEndian(top + height / 2, frame.data() + 16);
    qToLittleEndian(width, frame.data() + 24);
    qToLittleEndian(height, frame.data() + 32);
    return frame;
}

TEST(TextItem, StartsWithTheTerminatingPositionOnly)
{
    Item item = NewItem();
    EXPECT_EQ(Value(&ITextItem::GetLength, *item.text.Get()), 1);
    // A deletion may cover the terminating position and still succeeds, but that position stays,
    // so the length remains 1. A range reaching beyond it is refused.
    EXPECT_EQ(item.text->Delete(0, 1), S_OK);
    EXPECT_EQ(Value(&ITextItem::GetLength, *item.text.Get()), 1);
    EXPECT_EQ(item.text->Delete(0, 2), E_INVALIDARG);
}

TEST(TextItem, InsertsAtTheCaretAndDeletesAroundIt)
{
    Item item = NewItem(QStringLiteral("Hello"));
    EXPECT_EQ(Value(&ITextItem::GetCaret, *item.text.Get()), 5);
    item.text->SetCaret(100);
    EXPECT_EQ(Value(&ITextItem::GetCaret, *item.text.Get()), 5) << "the caret never passes the terminator";
    // Caret and selection are set apart from each other, which lets the test see how each one
    // moves. Two characters inserted at 1 push the caret from 1 to 3, the selection start from 3
    // to 5 and its end from 4 to 6.
    item.text->SetCaret(1);
    item.text->SetSelStart(3);
    item.text->SetSelEnd(4);
    const char16_t xy[] = u"XY";
    ASSERT_EQ(item.text->InsertText(xy, 2), S_OK);
    EXPECT_EQ(TextOf(*item.text.Get()), QStringLiteral("HXYello"));
    EXPECT_EQ(Value(&ITextItem::GetCaret, *item.text.Get()), 3);
    EXPECT_EQ(Value(&ITextItem::GetSelStart, *item.text.Get()), 5);
    EXPECT_EQ(Value(&ITextItem::GetSelEnd, *item.text.Get()), 6);
    // Removes "Yell" from "HXYello". The caret at 3 was inside the removed range and falls back to
    // its start, 2; the selection end at 6 was just behind it and moves back by 4, also to 2.
    ASSERT_EQ(item.text->Delete(2, 4), S_OK);
    EXPECT_EQ(TextOf(*item.text.Get()), QStringLiteral("HXo"));
    EXPECT_EQ(Value(&ITextItem::GetCaret, *item.text.Get()), 2);
    EXPECT_EQ(Value(&ITextItem::GetSelEnd, *item.text.Get()), 2);
}

TEST(TextItem, RangeFormatReportsOnlyTheFieldsThatAreTheSameThroughout)
{
    Item item = NewItem(QStringLiteral("Hello"));
    ASSERT_EQ(item.text->SetCharFormat(0, 2, Bold()), S_OK);
    CharFormat format;
    ASSERT_EQ(item.text->GetCharFormat(0, 2, 0xFFFFFFFF, &format), S_OK);
    EXPECT_TRUE(format.mask & kCharBold);
    EXPECT_TRUE(format.effects & kEffectBold);
    // Positions 1 and 2 hold one bold and one plain character, so the bold bit leaves the mask,
    // while the size they share stays in it.
    ASSERT_EQ(item.text->GetCharFormat(1, 2, 0xFFFFFFFF, &format), S_OK);
    EXPECT_FALSE(format.mask & kCharBold);
    EXPECT_TRUE(format.mask & kCharSize);
    // The third argument limits which fields are reported: a field left out of it is missing from
    // the result even where it is uniform.
    ASSERT_EQ(item.text->GetCharFormat(0, 1, ~kCharCodePage, &format), S_OK);
    EXPECT_FALSE(format.mask & kCharCodePage);
}

TEST(TextItem, InsertedTextTakesTheTypingFormatOverItsNeighbour)
{
    Item item = NewItem(QStringLiteral("ab"));
    item.text->SetCharFormat(0, 2, Bold());
    CharFormat typing;
    // The typing format sets the code page alone. The new character must take that from it and the
    // bold from the "b" before the caret.
    typing.mask = kCharCodePage;
    typing.codePage = 1252;
    item.text->SetTypingFormat(typing);
    const char16_t c = u'c';
    item.text->InsertText(&c, 1);
    CharFormat format;
    item.text->GetCharFormat(2, 1, 0xFFFFFFFF, &format);
    EXPECT_TRUE(format.effects & kEffectBold);
    EXPECT_EQ(format.codePage, 1252);
    item.text->GetTypingFormat(&format);
    EXPECT_EQ(format.mask, kCharCodePage);
    // The typing format has survived the insertion up to here, so it is this caret move that
    // clears it.
    item.text->SetCaret(0);
    item.text->GetTypingFormat(&format);
    EXPECT_EQ(format.mask, 0u) << "a moved caret drops the typing format";
}

TEST(TextItem, FormatRunsStartWhereTheFormatChanges)
{
    Item item = NewItem(QStringLiteral("Hello world"));
    item.text->SetCharFormat(2, 3, Bold());
    ComPtr<IEnumTextPositions> runs;
    // The range begins inside the plain run "He", so the first start reported is 1, where the
    // range begins, and not 0. The bold run covers 2 to 4, and plain text starts again at 5.
    ASSERT_EQ(item.layout->EnumFormatRuns(1, 8, -1, runs.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::int32_t> starts;
    std::int32_t position = 0;
    while (runs->Next(&position) == S_OK)
        starts.push_back(position);
    EXPECT_EQ(starts, (std::vector<std::int32_t>{1, 2, 5}));
}

// A paragraph break begins the paragraph after it: the format read at a break is the next
// paragraph's, and breaks that come and go take their paragraphs' formats along.
TEST(TextItem, ParagraphBreaksBeginTheParagraphAfterThem)
{
    // The breaks are at 2 and 5, the letters of the last paragraph at 6 and 7, and the terminator
    // at 8. A break belongs to the paragraph it opens, so formatting position 2 alone centres 2 to
    // 4.
    Item item = NewItem(QStringLiteral("ab\rcd\ref"));
    ASSERT_EQ(item.paragraphs->SetParaFormat(2, 1, Aligned(kAlignCentre)), S_OK);
    ASSERT_EQ(item.paragraphs->SetParaFormat(5, 3, Aligned(kAlignRight)), S_OK);
    const auto alignmentAt = [&](std::int32_t position) {
        ParaFormat format;
        EXPECT_EQ(item.paragraphs->GetParaFormat(position, 1, 0xFFFFFFFF, &format), S_OK);
        return format.alignment;
    };
    EXPECT_EQ(alignmentAt(0), kAlignLeft);
    EXPECT_EQ(alignmentAt(1), kAlignLeft);
    EXPECT_EQ(alignmentAt(2), kAlignCentre);
    EXPECT_EQ(alignmentAt(4), kAlignCentre);
    EXPECT_EQ(alignmentAt(5), kAlignRight);
    EXPECT_EQ(alignmentAt(8), kAlignRight) << "the terminator belongs to the last paragraph";
    ParaFormat mixed;
    // Positions 0 to 5 touch the three paragraphs, whose alignments differ, so no common alignment
    // can be reported.
    item.paragraphs->GetParaFormat(0, 6, 0xFFFFFFFF, &mixed);
    EXPECT_FALSE(mixed.mask & kParaAlignment);

    // Without the first break the text is "abcd\ref": "cd" joins the left-aligned first paragraph,
    // and the remaining break, now at 4, keeps its right alignment.
    ASSERT_EQ(item.text->Delete(2, 1), S_OK);
    EXPECT_EQ(alignmentAt(3), kAlignLeft) << "the joined paragraph keeps the first one's format";
    EXPECT_EQ(alignmentAt(4), kAlignRight);
    // Position 6 lies between "e" and "f", inside the right-aligned paragraph that the new break
    // splits.
    item.text->SetCaret(6);
    const char16_t brk = 13;
    item.text->InsertText(&brk, 1);
    EXPECT_EQ(alignmentAt(6), kAlignRight) << "a new break begins a paragraph of its paragraph's format";
}

TEST(TextItem, FiresAChangeAfterEveryChangeOfTheTextButNotForTheCaret)
{
    Item item = NewItem();
    ComPtr<IConnectionPointContainer> container =
        InterfaceOf<IConnectionPointContainer>(*item.text.Get(), IID_IConnectionPointContainer);
    ASSERT_TRUE(container);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(IID_IImageEvents, point.ReleaseAndGetAddressOf()), S_OK);
    // The counter is a local object, so the connection has to be ended before it goes out of
    // scope. The reference count checked at the end shows that the connection point has let go of
    // it.
    qyvImage::EventCounter sink;
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    const char16_t text[] = u"abc";
    item.text->InsertText(text, 3);
    item.text->SetCharFormat(0, 1, Bold());
    item.paragraphs->SetParaFormat(0, 1, Aligned(kAlignRight));
    item.text->Delete(0, 1);
    // Four calls make four events: inserting three characters counts once, and changes of
    // character or paragraph format count like changes of the text itself.
    EXPECT_EQ(sink.changes, 4);
    item.text->SetCaret(0);
    item.text->SetSelEnd(2);
    EXPECT_EQ(sink.changes, 4);
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    // A cookie is good for one Unadvise; using it again is an error.
    EXPECT_EQ(point->Unadvise(cookie), E_INVALIDARG);
    item.text->Delete(0, 1);
    EXPECT_EQ(sink.changes, 4);
    EXPECT_EQ(sink.references, 1u);
}

// The frame runs from 10 to 310 across and from 20 to 120 down, and the expected coordinates below
// follow from that. The 1 × 1 image merely serves as the device passed to the measuring calls.
class TextGeometry : public ::testing::Test {
protected:
    // Uses the frame as it is at the moment of the call, so a test can replace the frame and
    // measure the same item again.
    TextRect CaretBox(Item& item, std::int32_t position)
    {
        TextRect box;
        EXPECT_EQ(item.text->GetCaretBox(&context, nullptr, frame.data(), 0, position, &box), S_OK);
        return box;
    }

    QImage context{1, 1, QImage::Format_RGB32};
    std::array<std::uint8_t, kTextFrameSize> frame = Frame(10, 20, 300, 100);
};

TEST_F(TextGeometry, CaretBoxesRunAlongTheLineAndDownTheParagraphs)
{
    Item item = NewItem(QStringLiteral("Hello\rworld"));
    const TextRect first = CaretBox(item, 0);
    // The first caret stands at the frame's top left corner and is one pixel wide, hence 10 to 11.
    EXPECT_EQ(first.left, 10);
    EXPECT_EQ(first.top, 20);
    EXPECT_EQ(first.right, 11);
    EXPECT_GT(first.bottom, first.top);
    EXPECT_GT(CaretBox(item, 3).left, first.left);
    // Position 6 is the "w" after the break at 5, so its caret is back at the left edge, and its
    // line begins exactly where the first one ends.
    const TextRect second = CaretBox(item, 6);
    EXPECT_EQ(second.left, 10);
    EXPECT_EQ(second.top, first.bottom);
    std::int32_t lines = 0;
    item.text->GetLineCount(&context, nullptr, frame.data(), 0, &lines);
    EXPECT_EQ(lines, 2);
    std::int32_t line = 0;
    // Line numbers count from 1.
    item.text->GetLineNumber(&context, nullptr, frame.data(), 0, 5, &line);
    EXPECT_EQ(line, 1) << "the caret before a break is at the end of the line it ends";
    EXPECT_EQ(item.text->GetCaretBox(&context, nullptr, frame.data(), 1, 0, nullptr), E_POINTER);
    TextRect box;
    EXPECT_EQ(item.text->GetCaretBox(&context, nullptr, frame.data(), 0, 99, &box), E_INVALIDARG);
}

TEST_F(TextGeometry, RightAlignedTextEndsAtTheFrameEdge)
{
    Item item = NewItem(QStringLiteral("Hello"));
    // Formatting one position is enough to align its whole paragraph.
    item.paragraphs->SetParaFormat(0, 1, Aligned(kAlignRight));
    // The caret behind the last letter stands at the right edge of the frame: 10 + 300 = 310.
    EXPECT_EQ(CaretBox(item, 5).left, 310);
    TextRect box;
    item.layout->GetTextBox(&context, nullptr, frame.data(), 0, &box);
    EXPECT_EQ(box.right, 310);
    EXPECT_LT(box.left, 310);
}

TEST_F(TextGeometry, PointsFindTheCharacterUnderThem)
{
    Item item = NewItem(QStringLiteral("Hello\rworld"));
    const TextRect caret2 = CaretBox(item, 2);
    const TextRect caret3 = CaretBox(item, 3);
    std::int32_t position = -1;
    TextRect box;
    // The point is one pixel to the right of caret 2, so it falls on character 2, whose box
    // reaches from its own caret to the next one.
    ASSERT_EQ(item.text->PositionFromPoint(&context, nullptr, frame.data(), 0, {caret2.left + 1, caret2.top + 2},
                                           &position, &box),
              S_OK);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(box.left, caret2.left);
    EXPECT_EQ(box.right, caret3.left);
    item.text->PositionFromPoint(&context, nullptr, frame.data(), 0, {300, caret2.top + 2}, &position, &box);
    EXPECT_EQ(position, 5) << "beyond the end of a line: the break that ends it";
    // A break takes up no width, so its box is empty.
    EXPECT_EQ(box.right, box.left);
    // The point is below the frame and also to the left of it, which gives the first position of
    // the last line, the "w" at 6.
    item.text->PositionFromPoint(&context, nullptr, frame.data(), 0, {0, 500}, &position, &box);
    EXPECT_EQ(position, 6) << "below the text: the last line";
}

TEST_F(TextGeometry, RelativeSizeFollowsTheFrameHeight)
{
    Item item = NewItem(QStringLiteral("Hello"));
    // The text height is half the frame height: about 50 pixels in the first frame and 25 in the
    // second.
    ASSERT_EQ(item.layout->SetTextSize({kUnitRelative, 0.5}), S_OK);
    const int tall = CaretBox(item, 0).bottom - CaretBox(item, 0).top;
    frame = Frame(10, 20, 300, 50);
    const int low = CaretBox(item, 0).bottom - CaretBox(item, 0).top;
    // The ratio should be near 2; asking for more than 1.5 leaves room for the rounding of font
    // heights.
    EXPECT_GT(tall, low * 3 / 2);
    EXPECT_EQ(item.layout->SetTextSize({5, 1.0}), E_INVALIDARG);
}

TEST_F(TextGeometry, WrapsAtTheFrameWidthOnlyWhenFittingToIt)
{
    Item item = NewItem(QStringLiteral("one two three four five six seven eight nine ten"));
    // At 80 pixels the sentence is far wider than the frame, yet it stays on one line until
    // fitting is switched on.
    frame = Frame(0, 0, 80, 100);
    std::int32_t lines = 0;
    item.text->GetLineCount(&context, nullptr, frame.data(), 0, &lines);
    EXPECT_EQ(lines, 1);
    item.layout->SetFitToFrame(VARIANT_TRUE);
    item.text->GetLineCount(&context, nullptr, frame.data(), 0, &lines);
    EXPECT_GT(lines, 2);
}

} // namespace
