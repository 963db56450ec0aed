/*
 * Keeps one set of cell colours in a function-local static and overwrites it in place, so a
 * reference obtained earlier from GetCellColors sees the newly loaded values.
 */
#include "images/cellcolors.h"

#include "registry/profile.h"

namespace {

std::uint32_t ProfileColor(const QString& section, const char* entry, std::uint32_t defaultValue)
{
    return static_cast<std::uint32_t>(
        GetProfileInt(section, QLatin1String(entry), static_cast<int>(defaultValue)));
}

} // namespace

CellColors& GetCellColors()
{
    static CellColors colors;
    return colors;
}

void LoadCellColors(const QString& section)
{
    // Fresh defaults, not the current colours, stand in for missing entries.
    const CellColors defaults;
    CellColors& colors = GetCellColors();
    colors.Void = ProfileColor(section, "ColorVoid", defaults.Void);
    colors.Selected = ProfileColor(section, "ColorSelected", defaults.Selected);
    colors.Background = ProfileColor(section, "ColorBackground", defaults.Background);
}
