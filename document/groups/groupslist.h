#pragma once

#include "document/groups/group.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/objectlinks.h"

#include <QString>

#include <list>
#include <map>
#include <vector>

class Archive;

// The job file's group pages by id, with the page of each key and the links between pages and
// their images (one link per entry of a page's image list). A stored record keeps its place
// until it is removed, so a reference from Get stays valid; changes made through it are not
// indexed (use Set). An unknown id raises CMyException E_INVALIDARG in Get and Remove.
class CGroupsList {
public:
    CGroup& Get(const CObjectID& group);
    const CGroup& Get(const CObjectID& group) const;
    // In id order.
    std::vector<CObjectID> GetIds() const;
    // In link order; empty for an unknown id.
    std::vector<CObjectID> GetImageIds(const CObjectID& group) const;
    std::vector<CObjectID> GetImageGroups(const CObjectID& image) const;
    // The page entered under exactly the key; an empty id when none.
    CObjectID FindByKey(const QString& key) const;
    // Adds the record, or replaces the stored one keeping the links of images both list and
    // the key entry of a key that did not change.
    void Set(const CObjectID& group, const CGroup& record);
    void Remove(const CObjectID& group);
    void Clear();

private:
    std::list<CGroup> m_records;
    std::map<CObjectID, std::list<CGroup>::iterator> m_byId;
    std::map<QString, CObjectID> m_byKey;
    CObjectLinksManyMany m_images;
};

// Stored form: u16 schema word 0x0100 (readers take version 1, else Archive::BadSchema before
// anything changes), u32 count (read as signed), then per page in id order its id and record.
// Reading empties the list and sets each page read; pages read before a failure stay.
Archive& ReadGroupsList(Archive& archive, CGroupsList& list);
Archive& WriteGroupsList(Archive& archive, const CGroupsList& list);
