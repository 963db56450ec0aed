/*
 * Keeps length-prefixed strings in single heap blocks whose callers see only the address just past
 * the prefix. The allocating functions lead through SysAllocStringByteLen to AllocateBlock, which
 * writes the prefix; length queries and freeing step back over it, so they need a pointer that
 * came from here.
 */
#include "oleauto/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using Prefix = std::uint32_t;

// The allocation holds the prefix, the characters and a 0 character, and is rounded to a
// whole number of prefixes so that the characters stay aligned for char16_t.
Prefix* AllocateBlock(std::uint32_t byteLength)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Summed in 64 bits, so a length near the 32-bit limit is refused below instead of wrapping to
    // a small block.
    const std::uint64_t total = sizeof(Prefix) + std::uint64_t{byteLength} + sizeof(OLECHAR);
    if (total > kMax)
        return nullptr;
    // For 4 bytes of text the total is 4 + 4 + 2 = 10, rounded up to 12.
    const std::size_t rounded = static_cast<std::size_t>((total + sizeof(Prefix) - 1) / sizeof(Prefix) * sizeof(Prefix));
    // The zeroed memory supplies the terminator, and the contents when no text is given.
    auto* block = static_cast<Prefix*>(std::calloc(rounded, 1));
    if (block)
        *block = byteLength;
    return block;
}

BSTR CharactersOf(Prefix* block) { return reinterpret_cast<BSTR>(block + 1); }
Prefix* BlockOf(BSTR text) { return reinterpret_cast<Prefix*>(text) - 1; }

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    std::uint32_t length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length)
{
    // Keeps the doubling below within 32 bits.
    if (length > std::numeric_limits<std::uint32_t>::max() / sizeof(OLECHAR))
        return nullptr;
    return SysAllocStringByteLen(reinterpret_cast<const char*>(text), length * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, std::uint32_t length)
{
    Prefix* block = AllocateBlock(length);
    if (!block)
        return nullptr;
    BSTR text = CharactersOf(block);
    if (bytes)
        std::memcpy(text, bytes, length);
    return text;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(BlockOf(text));
}

bool SysReAllocStringLen(BSTR* target, const OLECHAR* text, std::uint32_t length)
{
    if (!target)
        return false;
    // Copying before freeing lets text point into the old string.
    BSTR fresh = SysAllocStringLen(text, length);
    if (!fresh)
        return false;
    SysFreeString(*target);
    *target = fresh;
    return true;
}

std::uint32_t SysStringByteLen(BSTR text) { return text ? *BlockOf(text) : 0; }

std::uint32_t SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

namespace oleauto {

QStringView ToStringView(BSTR text)
{
    return QStringView(text, static_cast<qsizetype>(SysStringLen(text)));
}

QString ToQString(BSTR text) { return ToStringView(text).toString(); }

BSTR AllocBstr(QStringView text)
{
    return SysAllocStringLen(text.utf16(), static_cast<std::uint32_t>(text.size()));
}

BSTR CopyBstr(BSTR text)
{
    // Counting in characters would drop the last byte of an odd length.
    return SysAllocStringByteLen(reinterpret_cast<const char*>(text), SysStringByteLen(text));
}

ScopedBstr::ScopedBstr(QStringView text)
    : m_text(AllocBstr(text))
{
}

ScopedBstr::~ScopedBstr()
{
    SysFreeString(m_text);
}

} // namespace oleauto
