#pragma once

#include <QList>

#include <cstdint>
#include <string>

class Archive;

// One area the user marked on an image for the chroma-key engine: a rectangle, or the
// ellipse inscribed in it, in thousandths of the image's width (left, right) and height
// (top, bottom).
struct ChromaKeyRegion {
    static constexpr std::int32_t kRectangle = 0;
    static constexpr std::int32_t kEllipse = 1;

    std::int32_t shape = kRectangle;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const ChromaKeyRegion& other) const = default;
};

using ChromaKeyRegions = QList<ChromaKeyRegion>;

// The chroma-key settings of an image: the image library's built-in key (kind 0: a key
// colour with its hue offset, two angles in degrees and two thresholds) or the chroma-key
// engine (kind 1: its settings text and the areas kept and removed).
class ImageChromaKey {
public:
    static constexpr std::uint32_t kBuiltInKey = 0;
    static constexpr std::uint32_t kEngineProfile = 1;

    // Equal when both are on or off alike, of one kind and with the same areas; then the
    // engine's settings texts for kind 1, the built-in parameters for any other kind.
    bool operator==(const ImageChromaKey& other) const;

    // A region list as the SQL store's column holds it: the region text, packed
    // (EncodeKeyText).
    std::string GetOpaqueText() const;
    std::string GetGarbageText() const;

    std::uint32_t kind = kBuiltInKey;
    bool isOn = false;
    std::uint32_t keyColor = 0; // 0 none, 1 green, 2 blue
    std::int16_t keyHueOffset = 0;
    std::int16_t angleA = 10;
    std::int16_t angleB = 3;
    float thresholdA = 0.05f;
    float thresholdB = 0.2f;
    std::string profile; // the engine's own text, in the 8-bit code page
    ChromaKeyRegions opaque;
    ChromaKeyRegions garbage;
};

// The region text: " %i %i %i %i %i" for each region in order, so a text that is not empty
// starts with a blank; empty for no regions.
std::string AppendRegionsText(const ChromaKeyRegions& regions);
// The regions of a region text: groups of five numbers split at blanks, tabs and line
// breaks; the list ends at a group that is incomplete or whose shape is neither rectangle
// nor ellipse. Never fails.
ChromaKeyRegions ParseRegionsText(const std::string& text);
// The same as the SQL store reads its region columns, where only a shape above 1 ends the
// list: a group with a negative shape is kept.
ChromaKeyRegions ParseRegionList(const std::string& text);

// The stored record inside a job file's image entry: schema 0x0300 (on flag, settings text,
// the opaque and the garbage region texts) when either list has regions, else 0x0200 (on
// flag, settings text) for the engine, else the 21 bytes of 0x0100 (on flag and the built-in
// parameters). Reading fills only what the record's version holds, over the values the
// record already has, and takes the kind from the version; a version other than 1 to 3
// raises Archive::BadSchema, a short record Archive::EndOfFile.
void ReadImageChromaKey(Archive& archive, ImageChromaKey& key);
void WriteImageChromaKey(Archive& archive, const ImageChromaKey& key);
// A region list as one stored string of its region text.
void ReadChromaKeyRegions(Archive& archive, ChromaKeyRegions& regions);
void WriteChromaKeyRegions(Archive& archive, const ChromaKeyRegions& regions);
