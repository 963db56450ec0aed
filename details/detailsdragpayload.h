#pragma once

#include "foundation/archive/objectid.h"

#include <QByteArray>

#include <optional>
#include <vector>

// What the data pages put on a drag of subjects or families: the folder and the family they
// were shown for (empty when none) and the dragged objects' ids.
struct DetailsDragPayload {
    CObjectID SourceFolder;
    CObjectID SourceFamily;
    std::vector<CObjectID> Objects;
};

// The payload read whole; none when it ends early, holds more than its count says or does not
// parse, so that a damaged drag changes nothing at all.
std::optional<DetailsDragPayload> ReadDetailsDragPayload(const QByteArray& bytes);
