#include "document/settings/options.h"

#include "document/settings/optionrows_p.h"
#include "document/settings/optionsvariables.h"

void COptions::Load()
{
    const QString section = GetSettingsSectionName();
    for (const OptionRow& row : SettingsRows(*this))
        row.load(section);
}

void COptions::Save()
{
    const QString section = GetSettingsSectionName();
    for (const OptionRow& row : SettingsRows(*this)) {
        if (row.save)
            row.save(section);
    }
}

COptions& GetOptions()
{
    static COptions options;
    return options;
}

OptionsVariables& GetOptionsVariables()
{
    static OptionsVariables variables;
    return variables;
}

QString GetSettingsSectionName()
{
    return QStringLiteral("Settings");
}
