/*
 * Edits a text whose formats lie in separate arrays that must stay in step with it: one character
 * format per character, the final mark included, and one paragraph format per break plus one.
 * Insert and Delete therefore change all three together and then move the caret and selection
 * bounds. Paragraph numbers are not stored but counted from the breaks before a position.
 */
#include "imaging/textcontent_p.h"

#include <algorithm>

namespace qyvImage::detail {

CharFormat DefaultCharFormat()
{
    CharFormat format;
    // GetCharFormat starts from a stored character's mask, so a field missing here would not be
    // reported.
    format.mask = kCharAll;
    return format;
}

ParaFormat DefaultParaFormat()
{
    ParaFormat format;
    format.mask = kParaAll;
    return format;
}

TextContent::TextContent()
    : m_text(QChar(kMark))
    , m_chars{DefaultCharFormat()}
    , m_paras{DefaultParaFormat()}
{
    // With no field set, Insert takes the neighbouring character's format as it is.
    m_typing.mask = 0;
}

int TextContent::Clamp(int position) const
{
    // The final mark keeps Length() at 1 or more, so the upper bound is never below 0, and no
    // position lands behind the mark.
    return std::clamp(position, 0, Length() - 1);
}

bool TextContent::InText(int position, int count) const
{
    // Subtracting instead of adding position and count avoids an int overflow. Position Length()
    // with count 0 still passes.
    return position >= 0 && count >= 0 && position <= Length() && count <= Length() - position;
}

void TextContent::SetCaret(int position)
{
    m_caret = Clamp(position);
    m_typing.mask = 0;
}

void TextContent::SetSelStart(int position)
{
    m_selStart = Clamp(position);
    m_typing.mask = 0;
}

void TextContent::SetSelEnd(int position)
{
    m_selEnd = Clamp(position);
    m_typing.mask = 0;
}

void TextContent::MergeTypingFormat(const CharFormat& format)
{
    m_typing.Apply(format, format.mask);
}

void TextContent::Insert(QStringView text)
{
    if (text.isEmpty())
        return;
    const int at = m_caret;
    const int count = int(text.size());
    // At the very start there is no character before, so the one at 0 lends its format, if need be
    // the final mark.
    CharFormat format = CharAt(at > 0 ? at - 1 : at);
    format.Apply(m_typing, m_typing.mask);
    // The text goes into the paragraph the character before it belongs to; each break in
    // it begins a paragraph of that paragraph's format.
    const int paragraph = BreaksBefore(at);
    const auto breaks = std::size_t(text.count(QChar(kMark)));
    m_paras.insert(m_paras.begin() + paragraph + 1, breaks, m_paras[std::size_t(paragraph)]);
    m_text.insert(at, text.toString());
    m_chars.insert(m_chars.begin() + at, std::size_t(count), format);
    // A bound exactly at the caret stays: inserting 3 characters at 2 leaves a bound at 2 and
    // moves one at 4 to 7.
    for (int* bound : {&m_selStart, &m_selEnd}) {
        if (*bound > at)
            *bound += count;
    }
    // Set directly, not through SetCaret, so that the typing format lasts for the next insertion.
    m_caret = at + count;
}

HRESULT TextContent::Delete(int start, int count)
{
    if (!InText(start, count))
        return E_INVALIDARG;
    // The terminating position stays.
    count = std::min(count, Length() - 1 - start);
    if (count <= 0)
        return S_OK;
    // A paragraph whose break goes joins the one before it and takes its format.
    const int paragraph = BreaksBefore(start);
    // Deleting the break of "ab", 13, "cd", 13 (start 2, count 1) gives paragraph 0 and breaks 1,
    // so the second format goes and "abcd" has the first.
    const int breaks = BreaksBefore(start + count) - paragraph;
    m_paras.erase(m_paras.begin() + paragraph + 1, m_paras.begin() + paragraph + 1 + breaks);
    m_text.remove(start, count);
    m_chars.erase(m_chars.begin() + start, m_chars.begin() + start + count);
    // Deleting 3 characters from 1 moves a position at 5 to 2 and one at 2, inside the range, to
    // 1.
    for (int* position : {&m_caret, &m_selStart, &m_selEnd}) {
        if (*position >= start + count)
            *position -= count;
        else if (*position > start)
            *position = start;
    }
    return S_OK;
}

HRESULT TextContent::GetCharFormat(int position, int count, std::uint32_t mask, CharFormat* format) const
{
    if (!format)
        return E_POINTER;
    // A count of 0 reads the one character at position.
    if (!InText(position, std::max(count, 1)) || position >= Length())
        return E_INVALIDARG;
    CharFormat result = CharAt(position);
    result.mask &= mask;
    // Fields that differ somewhere in the range are not reported.
    for (int index = position + 1; index < position + count; ++index)
        result.mask &= ~result.DifferingFields(CharAt(index));
    *format = result;
    return S_OK;
}

HRESULT TextContent::SetCharFormat(int position, int count, const CharFormat& format)
{
    if (!InText(position, count))
        return E_INVALIDARG;
    for (int index = position; index < position + count && index < Length(); ++index)
        m_chars[std::size_t(index)].Apply(format, format.mask);
    return S_OK;
}

int TextContent::BreaksBefore(int position) const
{
    // The terminating position is no break.
    const int end = std::clamp(position, 0, Length() - 1);
    return int(QStringView(m_text).left(end).count(QChar(kMark)));
}

int TextContent::ParagraphOf(int position) const
{
    // The + 1 counts a break at position itself, which puts the break into the paragraph it
    // begins.
    return BreaksBefore(Clamp(position) + 1);
}

HRESULT TextContent::GetParaFormat(int position, int count, std::uint32_t mask, ParaFormat* format) const
{
    if (!format)
        return E_POINTER;
    if (!InText(position, count) || position >= Length())
        return E_INVALIDARG;
    const int first = ParagraphOf(position);
    ParaFormat result = m_paras[std::size_t(first)];
    result.mask &= mask;
    // A range ending on a break takes in the next paragraph: in "ab", 13, "cd", 13, count 2 from 0
    // reads paragraph 0 alone, count 3 also paragraph 1.
    for (int paragraph = first + 1; paragraph <= ParagraphOf(position + std::max(count, 1) - 1); ++paragraph) {
        const ParaFormat& other = m_paras[std::size_t(paragraph)];
        if (other.alignment != result.alignment)
            result.mask &= ~kParaAlignment;
        if (other.lineSpacing != result.lineSpacing)
            result.mask &= ~kParaLineSpacing;
    }
    *format = result;
    return S_OK;
}

HRESULT TextContent::SetParaFormat(int position, int count, const ParaFormat& format)
{
    if (!InText(position, count) || position >= Length())
        return E_INVALIDARG;
    for (int paragraph = ParagraphOf(position); paragraph <= ParagraphOf(position + std::max(count, 1) - 1);
         ++paragraph)
        m_paras[std::size_t(paragraph)].Apply(format, format.mask);
    return S_OK;
}

} // namespace qyvImage::detail
