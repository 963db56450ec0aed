/*
 * Stores a detail field set as a versioned record and reads it back. Each higher version only
 * appends parts to the one before, so the writer and the reader walk the same sequence and stop
 * where the version ends. The two sequences must stay in step, or a reader would take one part's
 * data for another's.
 */
#include "document/details/detailfieldsetrecord.h"

#include "foundation/archive/archive.h"

namespace {

constexpr std::uint16_t kFirstVersion = 0x0100;
constexpr std::uint16_t kImageCodesVersion = 0x0200;
constexpr std::uint16_t kFamiliesVersion = 0x0300;

} // namespace

std::uint16_t DetailFieldSetVersion(const DetailFieldSet& set)
{
    // The highest version is tested first: a set with both family fields and image tag codes needs
    // 0x0300, which holds the image codes as well.
    if (set.FamilyFields.GetCount() > 0 || !(set.FamilyTagCodes == DetailTagCodes()))
        return kFamiliesVersion;
    if (!(set.ImageTagCodes == DetailTagCodes()))
        return kImageCodesVersion;
    return kFirstVersion;
}

Archive& WriteDetailFieldSet(Archive& archive, const DetailFieldSet& set, std::uint16_t version)
{
    archive.WriteWord(version);
    WriteDetailFields(archive, set.JobFields);
    WriteDetailFields(archive, set.FolderFields);
    WriteDetailFields(archive, set.ItemFields);
    WriteDetailFields(archive, set.ImageFields);
    WriteDetailTagCodes(archive, set.FolderTagCodes);
    WriteDetailTagCodes(archive, set.ItemTagCodes);
    if (version >= kImageCodesVersion)
        WriteDetailTagCodes(archive, set.ImageTagCodes);
    if (version >= kFamiliesVersion) {
        WriteDetailFields(archive, set.FamilyFields);
        WriteDetailTagCodes(archive, set.FamilyTagCodes);
    }
    return archive;
}

std::uint16_t ReadDetailFieldSet(Archive& archive, DetailFieldSet& set, const char* sourceName, int line)
{
    const std::uint16_t version = archive.ReadWord();
    // The high byte alone decides what is read: 0x0203 gives 2, so image tag codes follow but no
    // family parts.
    const int major = version >> 8;
    if (major < (kFirstVersion >> 8) || major > (kFamiliesVersion >> 8))
        throw Archive::BadSchema(sourceName, line);
    ReadDetailFields(archive, set.JobFields);
    ReadDetailFields(archive, set.FolderFields);
    ReadDetailFields(archive, set.ItemFields);
    ReadDetailFields(archive, set.ImageFields);
    ReadDetailTagCodes(archive, set.FolderTagCodes);
    ReadDetailTagCodes(archive, set.ItemTagCodes);
    if (major >= (kImageCodesVersion >> 8))
        ReadDetailTagCodes(archive, set.ImageTagCodes);
    if (major >= (kFamiliesVersion >> 8)) {
        ReadDetailFields(archive, set.FamilyFields);
        ReadDetailTagCodes(archive, set.FamilyTagCodes);
    }
    // The full word is returned, low byte included, so the caller sees what was stored.
    return version;
}
