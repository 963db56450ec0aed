#include "random/securerandom.h"

#include <sodium.h>

namespace securerandom {

bool Initialise()
{
    // 0 the first time, 1 when already done, -1 on failure.
    return sodium_init() >= 0;
}

void Fill(void* buffer, std::size_t count)
{
    randombytes_buf(buffer, count);
}

} // namespace securerandom
