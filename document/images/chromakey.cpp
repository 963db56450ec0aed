/*
 * Compares chroma-key settings and carries them to and from an archive, with the marked areas
 * travelling as text. The writer picks one of three record layouts from the key's areas and kind,
 * and the reader picks the matching branch from the schema word. Both text parsers share one group
 * reader and differ only in which shape numbers end the list. The order of fields in a record is
 * its format, so reader and writer must change together.
 */
#include "document/images/chromakey.h"

#include "document/images/keytext.h"
#include "foundation/archive/archive.h"
#include "codepage/codepage.h"

#include <QString>

#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint16_t kBuiltInSchema = 0x0100;
constexpr std::uint16_t kProfileSchema = 0x0200;
constexpr std::uint16_t kRegionsSchema = 0x0300;
constexpr int kRegionFields = 5;

// The engine's text is 8-bit; the archive writes a text with characters beyond ASCII in its
// wide form, as the stored records always had it.
void WriteProfile(Archive& archive, const std::string& profile)
{
    archive.WriteString(codepage::FromAnsi(profile));
}

void ReadOnFlag(Archive& archive, bool& isOn)
{
    std::uint8_t stored = 0;
    archive.Read8(stored);
    // Any non-zero byte counts as on, though the writer stores only 0 or 1.
    isOn = stored != 0;
}

// The built-in key's parameters in their stored order, each handed to the field of its
// width, so that reading and writing cannot take them in different orders.
template <class Key, class Field16, class Field32>
void VisitBuiltInParameters(Key& key, Field16 field16, Field32 field32)
{
    // This order is the stored layout: 4 + 2 + 2 + 2 + 4 + 4 = 18 bytes, which with the schema
    // word and the on flag make the record's 21. Moving or adding a field here makes existing
    // records unreadable.
    field32(key.keyColor);
    field16(key.keyHueOffset);
    field16(key.angleA);
    field16(key.angleB);
    field32(key.thresholdA);
    field32(key.thresholdB);
}

std::vector<std::string> SplitTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A run of several blanks ends one token only, so no empty token can shift the groups
            // of five.
            if (!token.empty())
                tokens.push_back(std::move(token));
            // A moved-from string has an unspecified value, so it is cleared before the next token
            // is gathered.
            token.clear();
        } else {
            token.push_back(c);
        }
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    return tokens;
}

// The complete groups of five before the first one whose shape the test refuses.
template <class RefusesShape>
ChromaKeyRegions ParseRegionGroups(const std::string& text, RefusesShape refuses)
{
    const std::vector<std::string> tokens = SplitTokens(text);
    ChromaKeyRegions regions;
    // Twelve tokens give the groups at 0 and 5; at 10 the sum 15 exceeds 12, so the two left over
    // are dropped.
    for (std::size_t at = 0; at + kRegionFields <= tokens.size(); at += kRegionFields) {
        std::int32_t values[kRegionFields];
        // atoi yields 0 for a token that is no number, so a word in the shape's place reads as a
        // rectangle.
        for (int i = 0; i < kRegionFields; ++i)
            values[i] = static_cast<std::int32_t>(std::atoi(tokens[at + i].c_str()));
        if (refuses(values[0]))
            break;
        regions.append({values[0], values[1], values[2], values[3], values[4]});
    }
    return regions;
}

} // namespace

bool ImageChromaKey::operator==(const ImageChromaKey& other) const
{
    if (isOn != other.isOn || kind != other.kind || opaque != other.opaque || garbage != other.garbage)
        return false;
    // The areas were compared above for either kind, because they are stored whatever the kind is.
    if (kind == kEngineProfile)
        return profile == other.profile;
    return keyColor == other.keyColor && keyHueOffset == other.keyHueOffset && angleA == other.angleA
        && angleB == other.angleB && thresholdA == other.thresholdA && thresholdB == other.thresholdB;
}

std::string ImageChromaKey::GetOpaqueText() const
{
    return EncodeKeyText(AppendRegionsText(opaque));
}

