#pragma once

#include <QString>

#include <cstdint>

// The three colours every images view paints its cells with (0x00BBGGRR): a position without
// an image, a selected cell, a cell that is not selected. They are shared by all views of the
// running program; each view that is created reads them again from the profile.
struct CellColors {
    std::uint32_t Void = 0x00E0E0E0;
    std::uint32_t Selected = 0x00909090;
    std::uint32_t Background = 0x00D0D0D0;
};

CellColors& GetCellColors();
// Replaces the shared colours by the profile's "ColorVoid", "ColorSelected" and
// "ColorBackground" of the section, each missing one by its default.
void LoadCellColors(const QString& section);
