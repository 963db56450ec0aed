/*
 * Keeps each image set's ordered ids and their positions in agreement, so that Ids[IndexOf[id]] is
 * the id itself, and drops a single image from all the caches that know it. Appending is cheap;
 * inserting or removing elsewhere walks the whole position map.
 */
#include "document/sqlbackend/sqlimagecache.h"

#include <algorithm>

void SqlImageIdList::Insert(std::int32_t position, const CObjectID& id)
{
    if (IndexOf.count(id))
        return;
    const auto count = static_cast<std::int32_t>(Ids.size());
    position = std::clamp(position, 0, count);
    if (position == count) {
        Append(id);
        return;
    }
    // With A, B, C listed, inserting X at 1 moves B to 2 and C to 3 before X takes 1.
    for (auto& [listed, index] : IndexOf) {
        if (index >= position)
            ++index;
    }
    Ids.insert(Ids.begin() + position, id);
    IndexOf[id] = position;
}

void SqlImageIdList::Append(const CObjectID& id)
{
    // One look-up: a whole set is appended id by id when its list is read.
    if (IndexOf.try_emplace(id, static_cast<std::int32_t>(Ids.size())).second)
        Ids.push_back(id);
}

void SqlImageIdList::Remove(const CObjectID& id)
{
    const auto found = IndexOf.find(id);
    if (found == IndexOf.end())
        return;
    const std::int32_t position = found->second;
    IndexOf.erase(found);
    Ids.erase(Ids.begin() + position);
    for (auto& [listed, index] : IndexOf) {
        if (index > position)
            --index;
    }
}

// Stale keeps its value, so an emptied list is not read again by this alone.
void SqlImageIdList::Clear()
{
    Ids.clear();
    IndexOf.clear();
}

void SqlImageCache::Forget(const CObjectID& id)
{
    Records.erase(id);
    Bitmaps.Remove(id);
    const auto type = Types.find(id);
    if (type == Types.end())
        return;
    if (const auto list = Lists.find(type->second); list != Lists.end())
        list->second.Remove(id);
    // The set number is read through the Types entry, so that entry must be erased last.
    TypedIds[type->second].erase(id);
    Types.erase(type);
}
