/*
 * Holds the program's one set of graphic file settings and passes it, with its section name, to
 * the shared load and save routines.
 */
#include "foundation/graphics/graphicssettings.h"

#include "foundation/files/filechoicesettings_p.h"

namespace {

const QString kSection = QStringLiteral("Graphics");

} // namespace

GraphicsSettings& TheGraphicsSettings()
{
    static GraphicsSettings settings;
    return settings;
}

void LoadGraphicsSettings()
{
    filechoice::Load(kSection, TheGraphicsSettings());
}

void SaveGraphicsSettings()
{
    filechoice::Save(kSection, TheGraphicsSettings());
}
