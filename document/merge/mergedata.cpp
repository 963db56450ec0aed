/*
 * Sets up the record of a transfer and resolves old ids by object kind, entering unknown ones as
 * it goes.
 */
#include "document/merge/mergedata.h"

#include <stdexcept>

CMergeData::CMergeData(std::int32_t mode, std::uint8_t keyOption, std::int32_t matchImageKeys, std::int32_t flags)
    : Mode(mode)
    , FindExisting(mode != 0)
    , KeyOption(keyOption)
    , MatchImageKeys(matchImageKeys)
    , Flags(flags)
{
}

std::pair<std::uint32_t, CObjectID> CMergeData::Lookup(std::uint32_t kind, const CObjectID& oldId)
{
    // ImageMap has its own map type and hashed key, so it cannot go through the IdMap pointer
    // below.
    if (kind == 6)
        return {kind, CObjectID(ImageMap[HashedObjectID(oldId)])};
    IdMap* map = nullptr;
    switch (kind) {
    case 1: map = &FolderMap; break;
    case 2: map = &SubjectMap; break;
    case 4: map = &FamilyMap; break;
    case 5: map = &Kind5Map; break;
    case 7: map = &Kind7Map; break;
    case 9: map = &Kind9Map; break;
    default: throw std::invalid_argument("Invalid object type in merge data::mapped()");
    }
    // operator[] inserts an empty text for an unknown id, which becomes the empty id returned.
    return {kind, CObjectID((*map)[oldId])};
}
