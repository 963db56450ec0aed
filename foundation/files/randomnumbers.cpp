#include "foundation/files/randomnumbers.h"

#include "foundation/graphics/muldiv.h"
#include "foundation/errors/structuredexception.h"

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

std::array<std::uint8_t, 16> NewRandomGuid()
{
    std::array<std::uint8_t, 16> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    // The version sits in the high nibble of the third field, whose high byte comes second in
    // memory; the variant in the top bits of the first of the last eight bytes.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}
