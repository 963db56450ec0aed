/*
 * Unpacks the bytes of a drag in a fixed order, source folder, source family, count, then the ids,
 * and returns nothing unless they fit exactly.
 */
#include "details/detailsdragpayload.h"

#include "details/detailslog.h"
#include "foundation/archive/archivememory.h"

#include <cstdint>

std::optional<DetailsDragPayload> ReadDetailsDragPayload(const QByteArray& bytes)
{
    ArchiveMemory archive(bytes.constData(), static_cast<std::uint32_t>(bytes.size()));
    DetailsDragPayload payload;
    try {
        CObjectID::Read(archive, payload.SourceFolder);
        CObjectID::Read(archive, payload.SourceFamily);
        std::uint32_t count = 0;
        archive.Read32(count);
        // The list grows id by id, so a count larger than the data ends in the exception and not
        // in one huge allocation.
        for (std::uint32_t index = 0; index < count; ++index) {
            CObjectID id;
            CObjectID::Read(archive, id);
            payload.Objects.push_back(id);
        }
    } catch (const Archive::Exception& error) {
        qCWarning(lcDetails) << "A dropped list of objects is damaged and was ignored:" << error.what();
        return std::nullopt;
    }
    // A count that is too low throws nothing, so one more byte is tried.
    char extra = 0;
    if (archive.Read(&extra, 1) != 0) {
        qCWarning(lcDetails) << "A dropped list of objects holds more than its count and was ignored";
        return std::nullopt;
    }
    return payload;
}
