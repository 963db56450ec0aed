#pragma once

#include "win/hresult.h"

#include <cstdint>

// The scalar value types of OLE Automation and the type tags that name them. The tags are
// the numbers stored in files and passed between components, so they keep their values.

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using SCODE = HRESULT;

// Days since 1899-12-30 00:00; the fraction is the time of day. Before that day the integer
// part is negative while the fraction still counts forward: -1.25 is 1899-12-29 06:00.
using DATE = double;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_RECORD = 36,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_RESERVED = 0x8000,
    VT_ILLEGAL = 0xFFFF,
    VT_TYPEMASK = 0x0FFF,
};

// Currency: the amount times 10 000 in a signed 64-bit integer (four decimal places, exact).
struct CY {
    std::int64_t int64;

    // The two 32-bit halves, as the value is stored little-endian (low half first).
    constexpr std::uint32_t Lo() const { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(int64)); }
    constexpr std::int32_t Hi() const { return static_cast<std::int32_t>(int64 >> 32); }
    static constexpr CY FromHalves(std::uint32_t lo, std::int32_t hi)
    {
        return CY{static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32) | lo)};
    }
};

// A 96-bit unsigned integer (Hi32 above Lo64) divided by 10 to the power scale (0 to 28),
// negative when sign is DECIMAL_NEG. 16 bytes, as OLE Automation lays it out.
struct DECIMAL {
    std::uint16_t wReserved;
    std::uint8_t scale;
    std::uint8_t sign;
    std::uint32_t Hi32;
    std::uint64_t Lo64;

    constexpr std::uint32_t Lo32() const { return static_cast<std::uint32_t>(Lo64); }
    constexpr std::uint32_t Mid32() const { return static_cast<std::uint32_t>(Lo64 >> 32); }
};

constexpr std::uint8_t DECIMAL_NEG = 0x80;
constexpr std::uint8_t DECIMAL_MAX_SCALE = 28;

static_assert(sizeof(CY) == 8);
static_assert(sizeof(DECIMAL) == 16);
