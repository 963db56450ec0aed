/*
 * Carries the settings of the import from hot sources between the profile and one object shared by
 * the whole process, with the look-up tables and the sharpening stored under names of their own.
 * Flags are kept as whole numbers, and Load and Save must agree on each key.
 */
#include "images/import/hotimportsettings.h"

#include "images/import/importlog.h"
#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Images From Hot");
const QString kListName = QStringLiteral("ImportFromHot");
// Kept under "Sharpen" as the import from disk keeps its own: installations read it there.
const QString kSharpenSection = QStringLiteral("Sharpen\\ImportFromHot");

} // namespace

void CHotImportSettings::Load()
{
    // The flag held is passed as the default, so a missing entry changes nothing. Any number but 0
    // reads as set: a stored 2 is written back as 1.
    OnClipboard = GetProfileInt(kSection, QStringLiteral("OnClipboard"), OnClipboard ? 1 : 0) != 0;
    OnSolvane = GetProfileInt(kSection, QStringLiteral("OnSolvane"), OnSolvane ? 1 : 0) != 0;
    const std::int32_t rotate = GetProfileInt(kSection, QStringLiteral("Rotate"), Rotate);
    // Only 0 to 3 are accepted; a stored 4 becomes 0, as does -1.
    Rotate = rotate >= 0 && rotate <= 3 ? rotate : 0;
    FlipVertical = GetProfileInt(kSection, QStringLiteral("FlipVertical"), FlipVertical ? 1 : 0) != 0;
    FlipHorizontal = GetProfileInt(kSection, QStringLiteral("FlipHorizontal"), FlipHorizontal ? 1 : 0) != 0;
    LUT = GetProfileString(kSection, QStringLiteral("LUT"), LUT);
    // Unreadable tables are logged, and the sharpening is loaded all the same.
    if (!LUTs.LoadFromProfile(kListName))
        qCWarning(lcImport) << "the look-up tables of the hot-source import could not all be read";
    Sharpen.Load(kSharpenSection);
}

void CHotImportSettings::Save() const
{
    WriteProfileInt(kSection, QStringLiteral("OnClipboard"), OnClipboard ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("OnSolvane"), OnSolvane ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("Rotate"), Rotate);
    WriteProfileInt(kSection, QStringLiteral("FlipVertical"), FlipVertical ? 1 : 0);
    WriteProfileInt(kSection, QStringLiteral("FlipHorizontal"), FlipHorizontal ? 1 : 0);
    WriteProfileString(kSection, QStringLiteral("LUT"), LUT);
    if (!LUTs.SaveToProfile(kListName))
        qCWarning(lcImport) << "the look-up tables of the hot-source import could not be saved";
    Sharpen.Save(kSharpenSection);
}

CHotImportSettings& GetHotImportSettings()
{
    // Holds the defaults of the class until Load is called.
    static CHotImportSettings settings;
    return settings;
}
