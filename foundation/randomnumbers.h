#pragma once

#include "win/hresult.h"

#include <cstddef>

// A failure of the system's own services that the program cannot go on from. It is no
// standard exception, so the handlers' last resort reports it as unexpected.
class StructuredException {
public:
    explicit StructuredException(DWORD code)
        : m_code(code)
    {
    }
    DWORD GetCode() const { return m_code; }

private:
    DWORD m_code;
};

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

// a × b ÷ c with a 64-bit product, rounded half away from zero; -1 when c is 0 or the
// result does not fit.
int MulDiv(int a, int b, int c);
