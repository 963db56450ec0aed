#include "render/formattedtextbinding.h"

#include "com/errorinfo.h"
#include "designengine/designelement.h"
#include "designengine/textelements.h"
#include "document/details/fieldtemplate.h"
#include "document/infosource.h"
#include "imaging/designtextformat.h"
#include "oleauto/bstr.h"
#include "oleauto/takebstr.h"
#include "oleauto/variantvalue.h"
#include "render/bindingquery.h"
#include "render/formatdirectives.h"
#include "render/identitydigest.h"

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <map>
#include <optional>

namespace {

using qyvImage::TextCharFormat;
using qyvImage::TextParaFormat;

// Texts inserted from fields are marked with the 8-bit code page stored texts use.
constexpr std::uint16_t kFieldCodePage = 1252;

static_assert(std::endian::native == std::endian::little,
              "the identity digest hashes the format records as they lie in memory, little-endian");

// Every field asked for: what an engine answers for one position.
TextCharFormat CharFormatRequest()
{
    TextCharFormat format;
    format.mask = 0xFFFFFFFF;
    return format;
}

TextParaFormat ParaFormatRequest()
{
    TextParaFormat format;
    format.mask = 0xFFFFFFFF;
    return format;
}

// The element's text and formats as they stood before binding: the template. Each map holds
// key 0, so that every position has a format in effect (the entry of the greatest key not
// above it).
struct FormattedTextSnapshot {
    std::int32_t length = 0;
    QString text;
    std::map<std::int32_t, TextParaFormat> paragraphFormats;
    std::map<std::int32_t, TextCharFormat> charFormats;

    FormattedTextSnapshot(IFormattedText* element, IParagraphFormats* paragraphs);

    QChar At(std::int32_t position) const
    {
        return position >= 0 && position < text.size() ? text[position] : QChar();
    }
    template <class Format> static const Format& InEffect(const std::map<std::int32_t, Format>& formats, std::int32_t position)
    {
        auto found = formats.upper_bound(position);
        return std::prev(found)->second;
    }
};

FormattedTextSnapshot::FormattedTextSnapshot(IFormattedText* element, IParagraphFormats* paragraphs)
{
    ThrowIfComFailed(element->GetLength(&length));
    BSTR characters = nullptr;
    ThrowIfComFailed(element->GetText(0, length, &characters));
    text = oleauto::TakeBstr(characters);

    ComPtr<IEnumTextRanges> runs;
    ThrowIfComFailed(element->EnumFormatRuns(0, length, -1, runs.ReleaseAndGetAddressOf()));
    for (;;) {
        std::int32_t start = 0, count = 0;
        std::uint32_t fetched = 0;
        ThrowIfComFailed(runs->Next(1, &start, &count, &fetched));
        if (fetched < 1)
            break;
        TextCharFormat format = CharFormatRequest();
        ThrowIfComFailed(element->GetCharFormat(start, 1, &format));
        charFormats[start] = format;
    }
    // An engine's first run starts at 0; one that says otherwise still gives the format there.
    if (!charFormats.contains(0)) {
        TextCharFormat format = CharFormatRequest();
        ThrowIfComFailed(element->GetCharFormat(0, 1, &format));
        charFormats[0] = format;
    }

    const auto paragraphAt = [&](std::int32_t position) {
        TextParaFormat format = ParaFormatRequest();
        if (paragraphs)
            ThrowIfComFailed(paragraphs->GetParaFormat(position, 1, &format));
        return format;
    };
    paragraphFormats[0] = paragraphAt(0);
    for (std::int32_t i = 0; i < std::int32_t(text.size());) {
        if (text[i] == QChar(13)) {
            if (!paragraphFormats.contains(i + 1))
                paragraphFormats[i + 1] = paragraphAt(i + 1);
            i += 2;
        } else {
            ++i;
        }
    }
}

// What one field reference names: [start, end) of the template, the scope (empty for none)
// and the key, and how the name was written.
struct FieldReference {
    std::int32_t start = 0;
    std::int32_t end = 0;
    QString scope;
    QString key;
    bool optional = false;
    bool quoted = false;
};

// A "{condition|then|else}" block: its extent, its condition text and the extents of its
// parts, -1 where a part is missing.
struct ConditionalBlock {
    std::int32_t start = 0;
    std::int32_t end = 0;
    QString condition;
    std::int32_t thenStart = -1, thenEnd = -1;
    std::int32_t elseStart = -1, elseEnd = -1;
};

// Rewrites one element from its snapshot, piece by piece, always at the end of what it has
// written so far (the element was emptied up to its final mark).
class TemplateExpansion {
public:
    TemplateExpansion(FormattedTextSnapshot& snapshot, IFormattedText* element, IParagraphFormats* paragraphs,
                      CInfoSource& infoSource)
        : m_snapshot(snapshot), m_element(element), m_paragraphs(paragraphs), m_infoSource(infoSource)
    {
    }

