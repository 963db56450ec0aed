/*
 * Moves the export settings between one in-memory record and the profile, and looks up file types
 * by their code. Load fills the record and also keeps a copy of the tables and sharpening as it
 * read them; Save compares against that copy, so Load has to come first for the comparison to mean
 * anything. Both walk the same table of naming keys, and the getters answer for a key even when
 * its map has no entry.
 */
#include "images/export/imageexportsettings.h"

#include "images/export/exportlog.h"
#include "registry/profile.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Image Export");
// The hot-source import keeps its tables and sharpening under the same name.
const QString kListName = QStringLiteral("ImportFromHot");
const QString kSharpenSection = QStringLiteral("Sharpen\\ImportFromHot");
const QString kDefaultText = QStringLiteral("@imagefilename");

// Load and Save both build their names here, so a naming value is read back under the name it was
// written with.
QString KeyedName(const char* name, const ImageExportNamingKey& key)
{
    return QString::fromLatin1(name) + QString::fromLatin1(key.suffix);
}

// Uses find because operator[] would insert the missing key and cannot be called on the const maps
// the getters pass. Value() is zero for an integer, not an undefined value.
template <class Value>
Value ValueOfKey(const std::map<std::int32_t, Value>& values, std::int32_t key)
{
    const auto found = values.find(key);
    return found != values.end() ? found->second : Value();
}

} // namespace

// The pointer leads into the constant table: it stays valid for the whole run and is not the
// caller's to free.
const ImageExportFileType* FindImageExportFileType(std::int32_t code)
{
    const auto found = std::find_if(ImageExportFileTypes.begin(), ImageExportFileTypes.end(),
                                    [code](const ImageExportFileType& type) { return type.code == code; });
    return found != ImageExportFileTypes.end() ? &*found : nullptr;
}

// Only the text template gets an entry before Load; the other naming maps stay empty until then,
// and their getters fall back on 0 or an empty text.
CImageExportSettings::CImageExportSettings()
    : FilenameExt(QStringLiteral("jpg"))
{
    for (const ImageExportNamingKey& key : kImageExportNamingKeys)
        FilenameText[key.key] = kDefaultText;
}

void CImageExportSettings::Load()
{
    Path = GetProfileString(kSection, QStringLiteral("Path"));
    // Path has to be read before this line because it is the default here. Save removes PathEdit
    // when the two agree, and this brings it back equal to Path.
    PathEdit = GetProfileString(kSection, QStringLiteral("PathEdit"), Path);
    // Taken as stored; NumberWithDigits holds the width between 1 and 255 when a name is made.
    FilenameWidth = GetProfileInt(kSection, QStringLiteral("FilenameWidth"), 1);
    for (const ImageExportNamingKey& key : kImageExportNamingKeys) {
        OriginalFilename[key.key] = GetProfileInt(kSection, KeyedName("OriginalFilename", key), kExportNameNumbered);
        FilenamePre[key.key] = GetProfileString(kSection, KeyedName("FilenamePre", key));
        FilenamePost[key.key] = GetProfileString(kSection, KeyedName("FilenamePost", key));
        FilenameText[key.key] = GetProfileString(kSection, KeyedName("FilenameText", key), kDefaultText);
    }
    FilenameExt = GetProfileString(kSection, QStringLiteral("FilenameExt"), QStringLiteral("jpg"));
    const std::int32_t type = GetProfileInt(kSection, QStringLiteral("Type"), kImageExportTypeJpeg);
    // A code the table lacks becomes JPEG: a stored 99 loads as 10, while 75 is found and kept.
    Type = FindImageExportFileType(type) ? type : kImageExportTypeJpeg;
    const std::int32_t bits = GetProfileInt(kSection, QStringLiteral("Bits"), 24);
    // Only 8 is kept besides 24, so a stored 16 or 32 loads as 24.
    Bits = bits == 8 ? 8 : 24;
    SameSize = GetProfileFlag(kSection, QStringLiteral("SameSize"), true);
    SizeX = GetProfileInt(kSection, QStringLiteral("SizeX"), 100);
    SizeY = GetProfileInt(kSection, QStringLiteral("SizeY"), 100);
    DPI = GetProfileInt(kSection, QStringLiteral("DPI"), 75);
    LUT = GetProfileString(kSection, QStringLiteral("LUT"));
    // A failed read is only logged, and the rest of the settings still load.
    if (!LUTs.LoadFromProfile(kListName))
        qCWarning(lcExport) << "the look-up tables of the image export could not all be read";
    Sharpen.Load(kSharpenSection);
    // Both copies are taken after the loads. Taken earlier, they would hold the old values, and
    // Save would mistake what was just loaded for a change and write it back.
    m_loadedLuts = LUTs.GetEntries();
    m_loadedSharpen = Sharpen;
    DoSelected = GetProfileFlag(kSection, QStringLiteral("DoSelected"), false);
    DoFiltered = GetProfileFlag(kSection, QStringLiteral("DoFiltered"), false);
    DoOff = GetProfileFlag(kSection, QStringLiteral("DoOff"), false);
    TransparencyUse = GetProfileFlag(kSection, QStringLiteral("TransparencyUse"), false);
    // Undoes the signed cast in Save, so the colour keeps its 32 bits on the way through the
    // profile.
    TransparencyColor = std::uint32_t(GetProfileInt(kSection, QStringLiteral("TransparencyColor"), 0));
    CopyOriginals = GetProfileFlag(kSection, QStringLiteral("CopyOriginals"), false);
    UseDrafts = GetProfileFlag(kSection, QStringLiteral("UseDrafts"), false);
    WithMask = GetProfileFlag(kSection, QStringLiteral("WithMask"), true);
    WithBackground = GetProfileFlag(kSection, QStringLiteral("WithBackground"), true);
}

