#include "foundation/graphics/colorspacenames.h"

#include <array>

namespace {

// In the order of the colour space numbers, from 1.
constexpr std::array<const char*, 9> kNames = {"sRGB", "Adobe RGB (1998)", "Apple RGB", "CIE RGB", "ColorMatch RGB",
    "NTSC (1953)", "EBU (PAL/SECAM)", "SMPTE-C", "Wide Gamut RGB"};

} // namespace

QString StandardColorSpaceName(std::int32_t space)
{
    if (space < 1 || space > static_cast<std::int32_t>(kNames.size()))
        return QString();
    return QString::fromLatin1(kNames[static_cast<std::size_t>(space - 1)]);
}