std::string ImageChromaKey::GetGarbageText() const
{
    return EncodeKeyText(AppendRegionsText(garbage));
}

std::string AppendRegionsText(const ChromaKeyRegions& regions)
{
    std::string text;
    for (const ChromaKeyRegion& region : regions) {
        // The shape goes first, as the parser tests the first of five values; an ellipse 100, 200,
        // 300, 400 becomes " 1 100 200 300 400".
        for (const std::int32_t value : {region.shape, region.left, region.top, region.right, region.bottom}) {
            text += ' ';
            text += std::to_string(value);
        }
    }
    return text;
}

ChromaKeyRegions ParseRegionsText(const std::string& text)
{
    // Taken unsigned, so that a negative shape ends the list like any unknown one.
    return ParseRegionGroups(text, [](std::int32_t shape) {
        // A shape of -1 turns into 4294967295, which is above kEllipse.
        return static_cast<std::uint32_t>(shape) > static_cast<std::uint32_t>(ChromaKeyRegion::kEllipse);
    });
}

ChromaKeyRegions ParseRegionList(const std::string& text)
{
    // Compared as signed, -1 is not above 1 and the group stays, while 2 ends the list.
    return ParseRegionGroups(text, [](std::int32_t shape) { return shape > ChromaKeyRegion::kEllipse; });
}

void ReadChromaKeyRegions(Archive& archive, ChromaKeyRegions& regions)
{
    std::string text;
    archive.ReadString(text);
    regions = ParseRegionsText(text);
}

void WriteChromaKeyRegions(Archive& archive, const ChromaKeyRegions& regions)
{
    archive.WriteString(AppendRegionsText(regions));
}

void ReadImageChromaKey(Archive& archive, ImageChromaKey& key)
{
    // Only the high byte selects the layout, so 0x0205 would be read like 0x0200.
    switch (archive.ReadWord() >> 8) {
    case kRegionsSchema >> 8:
        key.kind = ImageChromaKey::kEngineProfile;
        ReadOnFlag(archive, key.isOn);
        archive.ReadString(key.profile);
        ReadChromaKeyRegions(archive, key.opaque);
        ReadChromaKeyRegions(archive, key.garbage);
        return;
    // This layout has no areas, and key.opaque and key.garbage keep what they held; a caller that
    // reuses a key object carries the old lists over.
    case kProfileSchema >> 8:
        key.kind = ImageChromaKey::kEngineProfile;
        ReadOnFlag(archive, key.isOn);
        archive.ReadString(key.profile);
        return;
    case kBuiltInSchema >> 8:
        key.kind = ImageChromaKey::kBuiltInKey;
        ReadOnFlag(archive, key.isOn);
        VisitBuiltInParameters(key, [&](auto& field) { archive.Read16(field); },
                               [&](auto& field) { archive.Read32(field); });
        return;
    default:
        throw Archive::BadSchema(__FILE__, __LINE__);
    }
}

void WriteImageChromaKey(Archive& archive, const ImageChromaKey& key)
{
    const auto onFlag = static_cast<std::uint8_t>(key.isOn ? 1 : 0);
    // Areas are tested before the kind, since neither of the other two layouts has a place for
    // them.
    if (!key.opaque.isEmpty() || !key.garbage.isEmpty()) {
        archive.WriteWord(kRegionsSchema);
        archive.Write8(onFlag);
        WriteProfile(archive, key.profile);
        WriteChromaKeyRegions(archive, key.opaque);
        WriteChromaKeyRegions(archive, key.garbage);
    } else if (key.kind == ImageChromaKey::kEngineProfile) {
        archive.WriteWord(kProfileSchema);
        archive.Write8(onFlag);
        WriteProfile(archive, key.profile);
    } else {
        archive.WriteWord(kBuiltInSchema);
        archive.Write8(onFlag);
        VisitBuiltInParameters(key, [&](const auto& field) { archive.Write16(field); },
                               [&](const auto& field) { archive.Write32(field); });
    }
}
