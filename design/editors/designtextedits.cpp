/*
 * Turns sizes and opacities into shown text and back, reads and writes the character format of a
 * selection, and carries curved text into a plain text object and back again. In the selection
 * calls an equal start and end means a caret, served by the insertion format instead of a range,
 * and a format's mask tells which of its fields count. MakeTextFromCurved and StoreTextToCurved
 * are a pair; both copy the characters first, because formats and labels refer to positions in
 * them.
 */
#include "design/editors/designtextedits.h"

#include "design/editors/elementcalls.h"

#include "com/classregistry.h"
#include "foundation/text/numbertext.h"
#include "imaging/units.h"
#include "oleauto/takebstr.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using qyvImage::TextCharFormat;

// The lower limit for a typed number, for the raw size it gives and for a stepped size, so none of
// them reaches zero.
constexpr double kSmallestSize = 0.1;

struct Range {
    std::int32_t start = 0;
    std::int32_t count = 0;
};

// The leading number of a text, as the C library reads it ("10%" is 10); 0 for none.
double LeadingNumber(const QString& text)
{
    // strtod stops at the first character it cannot use, so "12.5mm" gives 12.5 and "abc" gives 0.
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtod(bytes.constData(), nullptr);
}

QString G(double value)
{
    return QString::asprintf("%g", value);
}

// The factor from a raw size to the shown unit, or 0 where sizes show raw.
double UnitFactor(const PageExtent& extent, bool inUnits)
{
    if (!inUnits)
        return 0.0;
    switch (extent.unit) {
    case qyvImage::kUnitRelative:
        // The 100 turns a share into percent: raw 0.2 at a width of 0.5 gives 0.2 * 50 = 10, shown
        // as 10%.
        return extent.width * 100.0;
    case qyvImage::kUnitInches:
    case qyvImage::kUnitMillimetres:
    case qyvImage::kUnitTwips:
        return extent.width;
    default:
        return 0.0;
    }
}

QString UnitSuffix(std::int32_t unit)
{
    switch (unit) {
    case qyvImage::kUnitRelative:
        return QStringLiteral("%");
    case qyvImage::kUnitInches:
        return QStringLiteral("\"");
    case qyvImage::kUnitMillimetres:
        return QStringLiteral("mm");
    default:
        // ShownTextSize gets here for twips alone, since UnitFactor answers 0 for the remaining
        // kinds and no suffix is added then.
        return QStringLiteral("tw");
    }
}

// The mask names the fields asked for in a get and the fields given in a set. After a get the
// callers read from it which fields were answered.
TextCharFormat Asking(std::uint32_t mask)
{
    TextCharFormat format;
    format.mask = mask;
    return format;
}

std::vector<Range> Ranges(IEnumTextRanges* ranges)
{
    std::vector<Range> all;
    std::int32_t start = 0, count = 0;
    std::uint32_t fetched = 0;
    for (HRESULT hr = ranges->Next(1, &start, &count, &fetched); hr == S_OK;
         hr = ranges->Next(1, &start, &count, &fetched))
        all.push_back({start, count});
    return all;
}

// Every label name with its ranges, as an enumerating pair of calls gives them.
template <class Names, class RangesOf>
std::vector<std::pair<QString, std::vector<Range>>> Labels(Names names, RangesOf rangesOf)
{
    ComPtr<IEnumLabelNames> enumerator;
    CheckCall(names(enumerator.ReleaseAndGetAddressOf()));
    std::vector<std::pair<QString, std::vector<Range>>> labels;
    BSTR name = nullptr;
    while (enumerator->Next(1, &name, nullptr) == S_OK) {
        const QString label = oleauto::TakeBstr(name);
        ComPtr<IEnumTextRanges> ranges;
        CheckCall(rangesOf(reinterpret_cast<const char16_t*>(label.utf16()), ranges.ReleaseAndGetAddressOf()));
        labels.emplace_back(label, Ranges(ranges.Get()));
    }
    return labels;
}

template <class Interface> ComPtr<Interface> Required(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer = QueryElement<Interface>(object, iid);
    if (!answer)
        CheckCall(E_POINTER);
    return answer;
}

} // namespace

