#pragma once

#include "foundation/archive/objectid.h"

#include <cstddef>
#include <memory>
#include <set>

// An ordered set of object ids (CObjectID order) that copies share until one of them
// changes: answers handed out as sets cost no copy unless the receiver changes them.
class CObjectIDSet {
public:
    using Set = std::set<CObjectID>;
    using const_iterator = Set::const_iterator;

    CObjectIDSet();

    bool Contains(const CObjectID& id) const;
    std::size_t GetCount() const;
    bool IsEmpty() const;
    const_iterator begin() const;
    const_iterator end() const;

    // Each gives this handle a set of its own first when the set is shared.
    void Insert(const CObjectID& id);
    void Remove(const CObjectID& id);

private:
    void Detach();

    std::shared_ptr<Set> m_set;
};
