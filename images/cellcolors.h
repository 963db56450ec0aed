#pragma once

#include <QString>

#include <cstdint>

// The cell colours (0x00BBGGRR) live once per program so every images view looks alike; a
// view reads them again from the profile when it is made, so a change made elsewhere shows
// in the next view opened.
struct CellColors {
    std::uint32_t Void = 0x00E0E0E0;
    std::uint32_t Selected = 0x00909090;
    std::uint32_t Background = 0x00D0D0D0;
};

CellColors& GetCellColors();
// Replaces the shared colours by the profile's "ColorVoid", "ColorSelected" and
// "ColorBackground" of the section, each missing one by its default.
void LoadCellColors(const QString& section);
