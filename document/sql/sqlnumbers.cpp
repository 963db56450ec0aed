/*
 * Reads doubles out of text and cuts doubles down to integers without the undefined behaviour of
 * casting a value that does not fit. The range is tested before each cast, and a misfit gives the
 * smallest integer of the target type.
 */
#include "document/sql/sqlnumbers_p.h"

#include "foundation/text/numbertext.h"

#include <QLocale>
#include <QString>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace sql::detail {

double ParseLocaleTolerantDouble(QStringView text)
{
    // Characters outside Latin-1 cannot be part of a number; they become "?" and fail.
    const QByteArray bytes = text.toLatin1();
    const QChar userPoint = QLocale().decimalPoint();
    // The parser takes the point as a single char, so a user's decimal point outside ASCII is
    // replaced by ".".
    const char point = userPoint.unicode() < 0x80 ? static_cast<char>(userPoint.unicode()) : '.';
    return ParseDoubleWithPoint(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), point);
}

std::int32_t TruncateToInt32(double value)
{
    const double truncated = std::trunc(value);
    // Written as a negated test so that NaN, which fails every comparison, is caught too.
    // Truncating first lets 2147483647.9 pass as 2147483647.
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

std::int64_t TruncateToInt64(double value)
{
    const double truncated = std::trunc(value);
    // The upper bound is exclusive: the largest 64-bit integer has no exact double, and
    // 9223372036854775808.0 is already one too many.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(truncated);
}

} // namespace sql::detail