void CImageExportSettings::Save() const
{
    WriteProfileString(kSection, QStringLiteral("Path"), Path);
    if (PathEdit != Path)
        WriteProfileString(kSection, QStringLiteral("PathEdit"), PathEdit);
    else if (!DeleteProfileValue(kSection, QStringLiteral("PathEdit")))
        qCWarning(lcExport) << "the second export folder could not be removed from the profile";
    WriteProfileInt(kSection, QStringLiteral("FilenameWidth"), FilenameWidth);
    for (const ImageExportNamingKey& key : kImageExportNamingKeys) {
        // Read through the getters, which work on a const record and give a key without an entry 0
        // or an empty text to store.
        WriteProfileInt(kSection, KeyedName("OriginalFilename", key), GetOriginalFilename(key.key));
        WriteProfileString(kSection, KeyedName("FilenamePre", key), GetFilenamePre(key.key));
        WriteProfileString(kSection, KeyedName("FilenamePost", key), GetFilenamePost(key.key));
        WriteProfileString(kSection, KeyedName("FilenameText", key), GetFilenameText(key.key));
    }
    WriteProfileString(kSection, QStringLiteral("FilenameExt"), FilenameExt);
    WriteProfileInt(kSection, QStringLiteral("Type"), Type);
    WriteProfileInt(kSection, QStringLiteral("Bits"), Bits);
    WriteProfileFlag(kSection, QStringLiteral("SameSize"), SameSize);
    WriteProfileInt(kSection, QStringLiteral("SizeX"), SizeX);
    WriteProfileInt(kSection, QStringLiteral("SizeY"), SizeY);
    WriteProfileInt(kSection, QStringLiteral("DPI"), DPI);
    WriteProfileString(kSection, QStringLiteral("LUT"), LUT);
    // The comparison comes first, so unchanged tables are not written and the warning can only
    // follow a real attempt. The loaded copies are not renewed here: after a change, a second Save
    // without a Load between writes the tables again.
    if (LUTs.GetEntries() != m_loadedLuts && !LUTs.SaveToProfile(kListName))
        qCWarning(lcExport) << "the look-up tables of the image export could not be saved";
    if (Sharpen != m_loadedSharpen)
        Sharpen.Save(kSharpenSection);
    WriteProfileFlag(kSection, QStringLiteral("DoSelected"), DoSelected);
    WriteProfileFlag(kSection, QStringLiteral("DoFiltered"), DoFiltered);
    WriteProfileFlag(kSection, QStringLiteral("DoOff"), DoOff);
    WriteProfileFlag(kSection, QStringLiteral("TransparencyUse"), TransparencyUse);
    WriteProfileInt(kSection, QStringLiteral("TransparencyColor"), std::int32_t(TransparencyColor));
    WriteProfileFlag(kSection, QStringLiteral("CopyOriginals"), CopyOriginals);
    WriteProfileFlag(kSection, QStringLiteral("UseDrafts"), UseDrafts);
    WriteProfileFlag(kSection, QStringLiteral("WithMask"), WithMask);
    WriteProfileFlag(kSection, QStringLiteral("WithBackground"), WithBackground);
}

std::int32_t CImageExportSettings::GetOriginalFilename(std::int32_t key) const
{
    return ValueOfKey(OriginalFilename, key);
}

QString CImageExportSettings::GetFilenamePre(std::int32_t key) const
{
    return ValueOfKey(FilenamePre, key);
}

QString CImageExportSettings::GetFilenamePost(std::int32_t key) const
{
    return ValueOfKey(FilenamePost, key);
}

QString CImageExportSettings::GetFilenameText(std::int32_t key) const
{
    return ValueOfKey(FilenameText, key);
}

// The record is made on the first call with the constructor's defaults; the profile is not read
// until Load is called. Callers share it by reference, so a change by one is seen by the next.
CImageExportSettings& GetImageExportSettings()
{
    static CImageExportSettings settings;
    return settings;
}
