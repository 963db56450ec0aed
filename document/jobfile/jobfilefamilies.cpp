// The job file's families: the records in the families list, their sets, members and links,
// all in memory until the next save.

#include "document/jobfile/thedocumentqzh.h"

#include "document/details/detailnames.h"
#include "document/details/familyevents.h"
#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/jobfile/jobfiletags.h"
#include "foundation/text/usernames.h"
#include "shell/controls/gridcellvalue.h"

#include <QDateTime>

// Call this after the tables are changed, since listeners may read the document while handling the
// events. The specific event goes out first, then the general FamilyEvent, and the job is already
// marked modified when either arrives.
template <class ChangeEvent>
void CTheDocumentQZH::AnnounceFamilyChange(const CObjectID& family)
{
    SetModified();
    ChangeEvent changed(family);
    FireOnDocument(changed);
    FamilyEvent families;
    FireOnDocument(families);
}

// --- Sets -------------------------------------------------------------------------------

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFamilySets()
{
    return m_entities.FamilySets.GetIds();
}

// Gives the set a fresh id and a random key, then leaves storing and announcing to AddFamilySet.
CObjectID CTheDocumentQZH::CreateFamilySet(const QString& name)
{
    CFamilySetInfo record;
    record.FamilySetID = NewObjectId();
    record.FamilySetKey = MakeRandomCode();
    record.Name = name;
    return AddFamilySet(record);
}

// Stores the record as given, so its id must already be filled in; that same id is announced and
// returned.
CObjectID CTheDocumentQZH::AddFamilySet(const CFamilySetInfo& record)
{
    m_entities.FamilySets.Add(record);
    SetModified();
    AddFamilySetEvent added(record.FamilySetID);
    FireOnDocument(added);
    return record.FamilySetID;
}

// The links of the set's families stay.
void CTheDocumentQZH::RemoveFamilySet(const CObjectID& set)
{
    m_entities.FamilySets.Remove(set);
    SetModified();
    RemoveFamilySetEvent removed(set);
    FireOnDocument(removed);
}

void CTheDocumentQZH::RenameFamilySet(const CObjectID& set, const QString& name)
{
    // An unknown set gives null here; the job is then neither marked modified nor is an event
    // sent.
    CFamilySetInfo* record = m_entities.FamilySets.GetForChange(set);
    if (!record)
        return;
    record->Name = name;
    SetModified();
    RenameFamilySetEvent renamed(set);
    FireOnDocument(renamed);
}

QString CTheDocumentQZH::GetFamilySetName(const CObjectID& set)
{
    return m_entities.FamilySets.Get(set).Name;
}

CFamilySetInfo CTheDocumentQZH::GetFamilySetInfo(const CObjectID& set)
{
    return m_entities.FamilySets.Get(set);
}

QString CTheDocumentQZH::RenewFamilySetKey(const CObjectID& set)
{
    // The lookup serves as an existence check: for an unknown set no key is made and the empty
    // string is returned. A renewed key marks the job modified but sends no event.
    if (!m_entities.FamilySets.GetForChange(set))
        return QString();
    const QString key = MakeRandomCode();
    m_entities.FamilySets.SetKey(set, key);
    SetModified();
    return key;
}

QString CTheDocumentQZH::GetFamilySetKey(const CObjectID& set)
{
    return m_entities.FamilySets.Get(set).FamilySetKey;
}

CObjectID CTheDocumentQZH::FindFamilySetByKey(const QString& key)
{
    return m_entities.FamilySets.FindByKey(key);
}

// --- Families ---------------------------------------------------------------------------

CObjectID CTheDocumentQZH::CreateFamily(const CObjectID& set, const CObjectID& folder, const QString& name,
                                        const DetailValues& details)
{
    CFamilyData record;
    record.FamilyID = NewObjectId();
    record.FamilyKey = MakeRandomCode();
    record.Name = name;
    record.Details = details;
    return AddFamily(record, set, folder);
}

