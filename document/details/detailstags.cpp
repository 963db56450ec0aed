#include "document/details/detailstags.h"

#include "foundation/archive/archive.h"

#include <cstdint>

namespace {

constexpr std::uint16_t kSchema = 0x0100;

void CheckSchema(Archive& archive)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(__FILE__, __LINE__);
}

} // namespace

bool TagCode::operator==(const TagCode& other) const
{
    return IsNull == other.IsNull && (IsNull || Text == other.Text);
}

Archive& ReadTagCode(Archive& archive, TagCode& entry)
{
    CheckSchema(archive);
    std::uint8_t flag = 0;
    archive.Read8(flag);
    entry.IsNull = flag != 0;
    archive.ReadString(entry.Text);
    return archive;
}

Archive& ReadDetailTagCodes(Archive& archive, DetailTagCodes& codes)
{
    CheckSchema(archive);
    for (int i = 0; i < DetailTagCodes::kStoredEntryCount; ++i)
        ReadTagCode(archive, codes.Entries[static_cast<std::size_t>(i)]);
    return archive;
}

Archive& WriteDetailTagCodes(Archive& archive, const DetailTagCodes& codes)
{
    archive.WriteWord(kSchema);
    for (int i = 0; i < DetailTagCodes::kStoredEntryCount; ++i) {
        const TagCode& entry = codes.Entries[static_cast<std::size_t>(i)];
        archive.WriteWord(kSchema);
        archive.Write8(static_cast<std::uint8_t>(entry.IsNull ? 1 : 0));
        archive.WriteString(entry.Text);
    }
    return archive;
}
