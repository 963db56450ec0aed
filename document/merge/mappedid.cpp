/*
 * Looks ids up with find, because operator[] would insert missing ones.
 */
#include "document/merge/mappedid.h"

CObjectID MappedId(const CMergeData::IdMap& map, const CObjectID& oldId)
{
    const auto found = map.find(oldId);
    return found == map.end() ? CObjectID() : CObjectID(found->second);
}
