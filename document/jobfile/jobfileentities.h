#pragma once

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/details/itemslist.h"
#include "foundation/graphics/graphicscache.h"
#include "foundation/graphics/graphicslist.h"
#include "foundation/archive/objectid.h"

#include <QString>

#include <map>

// What the job file's entity operations read of one folder or family.
struct JobFileObjectRecord {
    QString Key;
    QString Name;
    DetailValues Details;
};

// The job file's folders or families by id. Unknown ids raise CMyException E_INVALIDARG and
// change nothing.
class JobFileObjectList {
public:
    bool Contains(const CObjectID& id) const { return m_records.count(id) != 0; }
    const JobFileObjectRecord& Get(const CObjectID& id) const;
    // Inserts or replaces.
    void Set(const CObjectID& id, const JobFileObjectRecord& record) { m_records[id] = record; }
    void SetName(const CObjectID& id, const QString& name);
    void Clear() { m_records.clear(); }
    const std::map<CObjectID, JobFileObjectRecord>& GetRecords() const { return m_records; }

private:
    std::map<CObjectID, JobFileObjectRecord> m_records;
};

// The job file's entity tables in memory: the detail field set, the job's values, folders,
// families, subjects and graphics, with the caches of the graphics read.
struct JobFileEntities {
    DetailFieldSet FieldSet;
    DetailValues JobDetails;
    // The job's tags, joined by TAB.
    QString JobTags;
    JobFileObjectList Folders;
    JobFileObjectList Families;
    CItemsList Subjects;
    CGraphicsList Graphics;
    // The graphics read from the job file, without and with bitmaps, by key.
    CGraphicsCache GraphicsRead[2] = {CGraphicsCache(16), CGraphicsCache(16)};

    // Empties everything, as closing the job does.
    void Clear();
};
