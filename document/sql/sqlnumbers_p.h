#pragma once

// Reading numbers out of texts, shared by the value conversions and the connections.

#include <QStringView>

#include <cstdint>
#include <string_view>

namespace sql::detail {

// A number written with "." or the user's decimal point: blanks around it are trimmed,
// and it may hold only the characters "+-0123456789dDeE" and one decimal point ("d" is an
// exponent letter, like "e"). Anything else, or an empty text, gives 0.
double ParseLocaleTolerantDouble(QStringView text);

// A floating-point value truncated toward zero, as the processor converts it: a value
// outside the 32-bit range (or not a number) gives -2147483648.
std::int32_t TruncateToInt32(double value);
std::int64_t TruncateToInt64(double value);

} // namespace sql::detail
