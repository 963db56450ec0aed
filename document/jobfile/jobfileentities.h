#pragma once

#include "document/detailfieldset.h"
#include "document/details/details.h"
#include "document/details/detailsvalues.h"
#include "document/details/familieslist.h"
#include "document/details/familymemberstable.h"
#include "document/details/familysetslist.h"
#include "document/details/folderslist.h"
#include "document/details/itemslist.h"
#include "foundation/graphics/graphicscache.h"
#include "foundation/graphics/graphicslist.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/itemrelationships.h"
#include "foundation/records/matchtable.h"
#include "foundation/records/objectlinks.h"

#include <QString>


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

// Makes the folder the member's home folder in one of the home tables; the empty folder
// leaves the member without one.
void SetHomeFolder(CObjectLinksOneMany& homes, const CObjectID& member, const CObjectID& folder);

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
    CFamilySetsList FamilySets;
    CFamiliesList Families;
    // Member a family, owner its set; a family without a set has the empty one.
    CObjectLinksOneMany FamilySetLinks;
    // First a subject, second a family.
    CObjectLinksManyMany FamilyMemberLinks;
    CFamilyMembersTable FamilyMembers;
    // The image matches in their sequence (jobfilematch*.cpp).
    CMatchTable MatchTable;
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
