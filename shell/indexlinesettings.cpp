/*
 * Moves one shared settings object between memory and the profile. Load and Save spell out the
 * same five entry names separately, so a renamed or added entry has to change in both, or its
 * value is lost between runs.
 */
#include "shell/indexlinesettings.h"

#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Index Line");

} // namespace

int IndexLineChoice(int value)
{
    // The cast turns a negative value into a huge one, so one comparison checks both ends: -1
    // gives 0, just as 3 does.
    return static_cast<unsigned>(value) <= 2u ? value : 0;
}

IndexLineSettings& TheIndexLineSettings()
{
    static IndexLineSettings settings;
    return settings;
}

void LoadIndexLineSettings()
{
    IndexLineSettings& s = TheIndexLineSettings();
    s.height = GetProfileInt(kSection, QStringLiteral("Height"), s.height);
    s.gap = GetProfileInt(kSection, QStringLiteral("Gap"), s.gap);
    s.position = IndexLineChoice(GetProfileInt(kSection, QStringLiteral("Position"), s.position));
    s.alignment = IndexLineChoice(GetProfileInt(kSection, QStringLiteral("Align"), s.alignment));
    s.text = GetProfileString(kSection, QStringLiteral("Text"), s.text);
}

void SaveIndexLineSettings()
{
    const IndexLineSettings& s = TheIndexLineSettings();
    WriteProfileInt(kSection, QStringLiteral("Height"), s.height);
    WriteProfileInt(kSection, QStringLiteral("Gap"), s.gap);
    WriteProfileInt(kSection, QStringLiteral("Position"), s.position);
    WriteProfileInt(kSection, QStringLiteral("Align"), s.alignment);
    WriteProfileString(kSection, QStringLiteral("Text"), s.text);
}
