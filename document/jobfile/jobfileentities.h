#pragma once

#include "document/detailfieldset.h"
#include "document/details/details.h"
#include "document/details/detailsvalues.h"
#include "document/details/folderslist.h"
#include "document/details/itemslist.h"
#include "foundation/graphics/graphicscache.h"
#include "foundation/graphics/graphicslist.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/itemrelationships.h"
#include "foundation/records/objectlinks.h"

#include <QString>

#include <map>

// What the job file's entity operations read of one family.
struct JobFileObjectRecord {
    QString Key;
    QString Name;
    DetailValues Details;
};

// The job file's families by id. Unknown ids raise CMyException E_INVALIDARG and
// change nothing.
class JobFileObjectList {
public:
    bool Contains(const CObjectID& id) const { return m_records.count(id) != 0; }
    const JobFileObjectRecord& Get(const CObjectID& id) const;
    // Inserts or replaces.
    void Set(const CObjectID& id, const JobFileObjectRecord& record) { m_records[id] = record; }
    void SetName(const CObjectID& id, const QString& name);
    void Clear() { m_records.clear(); }

private:
    std::map<CObjectID, JobFileObjectRecord> m_records;
};

// The links of the job's folders: their tree and what else is linked with them. The links
// of images with folders are the image lists' (CTheDocumentQZH).
struct JobFileFolderLinks {
    // Member a folder, owner its parent; a root folder has the empty parent.
    CObjectLinksOneMany Tree;
    // First a subject, second a folder.
    CObjectLinksManyMany Subjects;
    // Member a subject, owner its home folder.
    CObjectLinksOneMany SubjectHomes;
    CItemRelationships Relationships;
    // First a family, second a further folder.
    CObjectLinksManyMany Families;
    // Member a family, owner its home folder.
    CObjectLinksOneMany FamilyHomes;
    // Member a group page or a composite, owner its folder.
    CObjectLinksOneMany Groups;
    CObjectLinksOneMany Composites;

    void Clear();
};

// The job file's entity tables in memory: the detail field set, the job's values, folders,
// families, subjects and graphics, with the caches of the graphics read.
struct JobFileEntities {
    DetailFieldSet FieldSet;
    DetailValues JobDetails;
    // A further detail record of the job with a field list of its own, kept as read.
    CDetails JobOtherDetails;
    // The job's tags, joined by TAB.
    QString JobTags;
    CFoldersList Folders;
    JobFileFolderLinks FolderLinks;
    JobFileObjectList Families;
    CItemsList Subjects;
    CGraphicsList Graphics;
    // The graphics read from the job file, without and with bitmaps, by key.
    CGraphicsCache GraphicsRead[2] = {CGraphicsCache(16), CGraphicsCache(16)};

    // Empties everything, as closing the job does.
    void Clear();
    // Empties all but the graphics.
    void ClearDetails();
    void ClearGraphics();
};
