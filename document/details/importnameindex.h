#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/text/nocaseorder.h"

#include <QString>

#include <map>
#include <vector>

// Objects by name, in the order of the names ignoring case; a name may have several
// entries, later ones after earlier ones.
class ImportNameIndex {
public:
    void Add(const QString& name, const CObjectID& id);
    // The entries whose name equals this one ignoring case.
    int Count(const QString& name) const;
    // The first entry equal ignoring case; empty when there is none.
    CObjectID First(const QString& name) const;
    // From the first entry equal ignoring case, the entries whose name is exactly this one
    // (case included); none when that first entry differs in case, so a name in another case
    // is a name of its own.
    std::vector<CObjectID> Walk(const QString& name) const;

private:
    std::multimap<QString, CObjectID, NoCaseTextLess> m_entries;
};
