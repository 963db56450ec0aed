/*
 * Keeps the program's one set of graphics file choices, loaded and saved through the shared
 * filechoice code under one section name.
 */
#include "foundation/graphicssettings.h"

#include "foundation/filechoicesettings_p.h"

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
