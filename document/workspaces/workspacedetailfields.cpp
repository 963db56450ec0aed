#include "document/workspaces/workspaceprofile.h"

#include "document/detailfieldset.h"
#include "foundation/archive/archive.h"

#include <cstdint>

namespace {

constexpr std::uint16_t kVersion1 = 0x0100;
constexpr std::uint16_t kVersion2 = 0x0200;
constexpr std::uint16_t kVersion3 = 0x0300;

bool HasFamilySettings(const DetailFieldSet& set)
{
    return set.FamilyFields.GetCount() != 0 || !(set.FamilyTagCodes == DetailTagCodes());
}

std::uint16_t VersionFor(const DetailFieldSet& set)
{
    if (HasFamilySettings(set))
        return kVersion3;
    return set.ImageTagCodes == DetailTagCodes() ? kVersion1 : kVersion2;
}

} // namespace

void ReadWorkspaceDetailFields(Archive& archive, DetailFieldSet& set)
{
    const int version = archive.ReadWord() >> 8;
    if (version < 1 || version > 3)
        throw Archive::BadSchema("workspaces", __LINE__);
    ReadDetailFields(archive, set.JobFields);
    ReadDetailFields(archive, set.FolderFields);
    ReadDetailFields(archive, set.ItemFields);
    ReadDetailFields(archive, set.ImageFields);
    ReadDetailTagCodes(archive, set.FolderTagCodes);
    ReadDetailTagCodes(archive, set.ItemTagCodes);
    if (version >= 2)
        ReadDetailTagCodes(archive, set.ImageTagCodes);
    if (version >= 3) {
        ReadDetailFields(archive, set.FamilyFields);
        ReadDetailTagCodes(archive, set.FamilyTagCodes);
    }
}

void WriteWorkspaceDetailFields(Archive& archive, const DetailFieldSet& set)
{
    const std::uint16_t version = VersionFor(set);
    archive.WriteWord(version);
    WriteDetailFields(archive, set.JobFields);
    WriteDetailFields(archive, set.FolderFields);
    WriteDetailFields(archive, set.ItemFields);
    WriteDetailFields(archive, set.ImageFields);
    WriteDetailTagCodes(archive, set.FolderTagCodes);
    WriteDetailTagCodes(archive, set.ItemTagCodes);
    if (version >= kVersion2)
        WriteDetailTagCodes(archive, set.ImageTagCodes);
    if (version >= kVersion3) {
        WriteDetailFields(archive, set.FamilyFields);
        WriteDetailTagCodes(archive, set.FamilyTagCodes);
    }
}
