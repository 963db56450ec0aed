/*
 * Reads the number at the start of a text in two steps shared by the public functions. ReadLeading
 * scans narrow or wide text into a sign and a 64-bit magnitude, and Held then fits that to the
 * signed result type.
 */
#include "foundation/text/leadinginteger.h"

#include <limits>

namespace {

// A number's sign and magnitude, the magnitude held at the 64-bit unsigned limit.
struct SignedMagnitude {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

char32_t CodeOf(char c)
{
    // Where char is signed, the cast keeps bytes above 127 at codes 128 to 255.
    return static_cast<unsigned char>(c);
}

char32_t CodeOf(QChar c)
{
    return c.unicode();
}

bool IsCBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsWideBlank(QChar c)
{
    return c.isSpace();
}

template <class Text, class Blank>
SignedMagnitude ReadLeading(const Text& text, Blank isBlank)
{
    SignedMagnitude number;
    const auto size = text.size();
    decltype(text.size()) i = 0;
    while (i < size && isBlank(text[i]))
        ++i;
    if (i < size && (CodeOf(text[i]) == U'+' || CodeOf(text[i]) == U'-')) {
        number.negative = CodeOf(text[i]) == U'-';
        ++i;
    }
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max();
    for (; i < size && CodeOf(text[i]) >= U'0' && CodeOf(text[i]) <= U'9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(CodeOf(text[i]) - U'0');
        // The test comes before the multiplication, which could otherwise wrap; once at the limit,
        // the magnitude stays there whatever digits follow.
        number.magnitude = number.magnitude > (kLimit - digit) / 10 ? kLimit : number.magnitude * 10 + digit;
    }
    return number;
}

// The signed value of the number, held at the limits of Int.
template <class Int>
Int Held(const SignedMagnitude& number)
{
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    if (!number.negative)
        return number.magnitude > kMax ? std::numeric_limits<Int>::max() : static_cast<Int>(number.magnitude);
    // The minimum's magnitude is kMax + 1, so for 32 bits -2147483648 is answered here exactly,
    // and the negation below cannot overflow.
    if (number.magnitude > kMax)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(-static_cast<Int>(number.magnitude));
}

} // namespace

std::int32_t LeadingInt32(QStringView text)
{
    return Held<std::int32_t>(ReadLeading(text, IsWideBlank));
}

std::int32_t LeadingInt32(std::string_view text)
{
    return Held<std::int32_t>(ReadLeading(text, IsCBlank));
}

std::int64_t LeadingInt64(std::string_view text)
{
    return Held<std::int64_t>(ReadLeading(text, IsCBlank));
}

std::uint64_t LeadingUInt64(std::string_view text)
{
    const SignedMagnitude number = ReadLeading(text, IsCBlank);
    return number.negative ? 0 : number.magnitude;
}
