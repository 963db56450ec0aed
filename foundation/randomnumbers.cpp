#include "foundation/randomnumbers.h"

#include "random/securerandom.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

std::atomic<bool> g_initialised{false};

} // namespace

bool InitRandom()
{
    if (g_initialised.load())
        return true;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (!securerandom::Initialise())
        throw StructuredException(kRandomGeneratorMissing);
    g_initialised.store(true);
    return true;
}

void RandomBytes(void* buffer, std::size_t count)
{
    securerandom::Fill(buffer, count);
}

int RandomNumber(int n, bool oneBased)
{
    if (oneBased)
        return 1 + RandomNumber(n - 1);
    std::int32_t r = 0;
    RandomBytes(&r, sizeof r);
    const int magnitude = r == INT32_MIN ? INT32_MAX : (r < 0 ? -r : r);
    return MulDiv(magnitude, n, INT32_MAX);
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t numerator = product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor = c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    const std::uint64_t quotient = (numerator + divisor / 2) / divisor;
    if (quotient > static_cast<std::uint64_t>(INT_MAX))
        return -1;
    return negative ? -static_cast<int>(quotient) : static_cast<int>(quotient);
}
