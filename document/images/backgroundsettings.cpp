/*
 * Moves the shared set of background choices between memory and the profile; the filechoice
 * helpers handle the common part, and the field name is read and written separately under the same
 * section.
 */
#include "document/images/backgroundsettings.h"

#include "foundation/files/filechoicesettings_p.h"

namespace {

const QString kSection = QStringLiteral("Backgrounds");
const QString kFromField = QStringLiteral("FromField");

} // namespace

BackgroundSettings& TheBackgroundSettings()
{
    // Built at the first call and shared by every later one.
    static BackgroundSettings settings;
    return settings;
}

void LoadBackgroundSettings()
{
    BackgroundSettings& settings = TheBackgroundSettings();
    filechoice::Load(kSection, settings);
    settings.FromField = GetProfileString(kSection, kFromField);
}

void SaveBackgroundSettings()
{
    const BackgroundSettings& settings = TheBackgroundSettings();
    filechoice::Save(kSection, settings);
    WriteProfileString(kSection, kFromField, settings.FromField);
}
