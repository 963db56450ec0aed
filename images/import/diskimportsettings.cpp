/*
 * Carries the settings of the import from disk between the profile and one object shared by the
 * whole process. Plain values go under keys of one section, while the look-up tables and the
 * sharpening load and save themselves under names of their own. Load and Save must agree on key
 * and kind for each value, so a new setting needs a line in both.
 */
#include "images/import/diskimportsettings.h"

#include "images/import/importlog.h"
#include "registry/profile.h"

namespace {

const QString kSection = QStringLiteral("Image From Disk");
const QString kListName = QStringLiteral("ImportFromDisk");
// The import's sharpening is kept under "Sharpen", not in a subsection of its own section as
// printing keeps its own (foundation/graphics/sharpenvalues.h): installations read it there.
const QString kSharpenSection = QStringLiteral("Sharpen\\ImportFromDisk");

} // namespace

void CDiskImportSettings::Load()
{
    Path = GetProfileString(kSection, QStringLiteral("Path"), Path);
    FilenamePre = GetProfileString(kSection, QStringLiteral("FilenamePre"), FilenamePre);
    FilenameWidth = GetProfileInt(kSection, QStringLiteral("FilenameWidth"), FilenameWidth);
    FilenamePost = GetProfileString(kSection, QStringLiteral("FilenamePost"), FilenamePost);
    FilenameExt = GetProfileString(kSection, QStringLiteral("FilenameExt"), FilenameExt);
    // Read into a local first so that the range check comes before the field changes: a stored 5
    // becomes 0, no turn, and not one turn.
    const std::int32_t rotate = GetProfileInt(kSection, QStringLiteral("Rotate"), Rotate);
    Rotate = rotate >= 0 && rotate <= 3 ? rotate : 0;
    FlipVertical = GetProfileFlag(kSection, QStringLiteral("FlipVertical"), FlipVertical);
    FlipHorizontal = GetProfileFlag(kSection, QStringLiteral("FlipHorizontal"), FlipHorizontal);
    LUT = GetProfileString(kSection, QStringLiteral("LUT"), LUT);
    // A failure here is only logged, and the settings below are still loaded.
    if (!LUTs.LoadFromProfile(kListName))
        qCWarning(lcImport) << "the look-up tables of the import from disk could not all be read";
    Sharpen.Load(kSharpenSection);
    Reference = GetProfileFlag(kSection, QStringLiteral("Reference"), Reference);
    KeepPath = GetProfileFlag(kSection, QStringLiteral("KeepPath"), KeepPath);
    Order = GetProfileInt(kSection, QStringLiteral("Order"), Order);
}

void CDiskImportSettings::Save() const
{
    WriteProfileString(kSection, QStringLiteral("Path"), Path);
    WriteProfileString(kSection, QStringLiteral("FilenamePre"), FilenamePre);
    WriteProfileInt(kSection, QStringLiteral("FilenameWidth"), FilenameWidth);
    WriteProfileString(kSection, QStringLiteral("FilenamePost"), FilenamePost);
    WriteProfileString(kSection, QStringLiteral("FilenameExt"), FilenameExt);
    WriteProfileInt(kSection, QStringLiteral("Rotate"), Rotate);
    WriteProfileFlag(kSection, QStringLiteral("FlipVertical"), FlipVertical);
    WriteProfileFlag(kSection, QStringLiteral("FlipHorizontal"), FlipHorizontal);
    WriteProfileString(kSection, QStringLiteral("LUT"), LUT);
    // As in Load, a failure with the tables does not keep the remaining values from being written.
    if (!LUTs.SaveToProfile(kListName))
        qCWarning(lcImport) << "the look-up tables of the import from disk could not be saved";
    Sharpen.Save(kSharpenSection);
    WriteProfileFlag(kSection, QStringLiteral("Reference"), Reference);
    WriteProfileFlag(kSection, QStringLiteral("KeepPath"), KeepPath);
    WriteProfileInt(kSection, QStringLiteral("Order"), Order);
}

CDiskImportSettings& GetDiskImportSettings()
{
    // Built at the first call with the defaults of the class, not with the profile's values: those
    // arrive only once Load has been called. Later calls return the same object.
    static CDiskImportSettings settings;
    return settings;
}
