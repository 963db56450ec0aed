#include "designengine/textcontent_p.h"

#include "com/interfacetable.h"
#include "com/multiinterfaceobject.h"
#include "designengine/handout_p.h"
#include "designengine/nameenumerator_p.h"
#include "designengine/pictures_p.h"
#include "imaging/units.h"
#include "oleauto/bstr.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace designEngine {
namespace {

using qyvImage::TextCharFormat;

// The enumerator hands out one entry a call, as its callers ask.
class RangeEnumerator final : public MultiInterfaceObject<IEnumTextRanges> {
public:
    explicit RangeEnumerator(std::vector<TextRange> ranges)
        : m_ranges(std::move(ranges))
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        return FindInterface({{IID_IUnknown, this}, {IID_IEnumTextRanges, this}}, riid, ppv);
    }
    HRESULT Next(std::uint32_t wanted, std::int32_t* start, std::int32_t* count, std::uint32_t* fetched) override
    {
        if (!start || !count)
            return E_POINTER;
        if (wanted != 1)
            return E_INVALIDARG;
        const bool more = m_next < m_ranges.size();
        if (fetched)
            *fetched = more ? 1 : 0;
        if (!more)
            return S_FALSE;
        *start = m_ranges[m_next].start;
        *count = m_ranges[m_next].count;
        ++m_next;
        return S_OK;
    }

private:
    std::vector<TextRange> m_ranges;
    std::size_t m_next = 0;
};

template <class Object, class Interface, class Value>
HRESULT HandOutEnumerator(Value value, Interface** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    auto* object = new (std::nothrow) Object(std::move(value));
    if (!object)
        return E_OUTOFMEMORY;
    *out = object;
    return S_OK;
}

void PutStyle(RecordWriter& writer, const CharStyle& style)
{
    writer.Put(style.size);
    writer.Put(style.effects);
    writer.Put(style.colour);
    writer.Put(style.opacity);
    writer.Put(style.faceByte);
    writer.PutText(style.face);
}

CharStyle GetStyle(RecordReader& reader)
{
    CharStyle style;
    style.size = reader.Get<double>();
    style.effects = reader.Get<std::uint32_t>();
    style.colour = reader.Get<std::uint32_t>();
    style.opacity = reader.Get<std::uint16_t>();
    style.faceByte = reader.Get<std::uint8_t>();
    style.face = reader.GetText();
    return style;
}

constexpr std::uint32_t kStoredEffects = qyvImage::kTextEffectBold | qyvImage::kTextEffectItalic
    | qyvImage::kTextEffectUnderline;

bool ValidStyle(const CharStyle& style)
{
    return std::isfinite(style.size) && style.size > 0.0 && style.opacity <= 255
        && (style.effects & ~kStoredEffects) == 0;
}

} // namespace

std::uint32_t CharStyle::Differing(const CharStyle& other) const
{
    std::uint32_t fields = 0;
    if (size != other.size)
        fields |= qyvImage::kTextCharSize;
    const std::uint32_t effectsApart = effects ^ other.effects;
    if (effectsApart & qyvImage::kTextEffectBold)
        fields |= qyvImage::kTextCharBold;
    if (effectsApart & qyvImage::kTextEffectItalic)
        fields |= qyvImage::kTextCharItalic;
    if (effectsApart & qyvImage::kTextEffectUnderline)
        fields |= qyvImage::kTextCharUnderline;
    if (colour != other.colour)
        fields |= qyvImage::kTextCharColour;
    if (face != other.face || faceByte != other.faceByte)
        fields |= qyvImage::kTextCharFace;
    if (opacity != other.opacity)
        fields |= qyvImage::kTextCharOpacity;
    return fields;
}

void CharStyle::Apply(const TextCharFormat& format)
{
    const auto effect = [&](std::uint32_t field, std::uint32_t bit) {
        if (format.mask & field)
            effects = (effects & ~bit) | (format.effects & bit);
    };
    if (format.mask & qyvImage::kTextCharSize)
        size = format.size;
    effect(qyvImage::kTextCharBold, qyvImage::kTextEffectBold);
    effect(qyvImage::kTextCharItalic, qyvImage::kTextEffectItalic);
    effect(qyvImage::kTextCharUnderline, qyvImage::kTextEffectUnderline);
    if (format.mask & qyvImage::kTextCharColour)
        colour = format.colour & 0x00FFFFFF;
    if (format.mask & qyvImage::kTextCharFace) {
        face = format.Face();
        faceByte = format.faceByte;
    }
    if (format.mask & qyvImage::kTextCharOpacity)
        opacity = std::min<std::uint16_t>(format.opacity, 255);
}

TextCharFormat CharStyle::Record(std::uint32_t mask) const
{
    TextCharFormat format;
    format.mask = mask & qyvImage::kTextCharFields;
    format.size = size;
    format.effects = effects;
    format.colour = colour;
    format.SetFace(face);
    format.faceByte = faceByte;
    format.opacity = opacity;
    return format;
}