QString ShownTextSize(double raw, const PageExtent& extent, bool inUnits)
{
    const double factor = UnitFactor(extent, inUnits);
    if (factor <= 0.0)
        return FormatNumber(raw);
    return G(raw * factor) + UnitSuffix(extent.unit);
}

std::optional<double> TypedTextSize(const QString& text, const PageExtent& extent, bool inUnits)
{
    const double typed = LeadingNumber(text);
    // The negated comparison also refuses a NaN, which strtod reads from "nan".
    if (!(typed >= kSmallestSize))
        return std::nullopt;
    const double factor = UnitFactor(extent, inUnits);
    const double raw = factor > 0.0 ? typed / factor : typed;
    // The raw size needs its own check: with a width of 200 mm, "30" gives 0.15 and passes, while
    // "10" gives 0.05 and is refused.
    if (!(raw >= kSmallestSize))
        return std::nullopt;
    return raw;
}

QString ShownOpacity(std::uint16_t opacity)
{
    // Rounds to whole percent: 128 / 255 * 100 is about 50.2, shown as 50%.
    return G(std::floor(opacity / 255.0 * 100.0 + 0.5)) + QLatin1Char('%');
}

std::uint16_t TypedOpacity(const QString& text)
{
    const double fraction = std::clamp(LeadingNumber(text) / 100.0, 0.0, 1.0);
    // The conversion cuts the fraction off: 50% is 127.5 and becomes 127, which is about 49.8% and
    // still shows as 50%.
    return std::uint16_t(fraction * 255.0);
}

void StepRunSizes(IDesignText& text, std::int32_t start, std::int32_t end, double step)
{
    if (start == end) {
        TextCharFormat format = Asking(qyvImage::kTextCharSize);
        CheckCall(text.GetInsertionFormat(&format));
        TextCharFormat sized = Asking(qyvImage::kTextCharSize);
        sized.size = std::max(format.size + step, kSmallestSize);
        CheckCall(text.SetInsertionFormat(sized));
        return;
    }
    // The longest run from a that is of one size takes the step, then the text after it.
    for (std::int32_t a = start, b = end; a < end;) {
        TextCharFormat format = Asking(qyvImage::kTextCharSize);
        CheckCall(text.GetCharFormat(a, b - a, &format));
        // No size in the answered mask means the stretch is mixed, so it is cut by one character
        // and asked again. With sizes 12, 12, 20 from 0 to 3, the first two characters are found
        // at b = 2 and stepped, then the third alone.
        if (!(format.mask & qyvImage::kTextCharSize)) {
            // A single character cannot be cut further, so stepping ends here instead of asking
            // for an empty stretch.
            if (b - a < 2)
                return;
            --b;
            continue;
        }
        TextCharFormat sized = Asking(qyvImage::kTextCharSize);
        sized.size = std::max(format.size + step, kSmallestSize);
        CheckCall(text.SetCharFormat(a, b - a, sized));
        a = b;
        b = end;
    }
}

namespace {

Qt::CheckState EffectState(const TextCharFormat& format, std::uint32_t mask, std::uint32_t effect)
{
    // A missing mask bit stands for a mixed selection, the third state of the check box.
    if (!(format.mask & mask))
        return Qt::PartiallyChecked;
    return (format.effects & effect) ? Qt::Checked : Qt::Unchecked;
}

} // namespace

