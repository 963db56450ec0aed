#pragma once

#include <cstddef>

// The system's cryptographic random generator.
namespace securerandom {

// Readies the generator; false when the system has none to offer. Safe to call again.
bool Initialise();

// Fills the buffer with random bytes. The generator readies itself when Initialise has not
// run; it never hands out predictable bytes (a system without a generator ends the
// program), so the call cannot fail.
void Fill(void* buffer, std::size_t count);

} // namespace securerandom
