#include "document/sql/sqlnumbers_p.h"

#include "foundation/numbertext.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace sql::detail {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The digits after blanks and a sign; negative tells whether a "-" came first.
std::string_view DigitsAfterSign(std::string_view text, bool* negative)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    *negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        *negative = text[i] == '-';
        ++i;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return text.substr(i, end - i);
}

// The digits as a magnitude, held at limit.
std::uint64_t Magnitude(std::string_view digits, std::uint64_t limit)
{
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (limit - digit) / 10)
            return limit;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::int64_t LeadingInteger(std::string_view text)
{
    bool negative = false;
    const std::string_view digits = DigitsAfterSign(text, &negative);
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t magnitude = Magnitude(digits, negative ? kMax + 1 : kMax);
    if (!negative)
        return static_cast<std::int64_t>(magnitude);
    return magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                 : -static_cast<std::int64_t>(magnitude);
}

std::uint64_t LeadingUnsigned(std::string_view text)
{
    bool negative = false;
    const std::string_view digits = DigitsAfterSign(text, &negative);
    return negative ? 0 : Magnitude(digits, std::numeric_limits<std::uint64_t>::max());
}

std::int32_t LeadingInt32(std::string_view text)
{
    const std::int64_t value = LeadingInteger(text);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

double ParseLocaleTolerantDouble(QStringView text)
{
    // Characters outside Latin-1 cannot be part of a number; they become "?" and fail.
    const QByteArray bytes = text.toLatin1();
    const QChar userPoint = QLocale().decimalPoint();
    const char point = userPoint.unicode() < 0x80 ? static_cast<char>(userPoint.unicode()) : '.';
    return ParseDoubleWithPoint(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), point);
}

std::int32_t TruncateToInt32(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

std::int64_t TruncateToInt64(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(truncated);
}

} // namespace sql::detail