CObjectID CTheDocumentQZH::AddFamily(const CFamilyData& given, const CObjectID& set, const CObjectID& folder)
{
    CFamilyData record = given;
    // The creation stamp is filled in only when the record has none, so a family brought in with
    // its own stamp keeps its author and time. The time is in UTC.
    if (record.Created.Empty) {
        record.Created.CreatedBy = GetUserAtComputer();
        record.Created.CreatedAt = QDateTime::currentDateTimeUtc();
        record.Created.Empty = false;
    }
    m_entities.Families.Add(record);
    // A link is written even when the set is empty, so a family without a set still has its row in
    // this table.
    m_entities.FamilySetLinks.SetOwner(record.FamilyID, set);
    // A family without a home folder is linked to the empty one, which reading drops again.
    m_entities.FolderLinks.FamilyHomes.SetOwner(record.FamilyID, folder);
    AnnounceFamilyChange<AddFamilyEvent>(record.FamilyID);
    return record.FamilyID;
}

void CTheDocumentQZH::RemoveFamily(const CObjectID& family)
{
    // Set link, member links and member records go before the family itself, and the announcement
    // comes last, so its listeners no longer find the family in these tables.
    m_entities.FamilySetLinks.RemoveMember(family);
    for (const CObjectID& subject : m_entities.FamilyMemberLinks.GetFirsts(family))
        m_entities.FamilyMemberLinks.Unlink(subject, family);
    m_entities.FamilyMembers.RemoveFamily(family);
    m_entities.Families.Remove(family);
    AnnounceFamilyChange<RemoveFamilyEvent>(family);
}

