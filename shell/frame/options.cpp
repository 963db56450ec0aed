/*
 * Loads and saves the options through a table of rows bound to the object, and holds the program's
 * shared options objects in function-local statics, created on first use. Image preview sizes sit
 * in a map of their own.
 */
#include "shell/frame/options.h"

#include "shell/frame/optionrows_p.h"
#include "shell/frame/optionsvariables.h"

#include <map>

namespace {

std::map<std::int32_t, std::int32_t>& ImagePreviewSizes()
{
    static std::map<std::int32_t, std::int32_t> sizes;
    return sizes;
}

} // namespace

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
        // A row without a save function is read by Load but not written back.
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

std::int32_t GetImagePreviewSize(std::int32_t key)
{
    const auto& sizes = ImagePreviewSizes();
    const auto it = sizes.find(key);
    // Looking up a key that was not set gives 0 and adds no entry.
    return it == sizes.end() ? 0 : it->second;
}

void SetImagePreviewSize(std::int32_t key, std::int32_t size)
{
    ImagePreviewSizes()[key] = size;
}
