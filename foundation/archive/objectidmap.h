#pragma once

#include "containers/hashslots.h"
#include "foundation/archive/objectid.h"

#include <cstddef>
#include <utility>

// Values by object id, with ids equal as CObjectIDEquivalent takes them, in one flat hashed
// array: for the tables a job asks about each of thousands of images, where a node-based
// table's scattered entries would each be a cache miss. Not ordered; forEach visits the
// entries in no particular order.
template <typename Value>
class ObjectIdMap {
public:
    using Entry = std::pair<CObjectID, Value>;

    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    void clear() { m_slots.clear(); }
    // Room for count entries without growing again.
    void reserve(std::size_t count) { m_slots.reserve(count); }

    const Value* find(const CObjectID& id) const
    {
        const Entry* entry = m_slots.find(CObjectIDHash{}(id), Matching(id));
        return entry ? &entry->second : nullptr;
    }

    Value* find(const CObjectID& id)
    {
        Entry* entry = m_slots.find(CObjectIDHash{}(id), Matching(id));
        return entry ? &entry->second : nullptr;
    }

    // The id's value, entered default-made when the id has none.
    Value& operator[](const CObjectID& id)
    {
        if (Value* value = find(id))
            return *value;
        m_slots.insert(CObjectIDHash{}(id), Entry(id, Value()));
        return *find(id);
    }

    // Sets the id's value, entered or replaced.
    void assign(const CObjectID& id, Value value) { (*this)[id] = std::move(value); }

    // False when the id has no entry.
    bool erase(const CObjectID& id) { return m_slots.erase(CObjectIDHash{}(id), Matching(id)); }

    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        m_slots.forEach([&](const Entry& entry) { visit(entry.first, entry.second); });
    }

private:
    static auto Matching(const CObjectID& id)
    {
        return [&id](const Entry& entry) { return CObjectIDEquivalent{}(entry.first, id); };
    }

    HashSlots<Entry> m_slots;
};
