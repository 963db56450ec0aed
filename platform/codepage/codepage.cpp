#include "codepage/codepage.h"

#include <algorithm>
#include <array>

namespace codepage {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; this is that block's mapping
// (the undefined bytes map to themselves).
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t FromByte(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kHighBlock[byte - 0x80] : char16_t(byte);
}

char ToByte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString FromAnsi(const char* bytes, std::size_t length)
{
    // Text without the block where the code page parts from Latin-1, as nearly all stored
    // text is, widens as Latin-1, which Qt does in bulk.
    if (std::none_of(bytes, bytes + length, [](char byte) { return (static_cast<unsigned char>(byte) & 0xE0) == 0x80; }))
        return QString::fromLatin1(bytes, static_cast<int>(length));
    QString text(static_cast<int>(length), Qt::Uninitialized);
    // Written through one pointer: indexing would check the text's sharing at every unit.
    QChar* const units = text.data();
    for (std::size_t i = 0; i < length; ++i)
        units[i] = QChar(FromByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

QString FromAnsi(const std::string& bytes)
{
    return FromAnsi(bytes.data(), bytes.size());
}

std::string ToAnsi(const QString& text)
{
    const auto* const units = reinterpret_cast<const char16_t*>(text.constData());
    const auto count = static_cast<std::size_t>(text.size());
    std::string bytes(count, '\0');
    // Written through one pointer, ASCII straight across: ids and most stored texts are ASCII
    // and are narrowed for every digest and stream, where push_back would check the room and
    // the mapping would be a call at every unit.
    char* out = bytes.data();
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
            continue;
        }
        // A surrogate pair is one character outside the code page: one "?", not two.
        if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(units[i + 1]))
            ++i;
        *out++ = ToByte(unit);
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

} // namespace codepage
