#include "foundation/text/numbertext.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

char CLocalePoint()
{
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? *point : '.';
}

bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'd' || c == 'D' || c == 'e' || c == 'E';
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

double Fail(int error)
{
    errno = error;
    return 0.0;
}

} // namespace

double ParseDoubleWithPoint(std::string_view text, char localePoint)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return Fail(ERANGE);

    // The number is read in the neutral form ("." and "e"), so that the C locale only
    // decides which separator the text may use.
    std::string number;
    bool separatorSeen = false;
    for (const char c : text) {
        if (c == '.' || c == localePoint) {
            if (separatorSeen)
                return Fail(ERANGE);
            separatorSeen = true;
            number += '.';
        } else if (IsNumberCharacter(c)) {
            number += (c == 'd' || c == 'D') ? 'e' : c;
        } else {
            return Fail(ERANGE);
        }
    }

    const char* first = number.data();
    const char* const last = number.data() + number.size();
    // The C library takes one leading "+", which from_chars does not.
    if (first != last && *first == '+' && first + 1 != last && first[1] != '-' && first[1] != '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range)
        return Fail(ERANGE);
    if (error != std::errc() || end != last)
        return Fail(ERANGE);
    errno = 0;
    return value;
}

double ParseDoubleA(std::string_view text)
{
    return ParseDoubleWithPoint(text, CLocalePoint());
}

double ParseDouble(const QString& text)
{
    // Characters outside Latin-1 cannot be part of a number; they become "?" and fail.
    const QByteArray bytes = text.toLatin1();
    return ParseDoubleA(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString FormatNumber(double number)
{
    // "%#.7g" keeps the decimal point and trailing zeros; the zeros of the fraction go, the
    // point stays, and a point that ends the text gets one "0".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%#.7g", number);
    std::string text = buffer;
    const char point = CLocalePoint();
    const std::size_t exponent = text.find_first_of("eE");
    std::string mantissa = text.substr(0, exponent);
    const std::string tail = exponent == std::string::npos ? std::string() : text.substr(exponent);
    if (mantissa.find(point) != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0')
            mantissa.pop_back();
    }
    if (tail.empty() && !mantissa.empty() && mantissa.back() == point)
        mantissa += '0';
    return QString::fromLatin1((mantissa + tail).c_str());
}