void CTheDocumentQZH::MoveFamilyToSet(const CObjectID& family, const CObjectID& set)
{
    CObjectLinksOneMany& sets = m_entities.FamilySetLinks;
    // Read before the link is overwritten, because the move event carries both the former and the
    // new set.
    const CObjectID former = sets.GetOwner(family);
    // Comparing owners is not enough: a family without any row may look the same as one linked to
    // the empty set. HasOwner tells them apart, so moving a family with no row to the empty set
    // still writes the row.
    if (sets.HasOwner(family) && former == set)
        return;
    sets.SetOwner(family, set);
    SetModified();
    MoveFamilyEvent moved(family, former, set);
    FireOnDocument(moved);
    FamilyEvent families;
    FireOnDocument(families);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFamilies()
{
    ObjectIds ids;
    CFamiliesList& list = m_entities.Families;
    for (auto at = list.Begin(CFamiliesList::Iterator::ListOrder); at.IsValid(); at = list.Next(at))
        ids.push_back(list.Current(at).FamilyID);
    return ids;
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFamiliesInSet(const CObjectID& set)
{
    return m_entities.FamilySetLinks.GetMembers(set);
}

CObjectID CTheDocumentQZH::GetFamilySetOf(const CObjectID& family)
{
    return m_entities.FamilySetLinks.GetOwner(family);
}

CFamilyData CTheDocumentQZH::GetFamilyInfo(const CObjectID& family)
{
    return m_entities.Families.Get(family);
}

std::string CTheDocumentQZH::GetFamilyGID(const CObjectID& family)
{
    return GetObjectGid(m_entities.Families.Get(family));
}

CObjectID CTheDocumentQZH::FindFamilyByGID(const std::string& gid)
{
    return m_entities.Families.FindByGid(gid);
}

// This getter can change the job: a family with an empty key gets a new one through
// RenewFamilyKey, which marks the job modified. A key already present is returned untouched.
QString CTheDocumentQZH::GetOrMakeFamilyKey(const CObjectID& family)
{
    const QString key = m_entities.Families.Get(family).FamilyKey;
    return key.isEmpty() ? RenewFamilyKey(family) : key;
}

// Returns the new key without sending an event, whereas SetFamilyKey announces the change to
// listeners.
QString CTheDocumentQZH::RenewFamilyKey(const CObjectID& family)
{
    const QString key = MakeRandomCode();
    m_entities.Families.SetKey(family, key);
    SetModified();
    return key;
}

void CTheDocumentQZH::SetFamilyKey(const CObjectID& family, const QString& key)
{
    m_entities.Families.SetKey(family, key);
    AnnounceFamilyChange<ChangeFamilyEvent>(family);
}

CObjectID CTheDocumentQZH::FindFamilyByKey(const QString& key)
{
    return m_entities.Families.FindByKey(key);
}

QString CTheDocumentQZH::GetFamilyLabel(const CObjectID& family)
{
    return m_entities.Families.Get(family).Label;
}

void CTheDocumentQZH::SetFamilyLabel(const CObjectID& family, const QString& label)
{
    m_entities.Families.SetLabel(family, label);
    AnnounceFamilyChange<ChangeFamilyEvent>(family);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::FindFamiliesByLabel(const QString& label)
{
    return m_entities.Families.FindByLabel(label);
}

void CTheDocumentQZH::SetFamilyDetails(const CObjectID& family, const DetailValues& details)
{
    // Replaces the whole set of values without comparing, so the change is announced even when the
    // new values equal the old ones.
    m_entities.Families.Get(family).Details = details;
    AnnounceFamilyDetails(family);
}

void CTheDocumentQZH::SetFamilyDetailValue(const CObjectID& family, const CObjectID& field,
                                           const oleauto::Variant& value)
{
    // This is a reference into the families list, so SetValue below changes the stored record
    // directly.
    DetailValues& details = m_entities.Families.Get(family).Details;
    // A value equal to the present one, or a field that is not among the family fields, is dropped
    // without marking the job or sending an event.
    if (SameValue(details.GetValue(field), value) || !m_entities.FieldSet.FamilyFields.ContainsId(field))
        return;
    details.SetValue(field, value);
    AnnounceFamilyDetails(family);
}

void CTheDocumentQZH::AnnounceFamilyDetails(const CObjectID& family)
{
    // The detail setters write straight into the record, past the list's own setters, so the list
    // has to be told here that it changed. Unlike AnnounceFamilyChange, this sends no general
    // FamilyEvent.
    m_entities.Families.SetChanged(true);
    SetModified();
    ChangeFamilyEvent changed(family);
    FireOnDocument(changed);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::FindFamiliesByUniqueValue(const QString& value)
{
    ObjectIds found;
    const DetailFields& fields = m_entities.FieldSet.FamilyFields;
    CFamiliesList& list = m_entities.Families;
    for (auto at = list.Begin(CFamiliesList::Iterator::ListOrder); at.IsValid(); at = list.Next(at)) {
        const CFamilyData& family = list.Current(at);
        const QString unique = GetUniqueValue(fields, family.Details);
        // Case is ignored, so "ab12" finds a family with "AB12". Families with an empty unique
        // value are passed over, so searching for an empty value finds nothing. Several families
        // may match; they come in list order.
        if (!unique.isEmpty() && unique.compare(value, Qt::CaseInsensitive) == 0)
            found.push_back(family.FamilyID);
    }
    return found;
}

std::set<QString> CTheDocumentQZH::GetFamilyTags(const CObjectID& family)
{
    return jobfile::SplitTagsText(m_entities.Families.Get(family).TagsText);
}

void CTheDocumentQZH::SetFamilyTags(const CObjectID& family, const std::set<QString>& tags)
{
    // The tags are stored as one joined text, so the given set replaces the former tags as a
    // whole. To add one tag, start from GetFamilyTags and pass the enlarged set.
    m_entities.Families.Get(family).TagsText = jobfile::JoinTagsText(tags);
    AnnounceFamilyChange<FamilyTagsEvent>(family);
}

// --- Members ----------------------------------------------------------------------------

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFamilyMembers(const CObjectID& family)
{
    return m_entities.FamilyMemberLinks.GetFirsts(family);
}

void CTheDocumentQZH::AddFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    // The link table has the subject first and the family second, the reverse of this method's
    // parameters. Swapping them would compile, as both are ids, but GetFamilyMembers would no
    // longer find the subject.
    m_entities.FamilyMemberLinks.Link(subject, family);
    AnnounceFamilyChange<FamilyItemsEvent>(family);
}

void CTheDocumentQZH::RemoveFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    m_entities.FamilyMemberLinks.Unlink(subject, family);
    AnnounceFamilyChange<FamilyItemsEvent>(family);
}

CFamilyMember CTheDocumentQZH::GetFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    return m_entities.FamilyMembers.Get(family, subject);
}

void CTheDocumentQZH::SetFamilyMembersOrder(const CObjectID& family, const CObjectID& subject,
                                            const CFamilyMember& member)
{
    CFamilyMembersTable& members = m_entities.FamilyMembers;
    members.Set(family, subject, member);
    // At most one linked member stays responsible: if A is responsible and B is set with the flag,
    // A loses it. Setting a member without the flag leaves the others alone, so a family may have
    // nobody responsible.
    if (member.Responsible) {
        for (const CObjectID& other : GetFamilyMembers(family)) {
            if (other == subject)
                continue;
            // The other member's record is read, changed in this one flag and written back, so its
            // remaining values survive. A single event follows after the loop, when the records
            // agree again.
            CFamilyMember record = members.Get(family, other);
            record.Responsible = false;
            members.Set(family, other, record);
        }
    }
    AnnounceFamilyChange<FamilyItemsEvent>(family);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFamiliesOfSubject(const CObjectID& subject)
{
    return m_entities.FamilyMemberLinks.GetSeconds(subject);
}

// --- Folders ----------------------------------------------------------------------------

void CTheDocumentQZH::SetFamilyHomeFolder(const CObjectID& family, const CObjectID& folder)
{
    // The empty folder removes the link instead of storing an empty one. The event carries the
    // folder as given, so listeners see an empty id when the home is dropped.
    SetHomeFolder(m_entities.FolderLinks.FamilyHomes, family, folder);
    SetModified();
    FamilyFolderEvent changed(family, folder);
    FireOnDocument(changed);
}

CObjectID CTheDocumentQZH::GetFamilyHomeFolder(const CObjectID& family)
{
    return m_entities.FolderLinks.FamilyHomes.GetOwner(family);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFamiliesInFolder(const CObjectID& folder)
{
    // Families without a home come in two forms: AddFamily may link them to the empty folder,
    // while SetFamilyHomeFolder removes their row. Asking the table for members of the empty
    // folder would miss the second form, so the code below checks the home of each family.
    if (!folder.isEmpty())
        return m_entities.FolderLinks.FamilyHomes.GetMembers(folder);
    ObjectIds homeless;
    for (const CObjectID& family : GetFamilies()) {
        if (GetFamilyHomeFolder(family).isEmpty())
            homeless.push_back(family);
    }
    return homeless;
}

void CTheDocumentQZH::AddFamilyFolder(const CObjectID& family, const CObjectID& folder)
{
    // An empty folder is ignored without an event, so this table gets no empty links from here,
    // unlike the home table.
    if (folder.isEmpty())
        return;
    m_entities.FolderLinks.Families.Link(family, folder);
    AnnounceFamilyFolder<FamilyAddFolderEvent>(family, folder);
}

bool CTheDocumentQZH::IsFamilyInFolder(const CObjectID& family, const CObjectID& folder)
{
    // Looks at the further folders alone; a folder that is merely the family's home does not
    // count.
    return m_entities.FolderLinks.Families.IsLinked(family, folder);
}

void CTheDocumentQZH::RemoveFamilyFolder(const CObjectID& family, const CObjectID& folder)
{
    JobFileFolderLinks& links = m_entities.FolderLinks;
    links.Families.Unlink(family, folder);
    // Removing a folder that is also the home drops the home too: with home F and further folders
    // F and G, removing F leaves G and no home. The empty check keeps a link to the empty folder
    // in place.
    if (!folder.isEmpty() && links.FamilyHomes.GetOwner(family) == folder)
        links.FamilyHomes.RemoveMember(family);
    AnnounceFamilyFolder<FamilyRemoveFolderEvent>(family, folder);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetFamilyFolders(const CObjectID& family)
{
    return m_entities.FolderLinks.Families.GetSeconds(family);
}

// Goes from the particular to the general: the added or removed link, the family's folder change,
// then the families and the folders as a whole. The tables must be final before the call.
template <class FolderChangeEvent>
void CTheDocumentQZH::AnnounceFamilyFolder(const CObjectID& family, const CObjectID& folder)
{
    SetModified();
    FolderChangeEvent specific(family, folder);
    FireOnDocument(specific);
    FamilyFolderEvent changed(family, folder);
    FireOnDocument(changed);
    FamilyEvent families;
    FireOnDocument(families);
    FolderEvent folders;
    FireOnDocument(folders);
}