TextSelectionShown ShowSelection(IDesignTextLayout& text, std::int32_t start, std::int32_t end, bool sizesInUnits)
{
    std::int32_t length = 0;
    CheckCall(text.GetLength(&length));
    VARIANT_BOOL fit = VARIANT_FALSE;
    CheckCall(text.GetFitToFrame(&fit));
    PageExtent extent;
    CheckCall(text.GetSizeExtent(&extent));
    TextCharFormat format = Asking(qyvImage::kTextCharEverything);
    // With nothing selected the fields show what is typed next.
    CheckCall(start == end ? text.GetInsertionFormat(&format) : text.GetCharFormat(start, end - start, &format));

    TextSelectionShown shown;
    if (format.mask & qyvImage::kTextCharFace)
        shown.face = format.Face();
    if (format.mask & qyvImage::kTextCharSize)
        shown.size = ShownTextSize(format.size, extent, sizesInUnits);
    // GetLength counts one closing character beyond the text, so "Hello" has length 6 and a
    // selection from 0 to 5 covers all of it.
    const bool coversAll = start == 0 && end >= length - 1;
    // With fit on, the size is offered just for a part of the text or a caret in it, and not for
    // an empty text; with fit off it is enabled regardless.
    shown.sizeEnabled = (length > 1 && !coversAll) || !fit;
    shown.bold = EffectState(format, qyvImage::kTextCharBold, qyvImage::kTextEffectBold);
    shown.italic = EffectState(format, qyvImage::kTextCharItalic, qyvImage::kTextEffectItalic);
    shown.underline = EffectState(format, qyvImage::kTextCharUnderline, qyvImage::kTextEffectUnderline);
    if (format.mask & qyvImage::kTextCharColour)
        shown.colour = format.colour;
    if (format.mask & qyvImage::kTextCharOpacity)
        shown.opacity = ShownOpacity(format.opacity);
    qyvImage::TextParaFormat paragraph;
    // A caret spans no characters, so one is asked for to reach its paragraph.
    CheckCall(text.GetParaFormat(start, std::max(1, end - start), &paragraph));
    if (paragraph.mask & qyvImage::kTextParaAlignment)
        shown.alignment = paragraph.alignment;
    return shown;
}

void ApplyCharFormat(IDesignText& text, std::int32_t start, std::int32_t end, const TextCharFormat& format)
{
    CheckCall(start == end ? text.SetInsertionFormat(format) : text.SetCharFormat(start, end - start, format));
}

void ApplyEffect(IDesignText& text, std::int32_t start, std::int32_t end, std::uint32_t effect, bool on)
{
    // The effect bits and their mask bits stand one place apart.
    TextCharFormat format = Asking(effect << 1);
    // The mask bit stays set when on is false, so the cleared effect bit means turn it off, not
    // leave it as it is.
    format.effects = on ? effect : 0;
    ApplyCharFormat(text, start, end, format);
}

bool ResizeEmptyText(IDesignText& text)
{
    std::int32_t length = 0;
    CheckCall(text.GetLength(&length));
    // A length of 1 is the closing character alone, an empty text.
    if (length > 1)
        return false;
    TextCharFormat sized = Asking(qyvImage::kTextCharSize);
    sized.size = kEmptyTextSize;
    // The count reaches past the end, so the closing character takes the size too.
    CheckCall(text.SetCharFormat(0, 0x7FFFFFFF, sized));
    return true;
}

ComPtr<IDesignTextFrame> MakeTextFromCurved(IUnknown* curvedObject)
{
    const auto curved = Required<ICurvedText>(curvedObject, IID_ICurvedText);
    const auto content = Required<IFormattedText>(curvedObject, IID_IFormattedText);
    const auto labels = Required<ICurvedTextLabels>(curvedObject, IID_ICurvedTextLabels);
    ComPtr<IDesignTextFrame> text;
    // Whatever code the creation fails with, it is reported as E_NOINTERFACE.
    if (FAILED(CoCreateInstance(CLSID_DesignTextObject, nullptr, CLSCTX_ALL, IID_IDesignTextFrame,
                                reinterpret_cast<void**>(text.ReleaseAndGetAddressOf()))))
        CheckCall(E_NOINTERFACE);

    std::int32_t length = 0;
    CheckCall(content->GetLength(&length));
    BSTR characters = nullptr;
    // The closing character is left out, so an empty text of length 1 asks for 0 characters.
    CheckCall(content->GetText(0, length - 1, &characters));
    const QString copied = oleauto::TakeBstr(characters);
    CheckCall(text->SetText(reinterpret_cast<const char16_t*>(copied.utf16()), std::int32_t(copied.size())));
    // With fit off, ShowSelection keeps the size field enabled for the copy.
    CheckCall(text->SetFitToFrame(VARIANT_FALSE));
    // The extent has to go over with the raw sizes, since UnitFactor reads a raw size against the
    // extent's width.
    PageExtent extent;
    CheckCall(curved->GetSizeExtent(&extent));
    CheckCall(text->SetSizeExtent(extent));
    double scale = 1.0;
    CheckCall(curved->GetScaleFactor(&scale));
    CheckCall(text->SetScaleFactor(scale));

    ComPtr<IEnumTextRanges> runs;
    CheckCall(content->EnumFormatRuns(0, -1, -1, runs.ReleaseAndGetAddressOf()));
    for (const Range& run : Ranges(runs.Get())) {
        TextCharFormat format = Asking(0xFFFFFFFF);
        CheckCall(content->GetCharFormat(run.start, run.count, &format));
        CheckCall(text->SetCharFormat(run.start, run.count, format));
    }
    const auto found = Labels([&](IEnumLabelNames** names) { return labels->EnumLabelNames(0, -1, names); },
                              [&](const char16_t* name, IEnumTextRanges** ranges) {
                                  return labels->EnumLabelRanges(0, -1, name, ranges);
                              });
    for (const auto& [name, ranges] : found)
        for (const Range& range : ranges)
            CheckCall(text->SetLabel(range.start, range.count, reinterpret_cast<const char16_t*>(name.utf16())));

    TextCharFormat insertion = Asking(0xFFFFFFFF);
    CheckCall(content->GetInsertionFormat(&insertion));
    CheckCall(text->SetInsertionFormat(insertion));
    // The curved text has one alignment for all of it, so it is set on the whole range here;
    // StoreTextToCurved takes it back from the first paragraph.
    std::int32_t alignment = 0;
    CheckCall(curved->GetHorizontalAlignment(&alignment));
    qyvImage::TextParaFormat paragraph;
    paragraph.mask = qyvImage::kTextParaAlignment;
    paragraph.alignment = std::uint32_t(alignment);
    CheckCall(text->SetParaFormat(0, -1, paragraph));
    return text;
}

