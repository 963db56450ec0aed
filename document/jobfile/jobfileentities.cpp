/*
 * Empties the job file's in-memory tables and sets or drops a member's home folder. Details and
 * graphics are cleared separately, so the details can be replaced while graphics and their caches
 * stay.
 */
#include "document/jobfile/jobfileentities.h"

void JobFileEntities::Clear()
{
    ClearDetails();
    ClearGraphics();
}

void JobFileEntities::ClearDetails()
{
    FieldSet = DetailFieldSet();
    JobDetails = DetailValues();
    JobOtherDetails.Clear();
    JobTags.clear();
    Folders.Clear();
    FolderLinks.Clear();
    FamilySets.Clear();
    Families.Clear();
    FamilySetLinks.Clear();
    FamilyMemberLinks.Clear();
    FamilyMembers.Clear();
    MatchTable.Clear();
    Subjects.Clear();
}

void JobFileEntities::ClearGraphics()
{
    // The list and both caches go together, so no cached graphic outlives the list it belonged to.
    Graphics = CGraphicsList();
    for (CGraphicsCache& cache : GraphicsRead)
        cache.Clear();
}

void SetHomeFolder(CObjectLinksOneMany& homes, const CObjectID& member, const CObjectID& folder)
{
    if (folder.isEmpty())
        homes.RemoveMember(member);
    else
        homes.SetOwner(member, folder);
}

void JobFileFolderLinks::Clear()
{
    Tree.Clear();
    Subjects.Clear();
    SubjectHomes.Clear();
    Relationships.Clear();
    Families.Clear();
    FamilyHomes.Clear();
    Groups.Clear();
    Composites.Clear();
}
