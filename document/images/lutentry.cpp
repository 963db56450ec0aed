#include "document/images/lutentry.h"

#include "foundation/archive/archive.h"

namespace {

constexpr std::uint8_t kMarker = '*';

} // namespace

void ReadLutEntry(Archive& archive, LutEntry& entry)
{
    CObjectID::Read(archive, entry.id);
    archive.ReadString(entry.name);
    std::uint8_t marker = 0;
    archive.Read8(marker);
    if (marker != kMarker)
        throw Archive::BadSchema(__FILE__, __LINE__);
    archive.ReadByteArray(entry.table);
}

void WriteLutEntry(Archive& archive, const LutEntry& entry)
{
    CObjectID::Write(archive, entry.id);
    archive.WriteString(entry.name);
    archive.Write8(kMarker);
    archive.WriteByteArray(entry.table);
}