void StoreTextToCurved(IDesignTextFrame& text, IUnknown* curvedObject)
{
    // All three interfaces are asked for before the first change, so a curved object that lacks
    // one does not lose its text.
    const auto curved = Required<ICurvedText>(curvedObject, IID_ICurvedText);
    const auto content = Required<IFormattedText>(curvedObject, IID_IFormattedText);
    const auto labels = Required<ICurvedTextLabels>(curvedObject, IID_ICurvedTextLabels);

    std::int32_t length = 0;
    CheckCall(text.GetLength(&length));
    BSTR characters = nullptr;
    CheckCall(text.GetText(0, length - 1, &characters));
    const QString copied = oleauto::TakeBstr(characters);
    // The insertion does not replace what is there, so the old characters go first; the new ones
    // are already held in copied.
    CheckCall(content->DeleteRange(0, -1));
    CheckCall(content->InsertText(reinterpret_cast<const char16_t*>(copied.utf16()), std::int32_t(copied.size())));
    PageExtent extent;
    CheckCall(text.GetSizeExtent(&extent));
    CheckCall(curved->SetSizeExtent(extent));
    double scale = 1.0;
    CheckCall(text.GetScaleFactor(&scale));
    CheckCall(curved->SetScaleFactor(scale));

    ComPtr<IEnumTextRanges> runs;
    CheckCall(text.EnumFormatRuns(0, -1, -1, runs.ReleaseAndGetAddressOf()));
    for (const Range& run : Ranges(runs.Get())) {
        TextCharFormat format = Asking(0xFFFFFFFF);
        CheckCall(text.GetCharFormat(run.start, run.count, &format));
        CheckCall(content->SetCharFormat(run.start, run.count, format));
    }
    // The curved text's characters were made anew, so its labels are too: without this
    // every edit would lose them.
    const auto found = Labels([&](IEnumLabelNames** names) { return text.EnumLabelNames(0, -1, names); },
                              [&](const char16_t* name, IEnumTextRanges** ranges) {
                                  return text.EnumLabelRanges(0, -1, name, ranges);
                              });
    for (const auto& [name, ranges] : found)
        for (const Range& range : ranges)
            CheckCall(labels->SetLabel(range.start, range.count, reinterpret_cast<const char16_t*>(name.utf16())));

    TextCharFormat insertion = Asking(0xFFFFFFFF);
    CheckCall(text.GetInsertionFormat(&insertion));
    CheckCall(content->SetInsertionFormat(insertion));
    qyvImage::TextParaFormat paragraph;
    CheckCall(text.GetParaFormat(0, 1, &paragraph));
    // When no alignment is answered, the curved text keeps the one it had.
    if (paragraph.mask & qyvImage::kTextParaAlignment)
        CheckCall(curved->SetHorizontalAlignment(std::int32_t(paragraph.alignment)));
}
