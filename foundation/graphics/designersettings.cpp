/*
 * Moves the process-wide designer settings between memory and their profile section. Small tables
 * pair a value name with a member pointer for values that need no conversion, while the unit
 * indexes and the remaining values are handled by name. Loading passes the value in memory as the
 * default, so an absent entry changes nothing. Saving spells most names out again, so a name must
 * be the same on both sides.
 */
#include "foundation/graphics/designersettings.h"

#include "registry/profile.h"

#include <cstdio>
#include <cstdlib>

namespace {

const QString kSection = QStringLiteral("Designer Settings");

using Settings = DesignerSettings;

// Pairs a profile value name with the member that holds it; settings.*flag.member reaches that
// member in the settings object at hand.
struct FlagValue {
    const char* name;
    bool Settings::*member;
};

struct IntegerValue {
    const char* name;
    int Settings::*member;
};

struct FloatValue {
    const char* name;
    float Settings::*member;
};

struct DoubleValue {
    const char* name;
    double Settings::*member;
};

// Walked by both loading and saving. The two automatic-grid flags are not in the table and are
// read and written by name.
constexpr FlagValue kFlags[] = {
    {"ShowRulers", &Settings::ShowRulers},       {"ShowCutMarks", &Settings::ShowCutMarks},
    {"ShowGrid", &Settings::ShowGrid},           {"SnapToGrid", &Settings::SnapToGrid},
};

// The spacings and steps, stored as texts with one decimal.
constexpr FloatValue kSpacings[] = {
    {"GridAbstractSpacing", &Settings::GridAbstractSpacing},
    {"GridAbsoluteSpacing", &Settings::GridAbsoluteSpacing},
};

// Only loading walks this table and the one above; saving writes these values one by one, so a new
// row also needs a line there.
constexpr DoubleValue kNudges[] = {
    {"NudgeAbstractX", &Settings::NudgeAbstractX},
    {"NudgeAbstractY", &Settings::NudgeAbstractY},
    {"NudgeAbsoluteX", &Settings::NudgeAbsoluteX},
    {"NudgeAbsoluteY", &Settings::NudgeAbsoluteY},
};

// The profile holds a number, so the default goes in as 1 or 0.
bool ReadFlag(const char* name, bool defaultValue)
{
    return GetProfileInt(kSection, QLatin1String(name), defaultValue ? 1 : 0) != 0;
}

void WriteFlag(const char* name, bool value)
{
    WriteProfileInt(kSection, QLatin1String(name), value ? 1 : 0);
}

int ReadInteger(const char* name, int defaultValue)
{
    return GetProfileInt(kSection, QLatin1String(name), defaultValue);
}

void WriteInteger(const char* name, int value)
{
    WriteProfileInt(kSection, QLatin1String(name), value);
}

// Read as the C run-time reads a number: leading digits count, anything unreadable is 0.
double ReadNumber(const char* name, double defaultValue)
{
    const QString text = GetProfileString(kSection, QLatin1String(name));
    // Null stands for a missing value. A text that is present but empty is not null and reads as
    // 0.
    if (text.isNull())
        return defaultValue;
    return std::atof(text.toLatin1().constData());
}

// Formatted by the C run-time, as the reader reads it back.
void WriteNumber(const char* name, double value)
{
    char text[64];
    // A save keeps one decimal: 0.14 is written as "0.1", and 0.04 as "0.0", which loads as 0.
    std::snprintf(text, sizeof text, "%.1f", value);
    WriteProfileString(kSection, QLatin1String(name), QString::fromLatin1(text));
}

// The unit indexes stored 1-based; an index out of range is stored as 0.
int StoredUnits(int index, int count)
{
    // With a count of 2, index 0 gives 1, index 1 gives 2, and both -1 and 2 give 0.
    return index >= 0 && index < count ? index + 1 : 0;
}

} // namespace

DesignerSettings& TheDesignerSettings()
{
    // Built with the struct's defaults at the first call; later calls return the same object.
    static DesignerSettings settings;
    return settings;
}

void LoadDesignOptions()
{
    Settings& settings = TheDesignerSettings();
    for (const FlagValue& flag : kFlags)
        settings.*flag.member = ReadFlag(flag.name, settings.*flag.member);

    settings.GridAbstractAuto = ReadFlag("GridAbstractAuto", settings.GridAbstractAuto);
    // The default is put into its stored form because the next line converts back whatever
    // arrives: with nothing stored, index 1 goes in as 2 and returns as 1.
    const int abstractUnits = ReadInteger("GridAbstractUnits", StoredUnits(settings.GridAbstractUnits, 2));
    settings.GridAbstractUnits = abstractUnits == 1 ? 0 : 1;
    settings.GridAbstractSubdivisions = ReadInteger("GridAbstractSubdivisions", settings.GridAbstractSubdivisions);

    settings.GridAbsoluteAuto = ReadFlag("GridAbsoluteAuto", settings.GridAbsoluteAuto);
    const int absoluteUnits = ReadInteger("GridAbsoluteUnits", StoredUnits(settings.GridAbsoluteUnits, 3));
    // Reverses StoredUnits: 2 gives 1, 3 gives 2, and 1, 0 or an unknown number gives 0.
    settings.GridAbsoluteUnits = absoluteUnits == 2 ? 1 : absoluteUnits == 3 ? 2 : 0;
    settings.GridAbsoluteSubdivisions = ReadInteger("GridAbsoluteSubdivisions", settings.GridAbsoluteSubdivisions);

    for (const FloatValue& spacing : kSpacings)
        settings.*spacing.member = static_cast<float>(ReadNumber(spacing.name, settings.*spacing.member));
    for (const DoubleValue& nudge : kNudges)
        settings.*nudge.member = ReadNumber(nudge.name, settings.*nudge.member);
    // Stored as it is, not 1-based like the grid units; saving does the same.
    settings.NudgeAbsoluteUnits = ReadInteger("NudgeAbsoluteUnits", settings.NudgeAbsoluteUnits);
}

void SaveDesignOptions()
{
    const Settings& settings = TheDesignerSettings();
    for (const FlagValue& flag : kFlags)
        WriteFlag(flag.name, settings.*flag.member);
    WriteFlag("GridAbstractAuto", settings.GridAbstractAuto);
    WriteInteger("GridAbstractUnits", StoredUnits(settings.GridAbstractUnits, 2));
    WriteNumber("GridAbstractSpacing", settings.GridAbstractSpacing);
    WriteInteger("GridAbstractSubdivisions", settings.GridAbstractSubdivisions);
    WriteFlag("GridAbsoluteAuto", settings.GridAbsoluteAuto);
    WriteInteger("GridAbsoluteUnits", StoredUnits(settings.GridAbsoluteUnits, 3));
    WriteNumber("GridAbsoluteSpacing", settings.GridAbsoluteSpacing);
    WriteInteger("GridAbsoluteSubdivisions", settings.GridAbsoluteSubdivisions);
    WriteNumber("NudgeAbstractX", settings.NudgeAbstractX);
    WriteNumber("NudgeAbstractY", settings.NudgeAbstractY);
    WriteInteger("NudgeAbsoluteUnits", settings.NudgeAbsoluteUnits);
    WriteNumber("NudgeAbsoluteX", settings.NudgeAbsoluteX);
    WriteNumber("NudgeAbsoluteY", settings.NudgeAbsoluteY);
}
