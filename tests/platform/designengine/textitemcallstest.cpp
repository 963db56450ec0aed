// The text object answering the text item's calls, as the in-place text editor makes them:
// typing at the caret in the format picked for it, deleting across paragraphs and labels,
// formats read and written back without rounding, and the layout in the item's frame.
#include "designenginetestsupport.h"
#include "platform/imaging/texttestsupport.h"

#include "designengine/textelements.h"
#include "imaging/designtextformat.h"
#include "imaging/displaymapping.h"
#include "imaging/textinterfaces.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace designenginetest {
namespace {

using qyvImage::CharFormat;
using qyvImage::TextCharFormat;
using texttest::TextOf;

// A text object "ab\rcd", its first paragraph centred and its second right-aligned, "b"
// bold at size 0.25, seen as a text item.
class TextItemCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEngines();
        m_text = Make<IDesignTextFrame>(CLSID_DesignTextObject, IID_IDesignTextFrame);
        ASSERT_EQ(m_text->SetText(u"ab\rcd", -1), S_OK);
        SetAlignment(0, 1);
        SetAlignment(3, 2);
        TextCharFormat bold;
        bold.mask = qyvImage::kTextCharBold | qyvImage::kTextCharSize;
        bold.effects = qyvImage::kTextEffectBold;
        bold.size = 0.25;
        ASSERT_EQ(m_text->SetCharFormat(1, 1, bold), S_OK);
        m_item = As<qyvImage::ITextLines>(m_text.Get(), qyvImage::IID_ITextItem);
        ASSERT_TRUE(m_item);
    }
    void SetAlignment(int position, std::uint32_t alignment)
    {
        qyvImage::TextParaFormat format;
        format.mask = qyvImage::kTextParaAlignment;
        format.alignment = alignment;
        ASSERT_EQ(m_text->SetParaFormat(position, 1, format), S_OK);
    }
    std::uint32_t AlignmentAt(int position)
    {
        qyvImage::TextParaFormat format;
        EXPECT_EQ(m_text->GetParaFormat(position, 1, &format), S_OK);
        return format.alignment;
    }
    TextCharFormat FormatAt(int position)
    {
        TextCharFormat format;
        format.mask = qyvImage::kTextCharEverything;
        EXPECT_EQ(m_text->GetCharFormat(position, 1, &format), S_OK);
        return format;
    }
    void Type(int caret, const char16_t* text)
    {
        ASSERT_EQ(m_item->SetCaret(caret), S_OK);
        ASSERT_EQ(m_item->InsertText(text, std::int32_t(std::char_traits<char16_t>::length(text))), S_OK);
    }

    ComPtr<IDesignTextFrame> m_text;
    ComPtr<qyvImage::ITextLines> m_item;
};

// Typed text takes the format of the character before the caret, or what was picked for it
// since the caret moved; a break typed begins a paragraph aligned as the one it splits.
TEST_F(TextItemCallsTest, TypingTakesTheFormatAtTheCaretAndSplitsParagraphs)
{
    Type(2, u"X");
    EXPECT_EQ(TextOf(*m_item.Get()), QStringLiteral("abX\rcd"));
    EXPECT_EQ(FormatAt(2).effects, qyvImage::kTextEffectBold);
    EXPECT_EQ(FormatAt(2).size, 0.25);
    std::int32_t caret = 0;
    ASSERT_EQ(m_item->GetCaret(&caret), S_OK);
    EXPECT_EQ(caret, 3);

    TextCharFormat italic;
    italic.mask = qyvImage::kTextCharItalic;
    italic.effects = qyvImage::kTextEffectItalic;
    ASSERT_EQ(m_text->SetInsertionFormat(italic), S_OK);
    ASSERT_EQ(m_item->InsertText(u"Y", 1), S_OK);
    EXPECT_EQ(FormatAt(3).effects, qyvImage::kTextEffectBold | qyvImage::kTextEffectItalic);

    Type(1, u"\r");
    EXPECT_EQ(TextOf(*m_item.Get()), QStringLiteral("a\rbXY\rcd"));
    EXPECT_EQ(AlignmentAt(0), 1u);
    EXPECT_EQ(AlignmentAt(2), 1u);
    EXPECT_EQ(AlignmentAt(6), 2u);
}

// A deleted break joins two paragraphs into one aligned as the first; characters typed
// inside a label take it, so that the label grows with its text.
TEST_F(TextItemCallsTest, DeletingABreakJoinsParagraphsAndLabelsGrowWithTyping)
{
    ASSERT_EQ(m_text->SetLabel(3, 2, u"name"), S_OK);
    ASSERT_EQ(m_item->Delete(2, 1), S_OK);
    EXPECT_EQ(TextOf(*m_item.Get()), QStringLiteral("abcd"));
    EXPECT_EQ(AlignmentAt(3), 1u);
    Type(3, u"QQ");
    ComPtr<IEnumTextRanges> ranges;
    ASSERT_EQ(m_text->EnumLabelRanges(0, -1, u"name", ranges.ReleaseAndGetAddressOf()), S_OK);
    std::int32_t start = 0, count = 0;
    ASSERT_EQ(ranges->Next(1, &start, &count, nullptr), S_OK);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(m_item->Delete(0, 99), E_INVALIDARG);
}

class TextItemSizeTest : public TextItemCallsTest, public ::testing::WithParamInterface<double> {};

