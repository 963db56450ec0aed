/*
 * Turns the job-wide settings of a job file into bytes and back, with one reader and one writer
 * per stream. Each pair must go through its fields in the same order, because nothing in a stream
 * names them and a field added on one side alone shifts all that follow. The readers fill the
 * caller's object as they go, so an exception part-way can leave it with a mix of new and former
 * values. Only the attributes writer picks its version from the data; the others write a fixed
 * one.
 */
#include "document/jobfile/qzhstreams.h"

#include "document/jobfile/recordfields.h"
#include "document/jobversioninfo.h"
#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <cstring>

namespace {

constexpr std::uint16_t kSchema = 0x0100;
constexpr std::uint8_t kMagic[6] = {'@', 'q', 'z', 'h', '@', 0};

// Raises on a short count, so a field of fixed size is never left half filled without the caller
// knowing.
void ReadBytes(Archive& archive, void* destination, std::uint32_t count)
{
    if (archive.Read(destination, count) != count)
        throw Archive::EndOfFile(__FILE__, __LINE__);
}

int AttributesVersion(const JobAttributes& attributes)
{
    // Tested from the highest version down, since version 3 holds the version 2 texts as well: a
    // job with only AttributeText3 set gets 3, and its empty WorkspaceCode and AttributeText1 are
    // written too.
    if (!attributes.AttributeText2.isEmpty() || !attributes.AttributeText3.isEmpty())
        return 3;
    if (!attributes.WorkspaceCode.isEmpty() || !attributes.AttributeText1.isEmpty())
        return 2;
    return 1;
}

} // namespace

void ReadHeaderStream(Archive& archive, QzhHeader& header)
{
    std::uint8_t magic[sizeof kMagic] = {};
    // A stream too short for the magic counts as an invalid file here, not as an early end.
    if (archive.Read(magic, sizeof magic) != sizeof magic || std::memcmp(magic, kMagic, sizeof magic) != 0)
        throw CMyException(E_FILE_INVALID, LoadStringResource(IDS_FILE_INVALID));
    switch (archive.ReadWord() >> 8) {
    case 1:
        break;
    case 2: {
        // A value only the second version carries; nothing here needs it.
        std::uint32_t skipped = 0;
        // Must still be consumed, or the file id would be read four bytes too early.
        archive.Read32(skipped);
        break;
    }
    default:
        throw Archive::BadSchema(__FILE__, __LINE__);
    }
    ReadBytes(archive, header.FileId.data(), static_cast<std::uint32_t>(header.FileId.size()));
    archive.Read16(header.CheckWord);
    archive.ReadString(header.FileKey);
    archive.Read32(header.OpenCount);
}

void WriteHeaderStream(Archive& archive, const QzhHeader& header)
{
    archive.Write(kMagic, sizeof kMagic);
    // A header read as version 2 goes back as version 1, without the value the reader skipped.
    archive.WriteWord(kSchema);
    archive.Write(header.FileId.data(), static_cast<std::uint32_t>(header.FileId.size()));
    archive.Write16(header.CheckWord);
    archive.WriteString(header.FileKey);
    archive.Write32(header.OpenCount);
}

void ReadUsageStream(Archive& archive, CJobVersionInfo& creator, CJobVersionInfo& saver)
{
    jobfile::ReadVersion1Schema(archive, __FILE__, __LINE__);
    creator.Read(archive);
    saver.Read(archive);
}

void WriteUsageStream(Archive& archive, const CJobVersionInfo& creator, const CJobVersionInfo& saver)
{
    archive.WriteWord(kSchema);
    creator.Write(archive);
    saver.Write(archive);
}

