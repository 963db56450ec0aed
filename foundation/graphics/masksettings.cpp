/*
 * Keeps one program-wide set of mask choices and moves it to and from the profile; filechoice
 * handles the shared fields, and FromField is added here under the same section.
 */
#include "foundation/graphics/masksettings.h"

#include "foundation/files/filechoicesettings_p.h"

namespace {

const QString kSection = QStringLiteral("Masks");

} // namespace

MaskSettings& TheMaskSettings()
{
    // Created on the first call; later calls return the same object.
    static MaskSettings settings;
    return settings;
}

void LoadMaskSettings()
{
    MaskSettings& settings = TheMaskSettings();
    filechoice::Load(kSection, settings);
    settings.FromField = GetProfileString(kSection, QStringLiteral("FromField"));
}

void SaveMaskSettings()
{
    const MaskSettings& settings = TheMaskSettings();
    filechoice::Save(kSection, settings);
    WriteProfileString(kSection, QStringLiteral("FromField"), settings.FromField);
}
