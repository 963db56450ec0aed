#include "render/formatdirectives.h"

#include <climits>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The decimal number at the start of digits (all of them digits), saturated as the C
// library's conversion saturates, so that a very long number still gives its low byte of
// the largest value rather than wrapping.
int DigitsValue(QStringView digits)
{
    long long value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return int(value);
}

// The number at the start of text as the C library reads it: leading blanks, a sign, digits;
// 0 when there are none.
int LeadingNumber(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    qsizetype end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    const int magnitude = DigitsValue(text.mid(at, end - at));
    if (!negative)
        return magnitude;
    return magnitude == INT_MAX ? INT_MIN : -magnitude;
}

std::uint8_t LowByte(int value)
{
    return std::uint8_t(unsigned(value) & 0xFFu);
}

// Three numbers, each the next run of digits after skipping what is not a digit (a missing
// run counts 0), as red, green and blue.
std::uint32_t ColourOf(QStringView part)
{
    std::uint32_t colour = 0;
    qsizetype at = 0;
    for (int component = 0; component < 3; ++component) {
        while (at < part.size() && !IsDigit(part[at]))
            ++at;
        const qsizetype start = at;
        while (at < part.size() && IsDigit(part[at]))
            ++at;
        colour |= std::uint32_t(LowByte(DigitsValue(part.mid(start, at - start)))) << (8 * component);
    }
    return colour;
}

// Removes the leading characters of text that are in set.
void TrimLeading(QString& text, QStringView set)
{
    int count = 0;
    while (count < text.size() && set.contains(text[count]))
        ++count;
    text.remove(0, count);
}

// Takes the text before the next '/' out of text (all of it when there is none); the '/'
// stays for the next directive.
QString TakeToSlash(QString& text)
{
    const int slash = text.indexOf(u'/');
    const int count = slash < 0 ? text.size() : slash;
    QString part = text.left(count);
    text.remove(0, count);
    return part;
}

QString TrimSpaces(const QString& text)
{
    int first = 0, last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

FormatDirectives::FormatDirectives(const QString& directives)
{
    QString text = directives;
    while (!text.isEmpty()) {
        TrimLeading(text, u" \t\n\r");
        const int before = text.size();
        TrimLeading(text, u"/");
        if (text.size() == before || text.isEmpty())
            break;
        // Only the letter's low byte counts, so that a wide character never matches a letter
        // by its upper bits.
        const char letter = char(text[0].toUpper().unicode() & 0xFF);
        text.remove(0, 1);
        std::int32_t* effect = nullptr;
        switch (letter) {
        case 'B': effect = &bold; break;
        case 'I': effect = &italic; break;
        case 'U': effect = &underline; break;
        case 'S': effect = &strikeOut; break;
        case 'C':
            TrimLeading(text, u": \t");
            colour = ColourOf(TakeToSlash(text));
            hasColour = any = true;
            break;
        case 'F':
            TrimLeading(text, u": \t");
            face = TrimSpaces(TakeToSlash(text));
            hasFace = any = true;
            break;
        case 'O':
            oValue = LowByte(LeadingNumber(text));
            TakeToSlash(text);
            hasO = any = true;
            break;
        default:
            break;
        }
        if (effect) {
            const bool off = text.startsWith(u'-');
            if (off)
                text.remove(0, 1);
            *effect = off ? -1 : 1;
            any = true;
        }
    }
    if (!any && !text.isEmpty()) {
        colour = ColourOf(TakeToSlash(text));
        hasColour = any = true;
    }
}