void ReadAttributesStream(Archive& archive, JobAttributes& attributes)
{
    // Split here because the low byte carries flags: 0x0302 is version 3 with MonitorMismatched
    // set and PrimaryImageFirst clear.
    const std::uint16_t schema = archive.ReadWord();
    const int version = schema >> 8;
    if (version < 1 || version > 3)
        throw Archive::BadSchema(__FILE__, __LINE__);
    attributes.PrimaryImageFirst = (schema & 1) != 0;
    attributes.MonitorMismatched = (schema & 2) != 0;
    if (version >= 2) {
        archive.ReadString(attributes.WorkspaceCode);
        archive.ReadString(attributes.AttributeText1);
    } else {
        // Emptied so that texts already in the caller's object do not pass for this stream's.
        attributes.WorkspaceCode.clear();
        attributes.AttributeText1.clear();
    }
    if (version == 3) {
        archive.ReadString(attributes.AttributeText2);
        archive.ReadString(attributes.AttributeText3);
        QString spare;
        // Read only to move on to the flag that follows.
        archive.ReadString(spare);
    } else {
        attributes.AttributeText2.clear();
        attributes.AttributeText3.clear();
    }
    attributes.IndexedImages = jobfile::ReadFlag(archive);
    archive.Read32(attributes.ImportSize);
    archive.Read32(attributes.DraftSize);
    ReadAspectRatios(archive, attributes.AspectRatios);
}

void WriteAttributesStream(Archive& archive, const JobAttributes& attributes)
{
    const int version = AttributesVersion(attributes);
    const int flags = (attributes.PrimaryImageFirst ? 1 : 0) | (attributes.MonitorMismatched ? 2 : 0);
    // Version 2 with both flags set gives 0x0203.
    archive.WriteWord(static_cast<std::uint16_t>((version << 8) | flags));
    if (version >= 2) {
        archive.WriteString(attributes.WorkspaceCode);
        archive.WriteString(attributes.AttributeText1);
    }
    if (version == 3) {
        archive.WriteString(attributes.AttributeText2);
        archive.WriteString(attributes.AttributeText3);
        // The version 3 reader expects this third string before the indexed-images flag.
        archive.WriteString(QString());
    }
    jobfile::WriteFlag(archive, attributes.IndexedImages);
    archive.Write32(attributes.ImportSize);
    archive.Write32(attributes.DraftSize);
    WriteAspectRatios(archive, attributes.AspectRatios);
}

void ReadAspectRatiosStream(Archive& archive, AspectRatioSet& set)
{
    jobfile::ReadVersion1Schema(archive, __FILE__, __LINE__);
    ReadAspectRatios(archive, set);
}

void WriteAspectRatiosStream(Archive& archive, const AspectRatioSet& set)
{
    archive.WriteWord(kSchema);
    WriteAspectRatios(archive, set);
}

void ReadImageViewsStream(Archive& archive, ImageViewMap& views)
{
    jobfile::ReadVersion1Schema(archive, __FILE__, __LINE__);
    std::uint32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(count); ++i) {
        QString name;
        archive.ReadString(name);
        CObjectID id;
        CObjectID::Read(archive, id);
        // With "Oval" in the map, reading "OVAL" keeps the key "Oval" and replaces its id. Both
        // locals are new in each pass, so moving from them loses nothing.
        views.insert_or_assign(std::move(name), std::move(id));
    }
}

void WriteImageViewsStream(Archive& archive, const ImageViewMap& views)
{
    archive.WriteWord(kSchema);
    // The reader has no end mark to go by and relies on this count.
    archive.Write32(static_cast<std::uint32_t>(views.size()));
    for (const auto& [name, id] : views) {
        archive.WriteString(name);
        CObjectID::Write(archive, id);
    }
}

void ReadHeightSettingsStream(Archive& archive, HeightSettings& settings)
{
    jobfile::ReadVersion1Schema(archive, __FILE__, __LINE__);
    archive.Read16(settings.Code1);
    archive.ReadString(settings.Height1);
    archive.Read16(settings.Code2);
    archive.ReadString(settings.Height2);
}

void WriteHeightSettingsStream(Archive& archive, const HeightSettings& settings)
{
    archive.WriteWord(kSchema);
    archive.Write16(settings.Code1);
    archive.WriteString(settings.Height1);
    archive.Write16(settings.Code2);
    archive.WriteString(settings.Height2);
}