    void ExpandTextRange(std::int32_t first, std::int32_t last);

private:
    // The field at p ('@' inserting, '^' formatting when format is set) expanded; gives where
    // the template goes on.
    std::int32_t ExpandField(std::int32_t p, std::int32_t last, bool format);
    // The block at p expanded; gives where the template goes on, or p when the '{' is text.
    std::int32_t ExpandBlock(std::int32_t p, std::int32_t last);
    FieldReference ParseFieldReference(std::int32_t from, std::int32_t to, QChar terminator) const;
    ConditionalBlock ParseConditionalBlock(std::int32_t from, std::int32_t to) const;
    // The name at position, quoted up to close when close is not null, else up to a word
    // break; a terminator ends it too and is consumed. position moves past what was read.
    QString ReadName(std::int32_t& position, std::int32_t to, QChar close, QChar terminator, bool* terminated) const;
    std::optional<oleauto::Variant> AskField(const FieldReference& reference);

    void CopyTextRun(std::int32_t first, std::int32_t last);
    void InsertFieldText(std::int32_t position, const QString& text);
    void ApplyFormatField(std::int32_t position, const oleauto::Variant& value);
    void MarkCharacterFlag(std::int32_t position);
    // The paragraph in which the element takes text next gets the format in effect at position.
    void SetParagraph(std::int32_t position);
    void Insert(QStringView characters);

