#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// A BSTR points at UTF-16 characters that are preceded by their length in bytes (4 bytes)
// and followed by a 0 character. It may hold embedded 0 characters; its length comes from
// the prefix, not from the terminator. A null BSTR is a valid empty string. The memory
// belongs to whoever holds the BSTR and is freed with SysFreeString only.
using OLECHAR = char16_t;
using BSTR = OLECHAR*;

// A copy of the 0-terminated text; null for a null text or when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
// A string of length characters copied from text, or left zeroed when text is null.
BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
// A string of length bytes copied from bytes, or left zeroed when bytes is null; an odd
// length leaves the last character half filled, as the byte length says.
BSTR SysAllocStringByteLen(const char* bytes, std::uint32_t length);
// Frees a string made by the functions above; a null string is ignored.
void SysFreeString(BSTR text);
// Replaces *target by a fresh copy of length characters of text; false when memory runs
// out (the old string then stays).
bool SysReAllocStringLen(BSTR* target, const OLECHAR* text, std::uint32_t length);
// Length in characters (the byte length halved) and in bytes; 0 for a null string.
std::uint32_t SysStringLen(BSTR text);
std::uint32_t SysStringByteLen(BSTR text);

namespace oleauto {

// The whole string, embedded 0 characters included; a null BSTR gives an empty string.
QString ToQString(BSTR text);
QStringView ToStringView(BSTR text);
// A new BSTR holding the text (empty text gives an empty, non-null string); null only when
// memory runs out. The caller frees it.
BSTR AllocBstr(QStringView text);
// A copy of a non-null BSTR, byte for byte (an odd byte length included); null only when
// memory runs out. The caller frees it.
BSTR CopyBstr(BSTR text);

// A BSTR handed to a call that only reads it: made from the text, freed when it goes.
class ScopedBstr {
public:
    explicit ScopedBstr(QStringView text);
    ~ScopedBstr();
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;

    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

} // namespace oleauto