// A format read through the item and written back leaves the size as it was, however fine;
// a size changed through the item reaches the text.
TEST_P(TextItemSizeTest, FormatsComeBackUnrounded)
{
    TextCharFormat sized;
    sized.mask = qyvImage::kTextCharSize;
    sized.size = GetParam();
    ASSERT_EQ(m_text->SetCharFormat(0, 2, sized), S_OK);
    CharFormat read;
    for (const int position : {1, 0}) {
        ASSERT_EQ(m_item->GetCharFormat(position, 1, 0xFFFFFFFF, &read), S_OK);
        ASSERT_EQ(m_item->SetCharFormat(position, 1, read), S_OK);
        EXPECT_EQ(FormatAt(position).size, GetParam());
    }
    EXPECT_EQ(FormatAt(1).effects, qyvImage::kTextEffectBold);
    read.mask = qyvImage::kCharSize;
    read.twips *= 2;
    ASSERT_EQ(m_item->SetCharFormat(0, 1, read), S_OK);
    EXPECT_NEAR(FormatAt(0).size, 2 * GetParam(), 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextItemSizeTest, ::testing::Values(0.1, 0.123456789, 3.5));

struct VerticalCase {
    const char* name;
    std::int32_t alignment;
    double share; // of the room left under the text that lies above it
};

class TextItemVerticalTest : public TextItemCallsTest, public ::testing::WithParamInterface<VerticalCase> {};

// The item's geometry is the element's: the lines stand where its vertical alignment puts
// them in the frame, and what is drawn keeps to the frame.
TEST_P(TextItemVerticalTest, LinesStandWhereTheElementPutsThem)
{
    ASSERT_EQ(m_text->SetVerticalAlignment(GetParam().alignment), S_OK);
    const QRect frame(10, 20, 400, 300);
    const DisplayMapping mapping = MakeDisplayMapping(frame);
    const std::uint8_t* textFrame = mapping.data() + qyvImage::kTextFrameOffset;
    QImage device(500, 400, QImage::Format_ARGB32);
    device.fill(Qt::white);
    const auto layout = As<qyvImage::ITextLayout>(m_text.Get(), qyvImage::IID_ITextLayout);
    qyvImage::TextRect box;
    ASSERT_EQ(layout->GetTextBox(&device, mapping.data(), textFrame, 0, &box), S_OK);
    const double room = frame.height() - (box.bottom - box.top);
    EXPECT_GT(room, 0.0);
    EXPECT_NEAR(box.top - frame.top(), room * GetParam().share, 2.0);

    const auto render = As<qyvImage::IImageRender>(m_text.Get(), qyvImage::IID_IImageRender);
    const auto paint = MappingWithPaintRect(mapping, device.rect());
    const auto options = DrawOptions(mapping);
    {
        QPainter painter(&device);
        ASSERT_EQ(render->Draw(&painter, paint.data(), textFrame, options.data(), 0), S_OK);
    }
    int inked = 0;
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            if (device.pixel(x, y) != qRgb(255, 255, 255)) {
                ++inked;
                EXPECT_TRUE(frame.contains(x, y)) << x << "," << y;
                if (!frame.contains(x, y))
                    return;
            }
    EXPECT_GT(inked, 0);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextItemVerticalTest,
                         ::testing::Values(VerticalCase{"Top", kTextTop, 0.0}, VerticalCase{"Middle", kTextMiddle, 0.5},
                                           VerticalCase{"Bottom", kTextBottom, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters follow the frame's width, unless an editor pins their size: then a view that
// scrolls through frames of other widths shows them alike.
TEST_F(TextItemCallsTest, PinnedSizeHoldsAcrossFrames)
{
    const auto layout = As<qyvImage::ITextLayout>(m_text.Get(), qyvImage::IID_ITextLayout);
    const auto lineHeight = [&](int width) {
        const DisplayMapping mapping = MakeDisplayMapping(QRect(0, 0, width, 100));
        QImage device(1, 1, QImage::Format_ARGB32);
        std::int32_t line = 0, height = 0;
        EXPECT_EQ(m_item->GetLineFromChar(&device, mapping.data(), mapping.data() + qyvImage::kTextFrameOffset, 0, 0,
                                          &line, &height),
                  S_OK);
        return height;
    };
    EXPECT_GT(lineHeight(400), lineHeight(200));
    ASSERT_EQ(layout->SetTextSize({qyvImage::kUnitPixels, 400.0}), S_OK);
    EXPECT_EQ(lineHeight(200), lineHeight(400));
    EXPECT_EQ(layout->SetTextSize({qyvImage::kUnitRelative, 1.0}), E_INVALIDARG);
}

// A frozen text takes no typing and no deleting through the item.
TEST_F(TextItemCallsTest, FrozenTextRefusesEdits)
{
    ASSERT_EQ(As<IElementData>(m_text.Get(), IID_IElementData)->Freeze(), S_OK);
    ASSERT_EQ(m_item->SetCaret(1), S_OK);
    EXPECT_EQ(m_item->InsertText(u"Z", 1), E_ACCESSDENIED);
    EXPECT_EQ(m_item->Delete(0, 1), E_ACCESSDENIED);
    EXPECT_EQ(TextOf(*m_item.Get()), QStringLiteral("ab\rcd"));
}

} // namespace
} // namespace designenginetest
