#pragma once

#include "foundation/archive/objectid.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class Archive;

// The crop aspect-ratio presets of a job: guides drawn over images, the trim ratio of images
// without a crop of their own, and the head guides, which travel together as one record.

// One guide.
struct AspectRatio {
    std::int32_t Level = 0; // 0 the job's own, 1 inherited from a default
    CObjectID OwnerId;
    QString Description;
    std::int32_t X = 1;
    std::int32_t Y = 1;
    std::uint32_t Color = 0; // 0x00BBGGRR
    bool On = true;

    friend bool operator==(const AspectRatio&, const AspectRatio&) = default;
};

// The record's reset state is its default: no presets, no trim (1:1), no head guides
// (centre 0.5, top 0.08, bottom 0.82, frame 2:3).
struct AspectRatioSet {
    std::vector<AspectRatio> Presets; // in display order
    bool TrimOn = false;
    std::int32_t TrimX = 1;
    std::int32_t TrimY = 1;
    bool HeadGuideOn = false;
    float HeadGuideCentre = 0.5f;
    float HeadGuideTop = 0.08f;
    float HeadGuideBottom = 0.82f;
    std::int32_t HeadGuideX = 2;
    std::int32_t HeadGuideY = 3;

    friend bool operator==(const AspectRatioSet&, const AspectRatioSet&) = default;
};

// Stored form: u16 schema 0x0300 when a head-guide field differs from its default, else
// 0x0200 when the trim does, else 0x0100; u32 preset count; per preset u16 0x0100, the owner
// id (CObjectID form), the description, i32 x, i32 y, u32 colour and a byte on; from 0x0200
// u16 0x0100, a byte trim on, i32 trim x and y; at 0x0300 u16 0x0100, a byte head guide on,
// the centre, top and bottom as 32-bit floats, i32 x and y.
// The reader takes a first schema word of version 1, 2 or 3 and inner words of version 1,
// else raises Archive::BadSchema; it empties the presets and resets trim and head guides
// first, then fills the set in place. Presets read have level 0.
void ReadAspectRatios(Archive& archive, AspectRatioSet& set);
void WriteAspectRatios(Archive& archive, const AspectRatioSet& set);

// The program-wide presets live in the binary value "AspectRatios" of the profile section
// "General" in the stored form. Loading fills the set from it, or, when there is none, with
// the guides "4:5" red, "5:7" yellow and "2:3" green, all on; false when the value cannot be
// read, the set then holding what the reader got to. Saving is false when the value could not
// be built or written.
bool LoadDefaultAspectRatios(AspectRatioSet& set);
bool SaveDefaultAspectRatios(const AspectRatioSet& set);

// The program-wide set new jobs start from, loaded on first use; a value that cannot be read
// is read again at the next call. User-interface thread only.
const AspectRatioSet& GetDefaultAspectRatios();
// The program-wide set becomes this one, at once and in the profile; when the profile cannot
// be written that is logged and the new set still serves until the program ends.
void SetDefaultAspectRatios(const AspectRatioSet& set);
// The program-wide set, for the workspaces, whose new entries start from it.
const AspectRatioSet& GetDefaultAspectRatiosForWorkspace();

// The widest preset ratio oriented like the size, presets that are off skipped when only
// switched-on ones count; of equal ratios the earlier wins. A landscape size starts from 1:1
// and answers (long, short); any other answers (short, long), or the size itself when no
// preset counts.
QSize GetWidestAspectRatio(const AspectRatioSet& set, QSize size, bool onlySwitchedOn);
