#pragma once

#include "document/heightsettings.h"
#include "document/images/aspectratios.h"
#include "foundation/archive/objectid.h"
#include "foundation/text/nocaseorder.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>

class Archive;
class CJobVersionInfo;

// The job-wide streams of a job file, which the job-file back end reads and writes itself.
// Every stream opens with a u16 schema word whose high byte is the version; a version a
// reader does not take raises Archive::BadSchema, a short read Archive::EndOfFile.

using JobFileId = std::array<std::uint8_t, 16>;

// "@Header": the magic "@qzh@" with a zero byte, the schema word (0x0100 written; versions 1
// and 2 read, the low byte ignored, a version 2 header carrying a u32 more after it), the
// file id (16 bytes), the check word, the file key (string) and the u32 open count.
struct QzhHeader {
    // The check word this program writes. Its bitwise complement marks a job whose bitmap
    // streams carry a pad byte after their header; a job keeps the form it was read with.
    static constexpr std::uint16_t kOrdinaryCheckWord = 0x0000;
    static constexpr std::uint16_t kPaddedCheckWord = static_cast<std::uint16_t>(~kOrdinaryCheckWord);

    JobFileId FileId{};
    std::uint16_t CheckWord = kOrdinaryCheckWord;
    QString FileKey;
    std::uint32_t OpenCount = 0;
};

// A wrong magic raises CMyException E_FILE_INVALID with the invalid-file text.
void ReadHeaderStream(Archive& archive, QzhHeader& header);
void WriteHeaderStream(Archive& archive, const QzhHeader& header);

// "@Usage": schema 0x0100, then the creator's and the last saver's version records.
void ReadUsageStream(Archive& archive, CJobVersionInfo& creator, CJobVersionInfo& saver);
void WriteUsageStream(Archive& archive, const CJobVersionInfo& creator, const CJobVersionInfo& saver);

// "@Attributes": the schema word (version 1, 2 or 3 in the high byte; bit 0 of the low byte
// primary image first, bit 1 monitor mismatched), the workspace code and attribute text 1
// (versions 2 and 3), attribute texts 2 and 3 and an empty spare text (version 3), a byte
// indexed images, u32 import size, i32 draft size and the aspect-ratio presets. The writer
// takes the lowest version that holds the texts; the reader empties the texts its version
// does not hold.
struct JobAttributes {
    bool PrimaryImageFirst = false;
    bool MonitorMismatched = false;
    QString WorkspaceCode;
    QString AttributeText1;
    QString AttributeText2;
    QString AttributeText3; // the job's template folder
    bool IndexedImages = false;
    std::uint32_t ImportSize = 0; // bytes imported images are reduced to; 0 keeps them
    std::int32_t DraftSize = 0;   // bytes of each image's preview bitmap
    AspectRatioSet AspectRatios;
};

void ReadAttributesStream(Archive& archive, JobAttributes& attributes);
void WriteAttributesStream(Archive& archive, const JobAttributes& attributes);

// "@AspectRatios": schema 0x0100, then the presets.
void ReadAspectRatiosStream(Archive& archive, AspectRatioSet& set);
void WriteAspectRatiosStream(Archive& archive, const AspectRatioSet& set);

// Image-view names ordered without case.
using ImageViewMap = std::map<QString, CObjectID, NoCaseTextLess>;

// "@ImageViews": schema 0x0100, u32 count, then per view its name (string) and object id,
// in map order. The reader adds to the map; a name already there, in any case, keeps its
// spelling and takes the new id.
void ReadImageViewsStream(Archive& archive, ImageViewMap& views);
void WriteImageViewsStream(Archive& archive, const ImageViewMap& views);

// "@HeightSettings": schema 0x0100, then the two settings, each a u16 code and a string.
void ReadHeightSettingsStream(Archive& archive, HeightSettings& settings);
void WriteHeightSettingsStream(Archive& archive, const HeightSettings& settings);
