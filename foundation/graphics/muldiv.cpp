/*
 * Works on magnitudes in 64 bits and puts the sign back last, so both signs round alike.
 */
#include "foundation/graphics/muldiv.h"

#include <climits>
#include <cstdint>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t numerator = product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
    // c is widened before it is negated, because -INT_MIN does not fit an int.
    const std::uint64_t divisor = c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    // Adding half the divisor rounds: 7 x 1 / 2 gives (7 + 1) / 2 = 4.
    const std::uint64_t quotient = (numerator + divisor / 2) / divisor;
    if (quotient > static_cast<std::uint64_t>(INT_MAX))
        return -1;
    return negative ? -static_cast<int>(quotient) : static_cast<int>(quotient);
}
