/*
 * Translates character formats between the fixed record of design texts and the text item's own
 * record. Mask and effect bits pass through unchanged after filtering, while sizes are rescaled
 * and colours lose their top byte.
 */
#include "imaging/designtextformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qyvImage {

QString TextCharFormat::Face() const
{
    // The search ends with the array, so an unterminated face yields all 32 units instead of
    // reading on.
    const auto* end = std::find(std::begin(face), std::end(face), u'\0');
    return QString::fromUtf16(face, int(end - std::begin(face)));
}

void TextCharFormat::SetFace(const QString& name)
{
    // Clearing the whole array leaves no tail of a longer earlier name and supplies the
    // terminating zero.
    std::fill(std::begin(face), std::end(face), u'\0');
    const QString cut = name.left(kTextFaceCapacity - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(cut.utf16()), cut.size(), face);
    faceByte = 0;
}

namespace {

// The fields that pass between the records, under the same mask and effect bits in both.
constexpr std::uint32_t kSharedFields
    = kTextCharSize | kTextCharBold | kTextCharItalic | kTextCharUnderline | kTextCharColour | kTextCharFace;
// The masks are copied without a mapping, so differing bit values must stop the build.
static_assert(kTextCharSize == kCharSize && kTextCharBold == kCharBold && kTextCharItalic == kCharItalic
              && kTextCharUnderline == kCharUnderline && kTextCharColour == kCharColour && kTextCharFace == kCharFace);
constexpr std::uint32_t kSharedEffects = kTextEffectBold | kTextEffectItalic | kTextEffectUnderline;
static_assert(kTextEffectBold == kEffectBold && kTextEffectItalic == kEffectItalic
              && kTextEffectUnderline == kEffectUnderline);

} // namespace

CharFormat ItemCharFormat(const TextCharFormat& format)
{
    CharFormat item;
    item.mask = format.mask & kSharedFields;
    item.effects = format.effects & kSharedEffects;
    const double twips = std::round(format.size * kItemTwipsPerRaw);
    // Clamping comes before the cast, which is undefined for values out of range. A size of 0.05
    // gives 500000, 0 gives 1, 300 gives the int32 maximum, and NaN or infinity gives 1.
    item.twips = std::isfinite(twips)
        ? std::int32_t(std::clamp(twips, 1.0, double(std::numeric_limits<std::int32_t>::max())))
        : 1;
    item.colour = format.colour & 0x00FFFFFF;
    item.face = format.Face();
    return item;
}

TextCharFormat DesignCharFormat(const CharFormat& format)
{
    TextCharFormat design;
    design.mask = format.mask & kSharedFields;
    design.size = std::max(format.twips, 1) / kItemTwipsPerRaw;
    design.effects = format.effects & kSharedEffects;
    design.colour = format.colour & 0x00FFFFFF;
    design.SetFace(format.face);
    return design;
}

} // namespace qyvImage
