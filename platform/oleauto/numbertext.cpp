#include "oleauto/numbertext_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace oleauto::detail {

namespace {

// Keeps the exponent arithmetic within int for text such as 1e999999999, while still lying far
// outside the range of a double or a 128-bit integer.
constexpr int kExponentClamp = 100000;

// A left-to-right reader over the text with the locale's number symbols.
class NumberReader {
public:
    // The text is viewed, not copied, so its buffer must outlive the reader.
    NumberReader(QStringView text, const QLocale& locale)
        : m_text(text)
        , m_decimalPoint(locale.decimalPoint())
        , m_groupSeparator(locale.groupSeparator())
        , m_negativeSign(locale.negativeSign())
        , m_positiveSign(locale.positiveSign())
        , m_currency(locale.currencySymbol())
    {
    }

    // Expects a fresh number, because digits are appended and the exponent is counted down from
    // its current value. On failure the number may be partly filled.
    bool Read(ParsedNumber* number)
    {
        SkipBlanks();
        ReadLeadingMarks();
        if (!ReadMantissa(number) || !ReadExponent(number))
            return false;
        SkipBlanks();
        // A currency symbol or sign is looked for behind the number only if none stood in front,
        // and the currency comes first: 5- is read as -5, but -5- is refused.
        if (!m_haveCurrency && SkipCurrency())
            SkipBlanks();
        if (m_sign == 0 && !m_parens) {
            ReadSign();
            SkipBlanks();
        }
        if (m_parens && !SkipChar(')'))
            return false;
        SkipBlanks();
        // Anything left over makes the whole text invalid; there is no partial result.
        if (m_pos != m_text.size())
            return false;
        number->negative = m_sign < 0 || m_parens;
        return true;
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // At the end this is a null QChar, which matches neither a digit nor an exponent letter.
    QChar Peek() const { return AtEnd() ? QChar() : m_text[m_pos]; }

    bool SkipChar(QChar c)
    {
        if (AtEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    void SkipBlanks()
    {
        while (!AtEnd() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    bool SkipCurrency()
    {
        // An empty symbol must be ruled out, since every text starts with the empty string.
        if (m_currency.isEmpty() || !m_text.mid(m_pos).startsWith(m_currency))
            return false;
        m_pos += m_currency.size();
        m_haveCurrency = true;
        return true;
    }

    // The decimal point takes precedence if a locale uses one character for both. Where the
    // separator is a kind of space, such as a no-break space, an ordinary typed space is accepted
    // too.
    bool IsGroupSeparator(QChar c) const
    {
        if (c == m_decimalPoint)
            return false;
        return c == m_groupSeparator || (m_groupSeparator.isSpace() && c.isSpace());
    }

    // A minus or plus sign (ASCII or the locale's), if there is one.
    bool ReadSign()
    {
        if (SkipChar('-') || SkipChar(m_negativeSign))
            m_sign = -1;
        else if (SkipChar('+') || SkipChar(m_positiveSign))
            m_sign = 1;
        else
            return false;
        return true;
    }

    // Signs, an opening parenthesis and the currency symbol, each at most once, in any order.
    void ReadLeadingMarks()
    {
        for (;;) {
            bool marked = false;
            // A sign and a parenthesis exclude each other, so -(5) and (-5) are both refused.
            if (m_sign == 0 && !m_parens) {
                marked = ReadSign();
                if (!marked && SkipChar('('))
                    marked = m_parens = true;
            }
            if (!marked && !m_haveCurrency)
                marked = SkipCurrency();
            if (!marked)
                break;
            SkipBlanks();
        }
    }

    void AddDigit(ParsedNumber* number, QChar c)
    {
        // Leading zeros are dropped, so the first stored digit is never 0; RoundScaled relies on
        // this when it judges size by the digit count.
        if (number->digits.empty() && c == QLatin1Char('0'))
            return;
        number->digits.push_back(static_cast<char>(c.unicode()));
    }

    // Separators count only after a first digit and before the decimal point, and their spacing is
    // not checked: with a comma as separator, 1,23 reads as 123. Digits on either side of the
    // decimal point suffice, so .5 and 5. are both numbers.
    bool ReadMantissa(ParsedNumber* number)
    {
        const qsizetype start = m_pos;
        bool anyDigit = false;
        while (!AtEnd()) {
            const QChar c = Peek();
            if (IsAsciiDigit(c)) {
                AddDigit(number, c);
                anyDigit = true;
            } else if (!(anyDigit && IsGroupSeparator(c))) {
                break;
            }
            ++m_pos;
        }
        // Group separators that turn out to be trailing blanks are given back.
        while (m_pos > start && m_text[m_pos - 1].isSpace())
            --m_pos;
        if (SkipChar(m_decimalPoint)) {
            while (!AtEnd() && IsAsciiDigit(Peek())) {
                AddDigit(number, Peek());
                // Counts dropped zeros as well: 0.05 stores only the digit 5 but lowers the
                // exponent twice, giving 5 with exponent -2.
                if (number->exponent > -kExponentClamp)
                    --number->exponent;
                anyDigit = true;
                ++m_pos;
            }
            // Zeros before the first significant digit only move the decimal point.
            if (number->digits.empty())
                number->exponent = 0;
        }
        return anyDigit;
    }

    // Having no exponent is fine, but a marker without digits, as in 5e, fails the whole text. The
    // letter d is accepted like e.
    bool ReadExponent(ParsedNumber* number)
    {
        const QChar c = Peek();
        if (c != QLatin1Char('e') && c != QLatin1Char('E') && c != QLatin1Char('d') && c != QLatin1Char('D'))
            return true;
        qsizetype pos = m_pos + 1;
        int sign = 1;
        if (pos < m_text.size() && (m_text[pos] == QLatin1Char('-') || m_text[pos] == QLatin1Char('+'))) {
            sign = m_text[pos] == QLatin1Char('-') ? -1 : 1;
            ++pos;
        }
        if (pos >= m_text.size() || !IsAsciiDigit(m_text[pos]))
            return false;
        int value = 0;
        while (pos < m_text.size() && IsAsciiDigit(m_text[pos])) {
            // Capping at every digit keeps value * 10 small however many digits follow.
            value = std::min(kExponentClamp, value * 10 + (m_text[pos].unicode() - '0'));
            ++pos;
        }
        m_pos = pos;
        number->exponent = std::clamp(number->exponent + sign * value, -2 * kExponentClamp, 2 * kExponentClamp);
        return true;
    }

    QStringView m_text;
    QChar m_decimalPoint;
    QChar m_groupSeparator;
    QChar m_negativeSign;
    QChar m_positiveSign;
    QString m_currency;
    qsizetype m_pos = 0;
    // -1 for minus, 1 for plus, 0 while no sign has been read.
    int m_sign = 0;
    bool m_parens = false;
    bool m_haveCurrency = false;
};

// Tests before multiplying, because unsigned arithmetic would wrap silently; on false the value is
// unchanged.
bool MultiplyAdd(U128* value, unsigned digit)
{
    constexpr U128 kMax = ~U128{0};
    if (*value > (kMax - digit) / 10)
        return false;
    *value = *value * 10 + digit;
    return true;
}

// The loop runs at least once, so 0 gives the digit 0 that FormatScaled needs.
std::string DigitsOf(U128 value)
{
    std::string text;
    do {
        text.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace

bool ParseNumberText(QStringView text, const QLocale& locale, ParsedNumber* number)
{
    ParsedNumber parsed;
    NumberReader reader(text, locale);
    if (!reader.Read(&parsed))
        return false;
    // Zero is reduced to the default number, dropping the sign and exponent of text such as -0 or
    // 0e5.
    if (parsed.digits.empty())
        parsed = ParsedNumber{};
    *number = parsed;
    return true;
}

void StripTrailingZeros(ParsedNumber* number)
{
    while (!number->digits.empty() && number->digits.back() == '0') {
        number->digits.pop_back();
        ++number->exponent;
    }
    if (number->digits.empty())
        number->exponent = 0;
}

// Computes the magnitude times ten to the shift, rounded half to even; the sign is left to the
// caller. After false, the result may be untouched or hold a value above the limit, so it must not
// be used.
bool RoundScaled(const ParsedNumber& number, int shift, U128 limit, U128* result)
{
    const std::string& digits = number.digits;
    const long long exponent = static_cast<long long>(number.exponent) + shift;
    U128 value = 0;
    if (digits.empty()) {
        *result = 0;
        return true;
    }
    if (exponent >= 0) {
        // 128 bits hold at most 39 digits, so longer values are refused before the loops below run
        // through a huge exponent.
        if (static_cast<long long>(digits.size()) + exponent > 40)
            return false;
        for (char d : digits) {
            if (!MultiplyAdd(&value, static_cast<unsigned>(d - '0')))
                return false;
        }
        for (long long i = 0; i < exponent; ++i) {
            if (!MultiplyAdd(&value, 0))
                return false;
        }
        *result = value;
        return value <= limit;
    }

    // The number of digits in front of the rounding point. For 0.5 it is 0, and the first digit
    // alone decides.
    const long long kept = static_cast<long long>(digits.size()) + exponent;
    if (kept < 0) {
        // Below 0.1: rounds to 0.
        *result = 0;
        return true;
    }
    for (long long i = 0; i < kept; ++i) {
        if (!MultiplyAdd(&value, static_cast<unsigned>(digits[i] - '0')))
            return false;
    }
    const char first = digits[kept];
    const bool restNonZero = std::any_of(digits.begin() + kept + 1, digits.end(), [](char d) { return d != '0'; });
    const bool odd = (value % 2) != 0;
    // An exact half moves only an odd value: 12.5 stays 12 and 13.5 becomes 14, while 12.51 has a
    // non-zero rest and becomes 13.
    if (first > '5' || (first == '5' && (restNonZero || odd))) {
        if (value == ~U128{0})
            return false;
        ++value;
    }
    *result = value;
    return value <= limit;
}

bool ToDouble(const ParsedNumber& number, double* result)
{
    if (number.digits.empty()) {
        *result = 0.0;
        return true;
    }
    const std::string text = number.digits + 'e' + std::to_string(number.exponent);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // The same error covers both ends of the range, so the position of the decimal point tells
    // them apart: 1e400 fails and 1e-400 becomes 0.
    if (error == std::errc::result_out_of_range) {
        // Too small to tell from 0 is 0; too large has no double.
        if (static_cast<long long>(number.digits.size()) + number.exponent > 0)
            return false;
        value = 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    *result = number.negative ? -value : value;
    return true;
}

// Zero, infinities and NaN all give the empty number, so callers must sort out the last two
// beforehand.
ParsedNumber FromDouble(double value, int significantDigits)
{
    ParsedNumber number;
    if (value == 0.0 || !std::isfinite(value))
        return number;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific, significantDigits - 1);
    const std::string text(buffer, written.ptr);
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.' && !(number.digits.empty() && text[i] == '0'))
            number.digits.push_back(text[i]);
    }
    // The digits are stored without their point, so the exponent drops by the digits behind it:
    // 12.5 to three digits is 1.25e+01, stored as 125 with exponent 1 - 2 = -1.
    number.exponent = std::stoi(text.substr(e + 1)) - (significantDigits - 1);
    number.negative = value < 0;
    return number;
}

QString FormatDouble(double value, int significantDigits, const QLocale& locale)
{
    // Negative zero is written as 0.
    if (value == 0.0)
        value = 0.0;
    char buffer[64];
    // The general format switches to an exponent for very large or small values, so 1e20 comes out
    // as 1E+20 after the replacement.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                       significantDigits);
    QString text = QString::fromLatin1(buffer, static_cast<int>(written.ptr - buffer));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

QString FormatScaled(U128 mantissa, int scale, bool negative, const QLocale& locale)
{
    std::string digits = DigitsOf(mantissa);
    std::string fraction;
    if (scale > 0) {
        // Pads with zeros until one digit remains before the decimal point: 25 with scale 2
        // becomes 025 and is split into 0 and 25.
        if (static_cast<int>(digits.size()) <= scale)
            digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
        fraction = digits.substr(digits.size() - static_cast<std::size_t>(scale));
        digits.erase(digits.size() - static_cast<std::size_t>(scale));
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    QString text = QString::fromLatin1(digits.c_str());
    if (!fraction.empty())
        text += locale.decimalPoint() + QString::fromLatin1(fraction.c_str());
    // A zero mantissa never gets a minus sign.
    return (negative && mantissa != 0) ? QLatin1Char('-') + text : text;
}

// Exact for n up to 38; 10^39 no longer fits 128 bits.
U128 Pow10(int n)
{
    U128 value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

} // namespace oleauto::detail
