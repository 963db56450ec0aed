#pragma once

// The compiler's 128-bit integers, wide enough for a decimal's 96-bit mantissa times ten and
// for any product of two 64-bit values. ISO C++ has no such type; GCC and Clang have it as an
// extension, and __extension__ marks the use as meant, so that the pedantic warnings stay on
// for everything else. Every 128-bit integer of the conversions is one of these two.

namespace oleauto::detail {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 U128;

} // namespace oleauto::detail