QFont CharStyle::Font(double emPixels) const
{
    QFont font(face);
    font.setPixelSize(std::max(1, int(std::lround(emPixels))));
    font.setBold(effects & qyvImage::kTextEffectBold);
    font.setItalic(effects & qyvImage::kTextEffectItalic);
    font.setUnderline(effects & qyvImage::kTextEffectUnderline);
    return font;
}

QColor CharStyle::Colour() const
{
    QColor colour = FromOleColour(this->colour);
    colour.setAlpha(opacity);
    return colour;
}

TextContent::TextContent()
    : m_styles(1)
{
}

bool TextContent::Resolve(std::int32_t start, std::int32_t count, TextRange* range) const
{
    if (start < 0 || start >= Length() || count < -1)
        return false;
    const std::int64_t end = count == -1 ? Length() : std::min<std::int64_t>(std::int64_t(start) + count, Length());
    *range = {start, int(end - start)};
    return true;
}

void TextContent::Replace(QStringView text)
{
    m_text = text.toString();
    CharStyle end = m_insertion;
    m_styles.assign(std::size_t(m_text.size()), m_insertion);
    m_styles.push_back(end);
    m_labels.assign(std::size_t(m_text.size()), QString());
}

void TextContent::Append(QStringView text)
{
    m_text.append(text);
    m_styles.insert(m_styles.end() - 1, std::size_t(text.size()), m_insertion);
    m_labels.insert(m_labels.end(), std::size_t(text.size()), QString());
}

void TextContent::Insert(int position, QStringView text, const CharStyle& style)
{
    const auto at = std::size_t(position);
    const bool inLabel = at > 0 && at < m_labels.size() && m_labels[at - 1] == m_labels[at];
    const QString label = inLabel ? m_labels[at] : QString();
    m_text.insert(position, text.data(), int(text.size()));
    m_styles.insert(m_styles.begin() + position, std::size_t(text.size()), style);
    m_labels.insert(m_labels.begin() + position, std::size_t(text.size()), label);
}

HRESULT TextContent::Delete(std::int32_t start, std::int32_t count)
{
    TextRange range;
    if (!Resolve(start, count, &range))
        return E_INVALIDARG;
    // The terminating position stays.
    const int chars = std::min(range.count, int(m_text.size()) - range.start);
    if (chars <= 0)
        return S_OK;
    m_text.remove(range.start, chars);
    m_styles.erase(m_styles.begin() + range.start, m_styles.begin() + range.start + chars);
    m_labels.erase(m_labels.begin() + range.start, m_labels.begin() + range.start + chars);
    return S_OK;
}

HRESULT TextContent::GetText(std::int32_t start, std::int32_t count, BSTR* text) const
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    TextRange range;
    if (!Resolve(start, count, &range))
        return E_INVALIDARG;
    const QString part = m_text.mid(range.start, range.count);
    *text = oleauto::AllocBstr(part);
    return *text || part.isEmpty() ? S_OK : E_OUTOFMEMORY;
}

HRESULT TextContent::GetCharFormat(std::int32_t start, std::int32_t count, TextCharFormat* format) const
{
    if (!format)
        return E_POINTER;
    TextRange range;
    if (!Resolve(start, count, &range))
        return E_INVALIDARG;
    const CharStyle& first = StyleAt(range.start);
    std::uint32_t uniform = qyvImage::kTextCharFields;
    for (int index = range.start + 1; index < range.start + range.count; ++index)
        uniform &= ~first.Differing(StyleAt(index));
    *format = first.Record(format->mask & uniform);
    return S_OK;
}

HRESULT TextContent::SetCharFormat(std::int32_t start, std::int32_t count, const TextCharFormat& format)
{
    TextRange range;
    if (!Resolve(start, count, &range))
        return E_INVALIDARG;
    if ((format.mask & qyvImage::kTextCharSize) && !(std::isfinite(format.size) && format.size > 0.0))
        return E_INVALIDARG;
    for (int index = range.start; index < range.start + range.count; ++index)
        m_styles[std::size_t(index)].Apply(format);
    return S_OK;
}

HRESULT TextContent::GetInsertionFormat(TextCharFormat* format) const
{
    if (!format)
        return E_POINTER;
    *format = m_insertion.Record(qyvImage::kTextCharFields);
    return S_OK;
}

template <class T, class Keep>
std::vector<TextRange> TextContent::Runs(const std::vector<T>& values, const TextRange& range, Keep keep)
{
    std::vector<TextRange> runs;
    const int end = std::min(range.start + range.count, int(values.size()));
    for (int index = range.start; index < end; ++index) {
        if (!keep(values[std::size_t(index)]))
            continue;
        if (!runs.empty() && runs.back().start + runs.back().count == index
            && values[std::size_t(index - 1)] == values[std::size_t(index)])
            ++runs.back().count;
        else
            runs.push_back({index, 1});
    }
    return runs;
}

