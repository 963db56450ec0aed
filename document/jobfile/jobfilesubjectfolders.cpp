// The job file's links of subjects with folders: memberships, home folders and
// relationships, kept in the folder links until the next save. None of them asks whether the
// subject exists: links of ids that went away are answered and removed like any others.

#include "document/jobfile/thedocumentqzh.h"

#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"

// Shared end of the membership and relationship changes. Callers edit the links first, so handlers
// already see the new state. The document is marked modified before the first event, then the
// events go from narrow to wide: the specific and general ones name the subject and folder, the
// last two name nothing and suit listeners that refresh whole lists.
template <class SpecificEvent, class GeneralEvent>
void CTheDocumentQZH::AnnounceSubjectFolder(const CObjectID& subject, const CObjectID& folder)
{
    SetModified();
    SpecificEvent specific(subject, folder);
    FireOnDocument(specific);
    GeneralEvent general(subject, folder);
    FireOnDocument(general);
    ItemEvent subjects;
    FireOnDocument(subjects);
    FolderEvent folders;
    FireOnDocument(folders);
}

// --- Home folder -----------------------------------------------------------------------------

void CTheDocumentQZH::SetSubjectHomeFolder(const CObjectID& subject, const CObjectID& folder)
{
    // An empty folder means the subject loses its home. Memberships are not touched here;
    // AddSubject sets both together, while this call changes the home alone.
    CObjectLinksOneMany& homes = m_entities.FolderLinks.SubjectHomes;
    if (folder.isEmpty())
        homes.RemoveMember(subject);
    else
        homes.SetOwner(subject, folder);
    // Reached on both branches and without comparing old and new, so setting the same home again
    // still marks the document modified and sends the event.
    SetModified();
    ItemFolderEvent changed(subject, folder);
    FireOnDocument(changed);
}

// A subject without a home answers the empty id, which GetSubjectsOfHomeFolder relies on below.
CObjectID CTheDocumentQZH::GetSubjectHomeFolder(const CObjectID& subject)
{
    return m_entities.FolderLinks.SubjectHomes.GetOwner(subject);
}

// The empty folder stands for none: the subjects of the list without a home folder.
CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetSubjectsOfHomeFolder(const CObjectID& folder)
{
    // The two cases draw on different sources: a real folder is answered from the links, the empty
    // one by walking the subjects list, so only subjects still in the list can be reported as
    // having no home, in list order.
    const CObjectLinksOneMany& homes = m_entities.FolderLinks.SubjectHomes;
    if (!folder.isEmpty())
        return homes.GetMembers(folder);
    ObjectIds homeless;
    CItemsList& list = m_entities.Subjects;
    for (auto at = list.Begin(CItemsList::Iterator::ListOrder); at.IsValid(); at = list.Next(at))
        if (const CObjectID& subject = at.GetRecord().SubjectID; homes.GetOwner(subject).isEmpty())
            homeless.push_back(subject);
    return homeless;
}

// --- Memberships -----------------------------------------------------------------------------

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetSubjectsInFolder(const CObjectID& folder)
{
    // In these links the subject is the first side and the folder the second, so the subjects of a
    // folder are its firsts. Swapping the arguments of Link would turn the look-ups around.
    return m_entities.FolderLinks.Subjects.GetFirsts(folder);
}

void CTheDocumentQZH::AddSubjectFolder(const CObjectID& subject, const CObjectID& folder)
{
    // An empty folder ends the call before the links, the modified mark and the events.
    if (folder.isEmpty())
        return;
    // Only the membership is added; the subject's home folder stays as it was.
    m_entities.FolderLinks.Subjects.Link(subject, folder);
    AnnounceSubjectFolder<ItemAddFolderEvent, ItemFolderEvent>(subject, folder);
}

bool CTheDocumentQZH::IsSubjectInFolder(const CObjectID& subject, const CObjectID& folder)
{
    return m_entities.FolderLinks.Subjects.IsLinked(subject, folder);
}

void CTheDocumentQZH::RemoveSubjectFolder(const CObjectID& subject, const CObjectID& folder)
{
    if (folder.isEmpty())
        return;
    JobFileFolderLinks& links = m_entities.FolderLinks;
    // Both links change before the events go out, so no handler sees a home in a folder already
    // left. For a subject in A and B with home A, leaving B keeps the home, while leaving A clears
    // it. The home change gets no event of its own; the ItemFolderEvent sent below is the one
    // SetSubjectHomeFolder sends too.
    links.Subjects.Unlink(subject, folder);
    // A subject does not live in a folder it has left.
    if (links.SubjectHomes.GetOwner(subject) == folder)
        links.SubjectHomes.RemoveMember(subject);
    AnnounceSubjectFolder<ItemRemoveFolderEvent, ItemFolderEvent>(subject, folder);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::ListSubjectFolders(const CObjectID& subject)
{
    return m_entities.FolderLinks.Subjects.GetSeconds(subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetSubjectAllFolders(const CObjectID& subject)
{
    return ListSubjectFolders(subject);
}

// --- Relationships ---------------------------------------------------------------------------

void CTheDocumentQZH::AddSubjectRelationshipFolder(const CObjectID& subject, const CObjectID& folder)
{
    m_entities.FolderLinks.Relationships.SetRelationship(subject, folder);
    AnnounceSubjectFolder<ItemAddRelationshipEvent, ItemRelationshipEvent>(subject, folder);
}

void CTheDocumentQZH::SetSubjectRelationship(const CObjectID& subject, const CObjectID& folder, const QString& text)
{
    // Takes the text along, where AddSubjectRelationshipFolder relates the two without giving one.
    m_entities.FolderLinks.Relationships.SetRelationship(subject, folder, text);
    AnnounceSubjectFolder<ItemSetRelationshipEvent, ItemRelationshipEvent>(subject, folder);
}

bool CTheDocumentQZH::HasSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    return m_entities.FolderLinks.Relationships.IsRelated(subject, folder);
}

QString CTheDocumentQZH::GetSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    const CItemRelationships& relationships = m_entities.FolderLinks.Relationships;
    // Unrelated pairs are caught first and answer an empty text. A relationship whose text is
    // empty looks the same to the caller; HasSubjectRelationship tells the two apart.
    return relationships.IsRelated(subject, folder) ? relationships.GetRelationship(subject, folder) : QString();
}

void CTheDocumentQZH::RemoveSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    m_entities.FolderLinks.Relationships.Unrelate(subject, folder);
    // Removals send ItemFolderEvent as the general event, where adding and setting send
    // ItemRelationshipEvent.
    AnnounceSubjectFolder<ItemRemoveRelationshipEvent, ItemFolderEvent>(subject, folder);
}

// The events name no folder: all of them went.
void CTheDocumentQZH::RemoveSubjectRelationships(const CObjectID& subject)
{
    m_entities.FolderLinks.Relationships.RemoveSubject(subject);
    AnnounceSubjectFolder<ItemRemoveRelationshipEvent, ItemFolderEvent>(subject, CObjectID());
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::ListSubjectRelationshipFolders(const CObjectID& subject)
{
    // Relationships are kept apart from memberships: a folder listed here need not be among those
    // of ListSubjectFolders.
    return m_entities.FolderLinks.Relationships.GetRelatedTo(subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetSubjectRelationshipFolders(const CObjectID& subject)
{
    return ListSubjectRelationshipFolders(subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFolderRelationshipSubjects(const CObjectID& folder)
{
    return m_entities.FolderLinks.Relationships.GetRelated(folder);
}
