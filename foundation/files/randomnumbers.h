#pragma once

#include "win/hresult.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The code raised when the system has no cryptographic random generator to offer.
constexpr DWORD kRandomGeneratorMissing = 0xC06D007E;

// Readies the system's random generator once, at start-up, and seeds the C library's own
// generator with the time; a second call does nothing. Raises StructuredException with
// kRandomGeneratorMissing when there is no generator.
bool InitRandom();

// Fills the buffer from the system's cryptographic random generator.
void RandomBytes(void* buffer, std::size_t count);

// A random number from 0 to n, both ends half as likely as each number between; with
// oneBased, from 1 to n.
int RandomNumber(int n, bool oneBased = false);

// A new random GUID (version 4, from the cryptographic generator) as its 16 bytes in memory
// order: the three leading fields little-endian, then the last eight bytes.
std::array<std::uint8_t, 16> NewRandomGuid();
