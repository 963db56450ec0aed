/*
 * Stores and restores the look-up map as a counted list of entries. The reader takes the fields
 * purely by position, so it and the writer must keep the same order and widths.
 */
#include "document/orders/identifiedlookupsformat.h"

#include "document/orders/recordwords.h"
#include "foundation/archive/archive.h"

namespace {

constexpr char kSourceName[] = "documentordersqzh";
constexpr std::uint16_t kSchema = 0x0100;

} // namespace

void ReadIdentifiedLookups(Archive& archive, IdentifiedLookupMap& lookups)
{
    lookups.clear();
    orders::ReadSchemaOfVersion(archive, 1, kSourceName, __LINE__);
    for (std::uint32_t n = orders::ReadCount(archive); n > 0; --n) {
        const QString key = orders::ReadText(archive);
        CObjectID id;
        CObjectID::Read(archive, id);
        // Read before the map is touched, so an entry cut short adds nothing.
        const std::int32_t kind = orders::ReadSigned16(archive);
        lookups[key] = CObjectRef(kind, id);
    }
}

void WriteIdentifiedLookups(Archive& archive, const IdentifiedLookupMap& lookups)
{
    archive.WriteWord(kSchema);
    orders::WriteCount(archive, static_cast<std::int64_t>(lookups.size()));
    for (const auto& [key, object] : lookups) {
        archive.WriteString(key);
        CObjectID::Write(archive, object.Id);
        orders::WriteSigned16(archive, object.Kind);
    }
}