    FormattedTextSnapshot& m_snapshot;
    IFormattedText* m_element;
    IParagraphFormats* m_paragraphs;
    CInfoSource& m_infoSource;
    // Where the element takes text next: the end of what was written.
    std::int32_t m_written = 0;
};

void TemplateExpansion::ExpandTextRange(std::int32_t first, std::int32_t last)
{
    std::int32_t runStart = -1, runEnd = -1;
    const auto copyPending = [&] {
        if (runStart >= 0)
            CopyTextRun(runStart, runEnd);
        runStart = runEnd = -1;
    };
    std::int32_t p = first;
    while (p < last) {
        const QChar c = m_snapshot.At(p);
        if (c != u'@' && c != u'^' && c != u'{') {
            if (runStart < 0)
                runStart = p;
            runEnd = p + 1;
            ++p;
            continue;
        }
        copyPending();
        // A mark written twice is the mark itself, as text.
        if (p + 1 < last && m_snapshot.At(p + 1) == c) {
            runStart = p + 1;
            runEnd = p + 2;
            p += 2;
        } else if (c != u'{') {
            p = ExpandField(p, last, c == u'^');
        } else if (const std::int32_t next = ExpandBlock(p, last); next > p) {
            p = next;
        } else {
            runStart = p;
            runEnd = p + 1;
            ++p;
        }
    }
    copyPending();
}

std::int32_t TemplateExpansion::ExpandField(std::int32_t p, std::int32_t last, bool format)
{
    const FieldReference reference = ParseFieldReference(p + 1, last, format ? QChar(u'^') : QChar());
    // A mark with no name after it is dropped.
    if (reference.end <= reference.start)
        return p + 1;
    if (!reference.key.isEmpty()) {
        const std::optional<oleauto::Variant> value = AskField(reference);
        if (value && format && value->vt() != VT_EMPTY && value->vt() != VT_NULL)
            ApplyFormatField(p, *value);
        else if (value && !format && value->vt() == VT_BSTR)
            InsertFieldText(p, oleauto::ToQString(value->get().bstrVal));
    }
    return reference.end;
}

std::int32_t TemplateExpansion::ExpandBlock(std::int32_t p, std::int32_t last)
{
    const ConditionalBlock block = ParseConditionalBlock(p, last);
    if (block.end <= block.start || block.thenEnd <= block.thenStart)
        return p;
    const QString condition = ExpandFieldTemplate(m_infoSource, block.condition);
    std::int32_t length = 0;
    ThrowIfComFailed(m_element->GetLength(&length));
    if (!condition.isEmpty())
        ExpandTextRange(block.thenStart, block.thenEnd);
    else if (block.elseStart >= 0)
        ExpandTextRange(block.elseStart, block.elseEnd);
    if (length - 2 >= 0)
        MarkCharacterFlag(length - 2);
    return block.end;
}

QString TemplateExpansion::ReadName(std::int32_t& position, std::int32_t to, QChar close, QChar terminator,
                                    bool* terminated) const
{
    QString name;
    *terminated = false;
    while (position < to) {
        const QChar c = m_snapshot.At(position);
        if (!terminator.isNull() && c == terminator) {
            ++position;
            *terminated = true;
            break;
        }
        if (close.isNull() ? IsFieldNameStop(c) : c == close) {
            if (!close.isNull())
                ++position;
            break;
        }
        name.append(c);
        ++position;
    }
    return name;
}

// The character that closes a name opened by c, or none when c opens no quoted name.
QChar ClosingQuote(QChar c)
{
    if (c == u'"')
        return u'"';
    if (c == u'<')
        return u'>';
    return QChar();
}

FieldReference TemplateExpansion::ParseFieldReference(std::int32_t from, std::int32_t to, QChar terminator) const
{
    FieldReference reference;
    reference.start = from;
    reference.optional = from < to && m_snapshot.At(from) == u'?';
    const QChar nameClose = from < to ? ClosingQuote(m_snapshot.At(from)) : QChar();
    std::int32_t position = !nameClose.isNull() || reference.optional ? from + 1 : from;
    bool terminated = false;
    const QString name = ReadName(position, to, nameClose, terminator, &terminated);
    reference.quoted = !nameClose.isNull();
    const QChar next = position < to && !terminated ? m_snapshot.At(position) : QChar();
    if (next == u':') {
        reference.scope = name;
        ++position;
        const QChar keyClose = position < to ? ClosingQuote(m_snapshot.At(position)) : QChar();
        if (!keyClose.isNull())
            ++position;
        reference.key = ReadName(position, to, keyClose, terminator, &terminated);
        reference.quoted = !keyClose.isNull();
    } else if (next == u'(' && position + 1 < to && m_snapshot.At(position + 1) == u'(') {
        // Two opening parentheses: the name ends before them and one stays as text.
        reference.key = name;
        ++position;
    } else if (next == u'(') {
        const std::int32_t open = position;
        std::int32_t close = open + 1;
        while (close < to && m_snapshot.At(close) != u')')
            ++close;
        reference.key = name + m_snapshot.text.mid(open, close - open) + u')';
        position = std::min(close + 1, to);
    } else {
        reference.key = name;
    }
    reference.end = position;
    return reference;
}

ConditionalBlock TemplateExpansion::ParseConditionalBlock(std::int32_t from, std::int32_t to) const
{
    ConditionalBlock block;
    block.start = from;
    std::int32_t position = from + 1;
    while (position < to && m_snapshot.At(position) != u'}' && m_snapshot.At(position) != u'|')
        ++position;
    block.condition = m_snapshot.text.mid(from + 1, position - (from + 1));
    // A part runs to the first of stops at its own level; a nested block is passed over whole.
    const auto partEnd = [&](std::int32_t at, bool barEnds) {
        while (at < to) {
            const QChar c = m_snapshot.At(at);
            if (c == u'}' || (barEnds && c == u'|'))
                break;
            at = c == u'{' ? ParseConditionalBlock(at, to).end : at + 1;
        }
        return at;
    };
    if (position < to && m_snapshot.At(position) == u'|') {
        block.thenStart = ++position;
        block.thenEnd = position = partEnd(position, true);
        if (position < to && m_snapshot.At(position) == u'|') {
            block.elseStart = ++position;
            block.elseEnd = position = partEnd(position, false);
        }
    }
    if (position < to && m_snapshot.At(position) == u'}')
        ++position;
    block.end = position;
    return block;
}

std::optional<oleauto::Variant> TemplateExpansion::AskField(const FieldReference& reference)
{
    std::int32_t flags = 0;
    if (reference.quoted)
        flags |= CInfoSource::kFieldQuoted;
    if (reference.optional)
        flags |= CInfoSource::kFieldOptional;
    oleauto::Variant value;
    if (!m_infoSource.GetField(reference.scope.isEmpty() ? nullptr : &reference.scope, reference.key, flags, value, 0))
        return std::nullopt;
    return value;
}

void TemplateExpansion::SetParagraph(std::int32_t position)
{
    if (m_paragraphs)
        ThrowIfComFailed(m_paragraphs->SetParaFormat(
            m_written, 1, FormattedTextSnapshot::InEffect(m_snapshot.paragraphFormats, position)));
}

void TemplateExpansion::Insert(QStringView characters)
{
    if (characters.isEmpty())
        return;
    ThrowIfComFailed(m_element->InsertText(reinterpret_cast<const char16_t*>(characters.utf16()),
                                           std::int32_t(characters.size())));
    m_written += std::int32_t(characters.size());
}

void TemplateExpansion::CopyTextRun(std::int32_t first, std::int32_t last)
{
    auto format = std::prev(m_snapshot.charFormats.upper_bound(first));
    std::int32_t position = first;
    while (position < last) {
        // Each paragraph the run begins takes its own format: text inserted after a paragraph
        // mark otherwise takes the format of the paragraph it was typed in.
        if (position == first || m_snapshot.paragraphFormats.contains(position))
            SetParagraph(position);
        if (format != m_snapshot.charFormats.end() && format->first <= position) {
            ThrowIfComFailed(m_element->SetInsertionFormat(format->second));
            ++format;
        }
        std::int32_t pieceEnd = last;
        if (format != m_snapshot.charFormats.end())
            pieceEnd = std::min(pieceEnd, format->first);
        const auto paragraph = m_snapshot.paragraphFormats.upper_bound(position);
        if (paragraph != m_snapshot.paragraphFormats.end())
            pieceEnd = std::min(pieceEnd, paragraph->first);
        Insert(QStringView(m_snapshot.text).mid(position, pieceEnd - position));
        position = pieceEnd;
    }
}

void TemplateExpansion::InsertFieldText(std::int32_t position, const QString& text)
{
    SetParagraph(position);
    TextCharFormat format = FormattedTextSnapshot::InEffect(m_snapshot.charFormats, position);
    format.mask |= qyvImage::kTextCharCodePage;
    format.codePage = kFieldCodePage;
    ThrowIfComFailed(m_element->SetInsertionFormat(format));
    Insert(text);
}

// Switches one effect bit on or off as a directive asks (0 leaves it).
void ApplyEffect(TextCharFormat& format, std::int32_t setting, std::uint32_t effect, std::uint32_t maskBit)
{
    if (setting == 0)
        return;
    format.effects = setting > 0 ? format.effects | effect : format.effects & ~effect;
    format.mask |= maskBit;
}

void TemplateExpansion::ApplyFormatField(std::int32_t position, const oleauto::Variant& value)
{
    SetParagraph(position);
    TextCharFormat format = FormattedTextSnapshot::InEffect(m_snapshot.charFormats, position);
    oleauto::Variant text(value);
    ThrowIfComFailed(text.ChangeType(VT_BSTR));
    const FormatDirectives directives(oleauto::ToQString(text.get().bstrVal));
    if (!directives.any)
        return;
    if (directives.hasColour) {
        format.mask |= qyvImage::kTextCharColour;
        format.colour = directives.colour;
    }
    if (directives.hasO) {
        format.mask |= qyvImage::kTextCharOpacity;
        format.opacity = directives.oValue;
    }
    if (directives.hasFace) {
        format.mask |= qyvImage::kTextCharFace;
        format.SetFace(directives.face);
    }
    ApplyEffect(format, directives.bold, qyvImage::kTextEffectBold, qyvImage::kTextCharBold);
    ApplyEffect(format, directives.italic, qyvImage::kTextEffectItalic, qyvImage::kTextCharItalic);
    ApplyEffect(format, directives.underline, qyvImage::kTextEffectUnderline, qyvImage::kTextCharUnderline);
    ApplyEffect(format, directives.strikeOut, qyvImage::kTextEffectStrikeOut, qyvImage::kTextCharStrikeOut);
    m_snapshot.charFormats[position] = format;
}

void TemplateExpansion::MarkCharacterFlag(std::int32_t position)
{
    TextCharFormat format = CharFormatRequest();
    ThrowIfComFailed(m_element->GetCharFormat(position, 1, &format));
    format.mask |= qyvImage::kTextCharFlags;
    format.flags |= 1;
    ThrowIfComFailed(m_element->SetCharFormat(position, 1, format));
}

template <class T> void Append(QByteArray& bytes, const T& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Everything the element now shows: its text, its paragraph formats and its character
// formats, each map with its count and its entries in key order.
QByteArray ContentBytes(const FormattedTextSnapshot& content)
{
    QByteArray bytes(reinterpret_cast<const char*>(content.text.utf16()), content.text.size() * 2);
    Append(bytes, std::uint32_t(content.paragraphFormats.size()));
    for (const auto& [key, format] : content.paragraphFormats) {
        Append(bytes, key);
        Append(bytes, format);
    }
    Append(bytes, std::uint32_t(content.charFormats.size()));
    for (const auto& [key, format] : content.charFormats) {
        Append(bytes, key);
        Append(bytes, format);
    }
    return bytes;
}

} // namespace

void BindFormattedText(IFormattedText* element, CInfoSource* infoSource)
{
    if (!element || !infoSource)
        ThrowComError(E_POINTER);
    const auto paragraphs = QueryOffered<IParagraphFormats>(element, IID_IParagraphFormats);
    FormattedTextSnapshot snapshot(element, paragraphs.Get());

    ThrowIfComFailed(element->DeleteRange(0, snapshot.length - 1));
    ThrowIfComFailed(element->SetInsertionPoint(0));

    TemplateExpansion expansion(snapshot, element, paragraphs.Get(), *infoSource);
    expansion.ExpandTextRange(0, snapshot.length - 1);

    if (const auto identity = QueryOffered<IElementIdentity>(element, IID_IElementIdentity))
        ReplaceIdentityByDigest(identity.Get(), ContentBytes(FormattedTextSnapshot(element, paragraphs.Get())));
}