HRESULT TextContent::EnumFormatRuns(std::int32_t start, std::int32_t count, std::int32_t last,
                                    IEnumTextRanges** runs) const
{
    TextRange range;
    if (last != -1 || !Resolve(start, count, &range))
        return E_INVALIDARG;
    return HandOutEnumerator<RangeEnumerator>(Runs(m_styles, range, [](const CharStyle&) { return true; }), runs);
}

HRESULT TextContent::EnumLabelNames(std::int32_t start, std::int32_t count, IEnumLabelNames** names) const
{
    TextRange range;
    if (!Resolve(start, count, &range))
        return E_INVALIDARG;
    QStringList found;
    const int end = std::min(range.start + range.count, int(m_labels.size()));
    for (int index = range.start; index < end; ++index) {
        const QString& label = m_labels[std::size_t(index)];
        if (!label.isEmpty() && !found.contains(label))
            found.append(label);
    }
    return CreateNameEnumerator(found, IID_IEnumLabelNames, reinterpret_cast<void**>(names));
}

HRESULT TextContent::EnumLabelRanges(std::int32_t start, std::int32_t count, const char16_t* name,
                                     IEnumTextRanges** ranges) const
{
    TextRange range;
    if (!name || !*name || !Resolve(start, count, &range))
        return E_INVALIDARG;
    const QString wanted = QString::fromUtf16(name);
    return HandOutEnumerator<RangeEnumerator>(
        Runs(m_labels, range, [&](const QString& label) { return label == wanted; }), ranges);
}

HRESULT TextContent::SetLabel(std::int32_t start, std::int32_t count, const char16_t* name)
{
    TextRange range;
    if (!Resolve(start, count, &range))
        return E_INVALIDARG;
    const QString label = name ? QString::fromUtf16(name) : QString();
    const int end = std::min(range.start + range.count, int(m_labels.size()));
    std::fill(m_labels.begin() + range.start, m_labels.begin() + std::max(range.start, end), label);
    return S_OK;
}

void TextContent::Write(RecordWriter& writer) const
{
    writer.PutText(m_text);
    const std::vector<TextRange> runs = Runs(m_styles, {0, Length()}, [](const CharStyle&) { return true; });
    writer.Put(std::uint32_t(runs.size()));
    for (const TextRange& run : runs) {
        writer.Put(std::uint32_t(run.count));
        PutStyle(writer, StyleAt(run.start));
    }
    PutStyle(writer, m_insertion);
    const std::vector<TextRange> labelled
        = Runs(m_labels, {0, Length()}, [](const QString& label) { return !label.isEmpty(); });
    writer.Put(std::uint32_t(labelled.size()));
    for (const TextRange& run : labelled) {
        writer.Put(std::uint32_t(run.start));
        writer.Put(std::uint32_t(run.count));
        writer.PutText(m_labels[std::size_t(run.start)]);
    }
}

bool TextContent::Read(RecordReader& reader)
{
    TextContent read;
    read.m_text = reader.GetText();
    read.m_styles.clear();
    // A run holds at least its length, a style's fixed fields and its face's count.
    const std::uint32_t runs = reader.GetCount(4 + 23);
    for (std::uint32_t run = 0; run < runs && !reader.Failed(); ++run) {
        const std::uint32_t length = reader.Get<std::uint32_t>();
        const CharStyle style = GetStyle(reader);
        if (length == 0 || length > std::uint32_t(read.Length()) - read.m_styles.size() || !ValidStyle(style))
            return false;
        read.m_styles.insert(read.m_styles.end(), length, style);
    }
    read.m_insertion = GetStyle(reader);
    if (reader.Failed() || read.m_styles.size() != std::size_t(read.Length()) || !ValidStyle(read.m_insertion))
        return false;
    read.m_labels.assign(read.m_text.size(), QString());
    const std::uint32_t labelled = reader.GetCount(12);
    for (std::uint32_t run = 0; run < labelled && !reader.Failed(); ++run) {
        const std::uint32_t start = reader.Get<std::uint32_t>();
        const std::uint32_t count = reader.Get<std::uint32_t>();
        const QString name = reader.GetText();
        if (name.isEmpty() || start > read.m_labels.size() || count > read.m_labels.size() - start)
            return false;
        std::fill_n(read.m_labels.begin() + start, count, name);
    }
    if (reader.Failed())
        return false;
    *this = std::move(read);
    return true;
}

HRESULT TextArgument(const char16_t* text, std::int32_t length, QString* characters)
{
    if (!text && length != 0)
        return E_POINTER;
    if (length < -1)
        return E_INVALIDARG;
    *characters = length == -1 ? QString::fromUtf16(text) : QString::fromUtf16(text, length);
    return S_OK;
}

bool ValidSizeExtent(const PageExtent& extent)
{
    return extent.unit >= qyvImage::kUnitPixels && extent.unit <= qyvImage::kUnitTwips && std::isfinite(extent.width)
        && extent.width > 0.0;
}

bool ValidScaleFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0;
}

double AlignedStart(double room, double used, std::int32_t alignment)
{
    return alignment == 1 ? (room - used) / 2.0 : alignment == 2 ? room - used : 0.0;
}

} // namespace designEngine
