#include "imaging/designtextformat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qyvImage {

QString TextCharFormat::Face() const
{
    const auto* end = std::find(std::begin(face), std::end(face), u'\0');
    return QString::fromUtf16(face, int(end - std::begin(face)));
}

void TextCharFormat::SetFace(const QString& name)
{
    std::fill(std::begin(face), std::end(face), u'\0');
    const QString cut = name.left(kTextFaceCapacity - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(cut.utf16()), cut.size(), face);
    faceByte = 0;
}

namespace {

// The mask bits that stand for the same field in both records.
struct MaskPair {
    std::uint32_t design;
    std::uint32_t item;
};
constexpr MaskPair kMaskPairs[] = {{kTextCharSize, kCharSize},   {kTextCharBold, kCharBold},
                                   {kTextCharItalic, kCharItalic}, {kTextCharUnderline, kCharUnderline},
                                   {kTextCharColour, kCharColour}, {kTextCharFace, kCharFace}};
constexpr std::uint32_t kSharedEffects = kTextEffectBold | kTextEffectItalic | kTextEffectUnderline;
static_assert(kTextEffectBold == kCharBold && kTextEffectItalic == kCharItalic
              && kTextEffectUnderline == kCharUnderline);

} // namespace

CharFormat ItemCharFormat(const TextCharFormat& format)
{
    CharFormat item;
    item.mask = 0;
    for (const MaskPair& pair : kMaskPairs) {
        if (format.mask & pair.design)
            item.mask |= pair.item;
    }
    item.effects = format.effects & kSharedEffects;
    const double twips = std::round(format.size * kItemTwipsPerRaw);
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
    for (const MaskPair& pair : kMaskPairs) {
        if (format.mask & pair.item)
            design.mask |= pair.design;
    }
    design.size = std::max(format.twips, 1) / kItemTwipsPerRaw;
    design.effects = format.effects & kSharedEffects;
    design.colour = format.colour & 0x00FFFFFF;
    design.SetFace(format.face);
    return design;
}

} // namespace qyvImage
