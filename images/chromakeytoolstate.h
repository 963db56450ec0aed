#pragma once

#include <cstdint>

// What the chroma-key tool does next, shared by every images view and the chroma-key bar for
// the whole run: what the cells show, the engine operation a sample runs and how samples are
// taken. Only the last solid spill colour outlives the run (it is an option).
struct ChromaKeyToolState {
    enum ViewMode : std::int32_t { kUnkeyed = 0, kMatte = 1, kKeyed = 2, kOnBackground = 3 };
    enum SampleMode : std::int32_t { kClick = 0, kMarquee = 1, kContinuous = 2 };
    enum Operation : std::int32_t {
        kNone = 0,
        kAutoCompute = 1,
        kSelectBackground = 2,
        kCleanBackground = 3,
        kCleanForeground = 4,
        kSpillSponge = 5,
        kMatteSponge = 6,
        kMakeForegroundTransparent = 7,
        kRestoreDetail = 8,
        kFineTune = 9,
        kMoreSpill = 10,
        kLessSpill = 11,
        kMoreMatte = 12,
        kLessMatte = 13,
        kMoreDetail = 14,
        kLessDetail = 15,
        kPickSpillColor = 16,
        kProtectArea = 17,
        kGarbageArea = 18,
    };

    std::int32_t viewMode = kOnBackground;
    std::int32_t operation = kSelectBackground;
    std::int32_t sampleMode = kContinuous;
};

ChromaKeyToolState& GetChromaKeyToolState();
// The solid colour (0x00BBGGRR) spill was last replaced by, kept in the options.
std::uint32_t GetLastSolidColor();
void SetLastSolidColor(std::uint32_t colour);
