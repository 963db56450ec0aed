// The text elements: formats and labels over ranges, their layout settings, the stored form
// in "@Images", and their drawing (laid out in the frame, or along its arc).
#include "designenginetestsupport.h"

#include "designengine/textelements.h"
#include "oleauto/bstr.h"
#include "oleauto/takebstr.h"

#include <QImage>

#include <functional>
#include <utility>
#include <vector>

namespace designenginetest {
namespace {

using qyvImage::TextCharFormat;
using Ranges = std::vector<std::pair<int, int>>;

// The pointer belongs to the string and is good only while that string lives unchanged. Callers
// use it within a single call.
const char16_t* Units(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// The calls both text kinds answer alike, on one element.
struct TextCalls {
    // Keeps the element alive and serves as the way back to its other interfaces. The functions
    // below also hold references of their own, as they capture their interface pointers by value.
    ComPtr<IUnknown> object;
    std::function<HRESULT(const QString&)> setText;
    std::function<HRESULT(int, int, TextCharFormat*)> getFormat;
    std::function<HRESULT(int, int, const TextCharFormat&)> setFormat;
    std::function<HRESULT(int, int, const char16_t*)> setLabel;
    std::function<HRESULT(IEnumLabelNames**)> labelNames;
    std::function<HRESULT(const char16_t*, IEnumTextRanges**)> labelRanges;
    std::function<HRESULT(IEnumTextRanges**)> formatRuns;
};

// The initialisers fill TextCalls by position, so their order must follow the order of its fields;
// setLabel and the enumerators sit after the two format calls. A count of -1 stands for everything
// up to the end.
TextCalls PlainCalls(IUnknown* object)
{
    ComPtr<IDesignTextLayout> text = As<IDesignTextLayout>(object, IID_IDesignTextLayout);
    return {ComPtr<IUnknown>(object),
            [text](const QString& t) { return text->SetText(Units(t), std::int32_t(t.size())); },
            [text](int s, int c, TextCharFormat* f) { return text->GetCharFormat(s, c, f); },
            [text](int s, int c, const TextCharFormat& f) { return text->SetCharFormat(s, c, f); },
            [text](int s, int c, const char16_t* n) { return text->SetLabel(s, c, n); },
            [text](IEnumLabelNames** e) { return text->EnumLabelNames(0, -1, e); },
            [text](const char16_t* n, IEnumTextRanges** e) { return text->EnumLabelRanges(0, -1, n, e); },
            [text](IEnumTextRanges** e) { return text->EnumFormatRuns(0, -1, -1, e); }};
}

// The curved text spreads the same calls over two interfaces of one object: the content with its
// formats on one, the labels on the other.
TextCalls CurvedCalls(IUnknown* object)
{
    ComPtr<IFormattedText> content = As<IFormattedText>(object, IID_IFormattedText);
    ComPtr<ICurvedTextLabels> labels = As<ICurvedTextLabels>(object, IID_ICurvedTextLabels);
    return {ComPtr<IUnknown>(object),
            [content](const QString& t) {
                // There is no single call here to replace the text, so everything is deleted and
                // the new text inserted. If the deletion fails, its error is returned and nothing
                // is inserted.
                const HRESULT hr = content->DeleteRange(0, -1);
                return FAILED(hr) ? hr : content->InsertText(Units(t), std::int32_t(t.size()));
            },
            [content](int s, int c, TextCharFormat* f) { return content->GetCharFormat(s, c, f); },
            [content](int s, int c, const TextCharFormat& f) { return content->SetCharFormat(s, c, f); },
            [labels](int s, int c, const char16_t* n) { return labels->SetLabel(s, c, n); },
            [labels](IEnumLabelNames** e) { return labels->EnumLabelNames(0, -1, e); },
            [labels](const char16_t* n, IEnumTextRanges** e) { return labels->EnumLabelRanges(0, -1, n, e); },
            [content](IEnumTextRanges** e) { return content->EnumFormatRuns(0, -1, -1, e); }};
}

struct TextKind {
    const char* name;
    CLSID clsid;
    // Builds the calls for an existing element, so a test can wrap a reopened element in the same
    // way as a new one.
    TextCalls (*calls)(IUnknown*);
};

const TextKind kPlain{"Plain", CLSID_DesignTextObject, &PlainCalls};
const TextKind kCurved{"Curved", CLSID_CurvedTextObject, &CurvedCalls};

// The local reference ends with this function; the returned calls keep the element alive.
TextCalls NewText(const TextKind& kind)
{
    ComPtr<IDesignElement> element = Make<IDesignElement>(kind.clsid, IID_IDesignElement);
    return kind.calls(element.Get());
}

// The mask says which fields count. When setting, only those are applied; when asking, it names
// the fields wanted and comes back with those that could be answered.
TextCharFormat Format(std::uint32_t mask)
{
    TextCharFormat format;
    format.mask = mask;
    return format;
}

TextCharFormat Sized(double size)
{
    TextCharFormat format = Format(qyvImage::kTextCharSize);
    format.size = size;
    return format;
}

// Fetches one range at a time until Next stops answering S_OK. The final call must also set the
// fetched count to 0, so a caller that looks only at the count stops as well.
Ranges All(IEnumTextRanges* ranges)
{
    Ranges all;
    std::int32_t start = 0, count = 0;
    std::uint32_t fetched = 0;
    while (ranges->Next(1, &start, &count, &fetched) == S_OK) {
        EXPECT_EQ(fetched, 1u);
        all.emplace_back(start, count);
    }
    EXPECT_EQ(fetched, 0u);
    return all;
}

QStringList Names(const TextCalls& text)
{
    ComPtr<IEnumLabelNames> names;
    EXPECT_EQ(text.labelNames(names.ReleaseAndGetAddressOf()), S_OK);
    QStringList all;
    BSTR name = nullptr;
    // With a request for a single name, the fetched count may be null, as is usual for COM
    // enumerators. Each name belongs to the caller and is freed once its text is taken.
    while (names->Next(1, &name, nullptr) == S_OK) {
        all.append(oleauto::ToQString(name));
        SysFreeString(name);
    }
    return all;
}

Ranges LabelRanges(const TextCalls& text, const char16_t* name)
{
    ComPtr<IEnumTextRanges> ranges;
    EXPECT_EQ(text.labelRanges(name, ranges.ReleaseAndGetAddressOf()), S_OK);
    return All(ranges.Get());
}

Ranges FormatRuns(const TextCalls& text)
{
    ComPtr<IEnumTextRanges> runs;
    EXPECT_EQ(text.formatRuns(runs.ReleaseAndGetAddressOf()), S_OK);
    return All(runs.Get());
}

// "Dear Ann Lee": "Dear " bold at 0.2, the rest at 0.1 in blue at half opacity, with the
// first name and the surname labelled.
void Design(const TextCalls& text)
{
    // The positions used below are: "Dear " 0 to 4, "Ann" 5 to 7, the space 8, "Lee" 9 to 11, and
    // the terminating position 12.
    ASSERT_EQ(text.setText(QStringLiteral("Dear Ann Lee")), S_OK);
    TextCharFormat bold = Sized(0.2);
    // Setting the effect alone would do nothing; the mask must name it too. The size bit is
    // already there from Sized.
    bold.mask |= qyvImage::kTextCharBold;
    bold.effects = qyvImage::kTextEffectBold;
    ASSERT_EQ(text.setFormat(0, 5, bold), S_OK);
    // The size is left out of this mask, so this part keeps the size a new text starts with, which
    // the tests expect to be 0.1.
    TextCharFormat rest = Format(qyvImage::kTextCharColour | qyvImage::kTextCharOpacity | qyvImage::kTextCharFace);
    // Blue sits in the highest of the three colour bytes, red in the lowest.
    rest.colour = 0xFF0000;
    rest.opacity = 128;
    rest.SetFace(QStringLiteral("DejaVu Serif"));
    // A count of -1 takes in the terminating position as well, so this run covers 5 to 12, eight
    // positions.
    ASSERT_EQ(text.setFormat(5, -1, rest), S_OK);
    ASSERT_EQ(text.setLabel(5, 3, u"First"), S_OK);
    ASSERT_EQ(text.setLabel(9, 3, u"Last"), S_OK);
}

class TextElementTest : public ::testing::TestWithParam<TextKind> {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

// A range answers only the fields that are the same over all of it; runs and labels come
// back as set, and all of it again from the element stored in "@Images" and opened again.
TEST_P(TextElementTest, FormatsAndLabelsOfRangesComeBackAfterStoring)
{
    const TextCalls designed = NewText(GetParam());
    Design(designed);
    const ComPtr<IDesignElement> reopened = StoredAndReopened(ElementOf(designed.object.Get()).Get());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(DataOf(reopened.Get()), DataOf(designed.object.Get()));
    // The same checks run on the element as designed and on the one read back, so a fault in
    // storing can be told from a fault in the calls.
    for (const TextCalls& text : {designed, GetParam().calls(reopened.Get())}) {
        TextCharFormat mixed = Format(qyvImage::kTextCharEverything);
        // Positions 3 to 6 straddle the border at 5. Size, bold, colour, opacity and face differ
        // there and drop out of the mask; italic and underline are unset on both sides and stay.
        ASSERT_EQ(text.getFormat(3, 4, &mixed), S_OK);
        EXPECT_EQ(mixed.mask, qyvImage::kTextCharItalic | qyvImage::kTextCharUnderline);
        TextCharFormat name = Format(qyvImage::kTextCharEverything);
        // Positions 5 to 11 lie within one run, so every field can be answered.
        ASSERT_EQ(text.getFormat(5, 7, &name), S_OK);
        EXPECT_EQ(name.mask, qyvImage::kTextCharFields);
        EXPECT_DOUBLE_EQ(name.size, 0.1);
        EXPECT_EQ(name.colour, 0xFF0000u);
        EXPECT_EQ(name.opacity, 128);
        EXPECT_EQ(name.Face(), "DejaVu Serif");
        // The second run is 8 long for 7 characters, because the terminating position carries a
        // format and belongs to the run before it.
        EXPECT_EQ(FormatRuns(text), (Ranges{{0, 5}, {5, 8}}));
        EXPECT_EQ(Names(text), (QStringList{"First", "Last"}));
        EXPECT_EQ(LabelRanges(text, u"First"), (Ranges{{5, 3}}));
        EXPECT_EQ(LabelRanges(text, u"Last"), (Ranges{{9, 3}}));
    }
}

// Replacing the text drops the labels with the characters; the terminating position keeps
// a format of its own, so an emptied text still answers the size set on it.
TEST_P(TextElementTest, EmptiedTextKeepsTheSizeSetOnItsEnd)
{
    const TextCalls text = NewText(GetParam());
    Design(text);
    ASSERT_EQ(text.setText(QString()), S_OK);
    EXPECT_TRUE(Names(text).isEmpty());
    // A count far beyond the text is cut to what is there. In an empty text that is just the
    // terminating position, so the size lands on it.
    ASSERT_EQ(text.setFormat(0, 0x7FFFFFFF, Sized(1.0)), S_OK);
    TextCharFormat format = Format(qyvImage::kTextCharSize);
    // One position is asked for although the text has no characters; the answer comes from the
    // terminating position.
    ASSERT_EQ(text.getFormat(0, 1, &format), S_OK);
    EXPECT_EQ(format.mask, qyvImage::kTextCharSize);
    EXPECT_DOUBLE_EQ(format.size, 1.0);
}

// A program rewriting a text puts its pieces in at the insertion point, which follows them
// and moves back with the text when characters before it go.
TEST_P(TextElementTest, TextGoesInAtTheInsertionPoint)
{
    const TextCalls text = NewText(GetParam());
    ASSERT_EQ(text.setText(QStringLiteral("abcd")), S_OK);
    const auto content = As<IFormattedText>(text.object.Get(), IID_IFormattedText);
    // The text ends at 4, so 5 is outside it. The refusal leaves the element usable for the calls
    // that follow.
    EXPECT_EQ(content->SetInsertionPoint(5), E_INVALIDARG);
    ASSERT_EQ(content->SetInsertionPoint(2), S_OK);
    // A length of -1 means the text runs up to its terminating null. The point moves from 2 to 4
    // and the text is "abXYcd".
    ASSERT_EQ(content->InsertText(u"XY", -1), S_OK);
    // No new point is set: "Z" goes in at 4, giving "abXYZcd" with the point at 5.
    ASSERT_EQ(content->InsertText(u"Z", 1), S_OK);
    // Taking out "a", which lies before the point, moves the point from 5 to 4. The "!" therefore
    // lands after "Z" and not after "c".
    ASSERT_EQ(content->DeleteRange(0, 1), S_OK);
    ASSERT_EQ(content->InsertText(u"!", 1), S_OK);
    BSTR all = nullptr;
    ASSERT_EQ(content->GetText(0, -1, &all), S_OK);
    EXPECT_EQ(oleauto::TakeBstr(all), QStringLiteral("bXYZ!cd"));
}

struct BadCall {
    const char* name;
    // The call gets a text already filled by Design, so its positions refer to the 12 characters
    // of "Dear Ann Lee".
    std::function<HRESULT(const TextCalls&)> call;
};

class TextElementRefusalTest : public ::testing::TestWithParam<std::tuple<TextKind, BadCall>> {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }
};

// Calls outside the text or with sizes no text can have are refused and change nothing.
TEST_P(TextElementRefusalTest, RefusesAndKeepsTheElement)
{
    const TextCalls text = NewText(std::get<0>(GetParam()));
    Design(text);
    // The stored form is compared as a whole, so a call that is refused only after changing part
    // of the element is caught too.
    const QByteArray before = DataOf(text.object.Get());
    EXPECT_EQ(std::get<1>(GetParam()).call(text), E_INVALIDARG);
    EXPECT_EQ(DataOf(text.object.Get()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextElementTest, ::testing::Values(kPlain, kCurved), [](const auto& info) { return std::string(info.param.name); });

// Combine pairs both kinds with each of the four calls, eight tests with names such as
// "PlainStartPastEnd". The start 13 is the first one outside, since 12 is the terminating
// position, and -2 is refused although -1 is a valid count.
INSTANTIATE_TEST_SUITE_P(
    Calls, TextElementRefusalTest,
    ::testing::Combine(::testing::Values(kPlain, kCurved),
                       ::testing::Values(BadCall{"StartPastEnd", [](const TextCalls& t) { return t.setFormat(13, 1, Sized(0.5)); }},
                                         BadCall{"NegativeStart", [](const TextCalls& t) { return t.setLabel(-1, 2, u"X"); }},
                                         BadCall{"ZeroSize", [](const TextCalls& t) { return t.setFormat(0, -1, Sized(0.0)); }},
                                         BadCall{"NegativeCount", [](const TextCalls& t) { return t.setFormat(0, -2, Sized(0.5)); }})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name; });

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEngines(); }

    // The small size leaves most of the frame empty, so that alignment and fitting have room to
    // show an effect.
    static ComPtr<IDesignTextFrame> NewFrame(const QString& content)
    {
        auto text = Make<IDesignTextFrame>(CLSID_DesignTextObject, IID_IDesignTextFrame);
        EXPECT_EQ(text->SetText(Units(content), std::int32_t(content.size())), S_OK);
        EXPECT_EQ(text->SetCharFormat(0, -1, Sized(0.05)), S_OK);
        return text;
    }
};

// The layout settings come back after storing; values outside their ranges are refused.
TEST_F(TextLayoutTest, SettingsComeBackAfterStoringAndBadOnesAreRefused)
{
    // Each carriage return ends a paragraph: "One" starts at 0, "Two" at 4 and "Three" at 8.
    const auto text = NewFrame(QStringLiteral("One\rTwo\rThree"));
    qyvImage::TextParaFormat centred;
    centred.mask = qyvImage::kTextParaAlignment;
    centred.alignment = 1;
    // One character is enough to name the paragraph; the alignment then holds for all of "Two".
    ASSERT_EQ(text->SetParaFormat(4, 1, centred), S_OK);
    ASSERT_EQ(text->SetFitToFrame(VARIANT_TRUE), S_OK);
    ASSERT_EQ(text->SetSizeExtent({qyvImage::kUnitMillimetres, 80.0, 20.0, 0.0}), S_OK);
    ASSERT_EQ(text->SetScaleFactor(1.5), S_OK);
    ASSERT_EQ(text->SetWordWrap(kWordWrapOn), S_OK);
    ASSERT_EQ(text->SetVerticalAlignment(kTextBottom), S_OK);
    // The bad values come after the good ones on purpose. The values read back below must still be
    // the good ones, so a refused call may not leave anything behind.
    EXPECT_EQ(text->SetWordWrap(1), E_INVALIDARG);
    EXPECT_EQ(text->SetVerticalAlignment(3), E_INVALIDARG);
    EXPECT_EQ(text->SetScaleFactor(0.0), E_INVALIDARG);
    EXPECT_EQ(text->SetSizeExtent({qyvImage::kUnitMillimetres, 0.0, 20.0, 0.0}), E_INVALIDARG);

    const ComPtr<IDesignElement> reopened = StoredAndReopened(ElementOf(text.Get()).Get());
    ASSERT_TRUE(reopened);
    const auto read = As<IDesignTextFrame>(reopened.Get(), IID_IDesignTextFrame);
    // The variables start with values other than the expected ones, so a getter that returns S_OK
    // without writing is noticed.
    VARIANT_BOOL fit = 0;
    PageExtent extent;
    double scale = 0.0;
    std::int32_t wrap = -1, vertical = -1;
    EXPECT_EQ(read->GetFitToFrame(&fit), S_OK);
    EXPECT_EQ(read->GetSizeExtent(&extent), S_OK);
    EXPECT_EQ(read->GetScaleFactor(&scale), S_OK);
    EXPECT_EQ(read->GetWordWrap(&wrap), S_OK);
    EXPECT_EQ(read->GetVerticalAlignment(&vertical), S_OK);
    EXPECT_EQ(fit, VARIANT_TRUE);
    EXPECT_EQ(extent, (PageExtent{qyvImage::kUnitMillimetres, 80.0, 20.0, 0.0}));
    EXPECT_DOUBLE_EQ(scale, 1.5);
    EXPECT_EQ(wrap, kWordWrapOn);
    EXPECT_EQ(vertical, kTextBottom);
    // The paragraph format answers per paragraph, and over two unlike ones has no alignment.
    qyvImage::TextParaFormat second, both;
    // A count of 0 asks for the paragraph around position 5, which is "Two", although the format
    // was set at position 4.
    EXPECT_EQ(read->GetParaFormat(5, 0, &second), S_OK);
    EXPECT_EQ(second.mask, qyvImage::kTextParaAlignment);
    EXPECT_EQ(second.alignment, 1u);
    // Positions 0 to 4 reach just into "Two". The two alignments differ, so the mask comes back
    // empty.
    EXPECT_EQ(read->GetParaFormat(0, 5, &both), S_OK);
    EXPECT_EQ(both.mask, 0u);
}

// The rows and columns the ink of a drawing covers.
QRect InkBox(const QImage& image)
{
    // Starts as a null rectangle and grows by one pixel at a time; it stays empty if nothing is
    // dark enough. Pixels with a grey value of 160 or more, such as the pale edges of smoothed
    // letters, do not count. The right and bottom of a QRect are the last column and row inside
    // it.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Fit to frame makes small text fill its frame across; bottom alignment puts it at the
// frame's foot; word wrap keeps a long line inside the frame's width.
TEST_F(TextLayoutTest, FitAlignmentAndWrapPlaceTheInk)
{
    const auto text = NewFrame(QStringLiteral("Spring 2027"));
    const QRect plain = InkBox(Drawn(ElementOf(text.Get()).Get(), 400, 200, 0));
    // Without this check an empty drawing would give a width of 0, and the later comparison with
    // twice that width would mean little.
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_EQ(text->SetVerticalAlignment(kTextBottom), S_OK);
    const QRect bottom = InkBox(Drawn(ElementOf(text.Get()).Get(), 400, 200, 0));
    // The highest ink lies below row 150 of 200, so all of the text is in the lowest quarter of
    // the frame.
    EXPECT_GT(bottom.top(), 150);
    ASSERT_EQ(text->SetFitToFrame(VARIANT_TRUE), S_OK);
    const QRect fitted = InkBox(Drawn(ElementOf(text.Get()).Get(), 400, 200, 0));
    // The ink must more than double in width and also pass 360 of the 400 columns, nine tenths of
    // the frame.
    EXPECT_GT(fitted.width(), 2 * plain.width());
    EXPECT_GT(fitted.width(), 360);

    const auto longLine = NewFrame(QStringLiteral("one two three four five six seven eight nine ten"));
    ASSERT_EQ(longLine->SetCharFormat(0, -1, Sized(0.1)), S_OK);
    const QRect unwrapped = InkBox(Drawn(ElementOf(longLine.Get()).Get(), 400, 300, 0));
    ASSERT_EQ(longLine->SetWordWrap(kWordWrapOn), S_OK);
    const QRect wrapped = InkBox(Drawn(ElementOf(longLine.Get()).Get(), 400, 300, 0));
    // The same text at the same size can only get this much taller by breaking into several rows.
    EXPECT_GT(wrapped.height(), 2 * unwrapped.height());
    EXPECT_LT(wrapped.right(), 400);
}

// A curved text bends over the top of its frame: ink in the middle stands higher than at
// the ends; wider letter spacing carries the same text further down the arc's sides.
TEST_F(TextLayoutTest, CurvedTextFollowsTheArcWithItsSpacing)
{
    auto curved = Make<IFormattedText>(CLSID_CurvedTextObject, IID_IFormattedText);
    ASSERT_EQ(curved->InsertText(u"ABCDEFGHIJKLMNOPQRSTUVW", -1), S_OK);
    ASSERT_EQ(curved->SetCharFormat(0, -1, Sized(0.06)), S_OK);
    const auto element = ElementOf(curved.Get());
    const QImage image = Drawn(element.Get(), 400, 300, 0);
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // Finds the first row from the top with ink in the columns from x0 up to but not including x1.
    // Without ink there it returns the image height, which ranks as lower than every real row, so
    // a gap in the middle cannot pass for a high letter.
    const auto topInk = [&](int x0, int x1) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 160)
                    return y;
        return image.height();
    };
    // Rows count downwards, so the smaller number is the higher one. The middle must stand more
    // than 30 rows above each end; a straight line of capitals would differ by hardly anything.
    EXPECT_LT(topInk(190, 210), topInk(ink.left(), ink.left() + 20) - 30);
    EXPECT_LT(topInk(190, 210), topInk(ink.right() - 20, ink.right()) - 30);

    ASSERT_EQ(As<ICurvedText>(curved.Get(), IID_ICurvedText)->SetLetterSpacing(1.3), S_OK);
    // The spacing was set through another interface of the same object, so drawing the element
    // obtained earlier already shows it.
    const QRect spread = InkBox(Drawn(element.Get(), 400, 300, 0));
    // The text still starts from the top of the arc, so taking up more of its length brings the
    // outer letters further down the sides.
    EXPECT_GT(spread.bottom(), ink.bottom() + 20);
    EXPECT_EQ(As<ICurvedText>(curved.Get(), IID_ICurvedText)->SetLetterSpacing(-0.1), E_INVALIDARG);
}

} // namespace
} // namespace designenginetest
