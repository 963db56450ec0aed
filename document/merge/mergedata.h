#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

// The record of one transfer between jobs: how it runs, and the correspondence of the
// source's ids with the target's, filled as the transfer goes. Lives for one transfer.
struct CMergeData {
    // Old id -> new id (for the field maps: old field id -> field name).
    using IdMap = std::map<CObjectID, QString>;

    // Mode 0 fills a new job, 1 merges into an existing one.
    CMergeData(std::int32_t mode, std::uint8_t keyOption, std::int32_t matchImageKeys, std::int32_t flags);

    // The kind with the new id of the object of that kind; an old id not held yet is entered
    // with an empty new id. Kinds 1 folder, 2 subject, 4 family, 5, 6 image, 7 and 9; any
    // other throws std::invalid_argument.
    std::pair<std::uint32_t, CObjectID> Lookup(std::uint32_t kind, const CObjectID& oldId);

    std::int32_t Mode;
    std::uint8_t KeyOption;
    std::int32_t MatchImageKeys;
    // Bit 0 images, image views and matches; bit 1 orders; bit 2 read by the order merge.
    std::int32_t Flags;

    IdMap JobFieldMap;
    IdMap FolderFieldMap;
    IdMap SubjectFieldMap;
    IdMap FamilyFieldMap;

    IdMap FolderMap;
    IdMap SubjectMap;
    IdMap FamilyMap;
    IdMap ImageMap;
    IdMap Kind5Map;
    IdMap Kind7Map;
    IdMap Kind9Map;
};
