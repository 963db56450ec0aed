#pragma once

#include "document/images/lutlist.h"
#include "foundation/graphics/sharpenvalues.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// The naming values are kept per naming key, each key adding its suffix to the stored value
// names. There is one key today, with no suffix, so the stored names are the bare ones.
struct ImageExportNamingKey {
    std::int32_t key;
    const char* suffix;
};
inline constexpr std::int32_t kImageExportNamingKey = 6;
inline constexpr std::array<ImageExportNamingKey, 1> kImageExportNamingKeys{{{kImageExportNamingKey, ""}}};

// The name modes the settings store.
inline constexpr std::int32_t kExportNameNumbered = 0;
inline constexpr std::int32_t kExportNameOriginal = 1;
inline constexpr std::int32_t kExportNameText = 2;

// The file types the export offers, in the order shown, with the type code the settings
// store.
struct ImageExportFileType {
    const char* name;
    std::int32_t code;
};
inline constexpr std::array<ImageExportFileType, 7> ImageExportFileTypes{{
    {"JPEG (JPG)", 10},
    {"PNG (PNG)", 75},
    {"TIFF (TIF)", 3},
    {"TARGA (TGA)", 4},
    {"Windows bitmap (BMP)", 6},
    {"PCX (PCX)", 1},
    {"MacPict (PCT)", 56},
}};
inline constexpr std::int32_t kImageExportTypeJpeg = 10;
inline constexpr std::int32_t kImageExportTypePng = 75;

// The row of the type code; null for a code the table lacks.
const ImageExportFileType* FindImageExportFileType(std::int32_t code);

// The settings of the image export, one record for the process so that the dialog and its
// setup see the same values, kept in the profile between runs.
// Its tables and sharpening share their stored names with the hot-source import's, which
// installations rely on. The export is saved after that import and writes them only when they
// changed here: otherwise it would put back, at every exit, what it loaded over what the user
// set in that import's setup.
// Used on the user-interface thread; a run copies what its workers need.
class CImageExportSettings {
public:
    CImageExportSettings();

    // Every value; a value the profile lacks takes its default. Values out of range (from
    // another version or a damaged profile) are brought back to the nearest the export can
    // write, so that a run never starts with a type, depth or kernel the writer refuses.
    void Load();
    // The second folder is kept in the profile only while it differs from the first: once the
    // two agree there is nothing of its own to remember.
    void Save() const;

    // The naming values of a key; a key without a value gives 0 or an empty text.
    std::int32_t GetOriginalFilename(std::int32_t key) const;
    QString GetFilenamePre(std::int32_t key) const;
    QString GetFilenamePost(std::int32_t key) const;
    QString GetFilenameText(std::int32_t key) const;

    QString Path;
    QString PathEdit;
    std::int32_t FilenameWidth = 1;
    std::map<std::int32_t, std::int32_t> OriginalFilename;
    std::map<std::int32_t, QString> FilenamePre;
    std::map<std::int32_t, QString> FilenamePost;
    std::map<std::int32_t, QString> FilenameText;
    QString FilenameExt;
    std::int32_t Type = kImageExportTypeJpeg;
    std::int32_t Bits = 24;
    bool SameSize = true;
    std::int32_t SizeX = 100;
    std::int32_t SizeY = 100;
    std::int32_t DPI = 75;
    QString LUT;
    LutList LUTs;
    SharpenValues Sharpen;
    bool DoSelected = false;
    bool DoFiltered = false;
    bool DoOff = false;
    bool TransparencyUse = false;
    // 0x00BBGGRR
    std::uint32_t TransparencyColor = 0;
    bool CopyOriginals = false;
    // Kept and stored for the dialog; the run does not read it.
    bool UseDrafts = false;
    bool WithMask = true;
    bool WithBackground = true;

private:
    // What Load read of the values shared with the hot-source import.
    std::vector<LutEntry> m_loadedLuts;
    SharpenValues m_loadedSharpen;
};

CImageExportSettings& GetImageExportSettings();
