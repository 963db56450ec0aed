#include "document/details/stamprecord.h"

#include "foundation/archive/archive.h"
#include "foundation/text/isodatetime.h"

#include <cstdint>

void ReadStampPart(Archive& archive, CreatedStamp& stamp)
{
    stamp = CreatedStamp();
    std::uint8_t stamped = 0;
    archive.Read8(stamped);
    if (stamped != 0) {
        QString createdAt;
        archive.ReadString(createdAt);
        archive.ReadString(stamp.CreatedBy);
        stamp.CreatedAt = DateTimeFromIsoText(createdAt);
    }
    stamp.Empty = false;
}

void WriteStampPart(Archive& archive, const CreatedStamp& stamp)
{
    archive.Write8(std::uint8_t{1});
    archive.WriteString(stamp.CreatedAt.isNull() ? QString() : stamp.CreatedAt.toString(Qt::ISODate));
    archive.WriteString(stamp.CreatedBy);
}
