// The SQL back end's family members and family folders: FamilyMembers, the home folder in
// Families.FolderID, the further folders in FamilyFolders (Type 0 and above).

#include "document/sqlbackend/thedocumentsql.h"

#include "document/details/familydata.h"
#include "document/details/familyevents.h"
#include "document/entityevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/thedocument.h"

#include <algorithm>
#include <vector>

namespace {

// Rows with a negative Type are left out here, and RemoveFamilyFolder spares them with the same
// condition. The two must agree, or a folder could be listed that cannot be removed.
constexpr char kFamilyFoldersStatement[] = "SELECT FolderID FROM FamilyFolders WHERE FamilyID=? AND Type>=0";

// The specific event of a change of the family's members, then FamilyEvent.
void FireMembersChange(CTheDocument* document, const CObjectID& family)
{
    FireObjectChange<FamilyItemsEvent, FamilyEvent>(document, family);
}

// The specific event of a further-folder change, then the general ones of the family's
// folders, of families and of folders.
template <class Specific>
void FireFolderChange(CTheDocument* document, const CObjectID& family, const CObjectID& folder)
{
    // Without a document there is nobody to tell; the change itself has already been stored by the
    // caller.
    if (!document)
        return;
    Specific specific(family, folder);
    document->Fire(specific);
    FamilyFolderEvent changed(family, folder);
    document->Fire(changed);
    FamilyEvent families;
    document->Fire(families);
    FolderEvent folders;
    document->Fire(folders);
}

} // namespace

// Clears a removed folder out of the cached relations, in both directions; RemoveFolder calls it
// once the row is gone. The database is not touched here.
void SqlFamilyCache::ForgetFolder(const CObjectID& folder)
{
    // The families it was home to have none now: both sides are read again when asked.
    HomeFolders.ForgetOwner(folder);
    HomeFamilies.ForgetKey(folder);
    // The empty id is the key of the families without a home folder. That list lacks the ones that
    // have just lost theirs, so it is dropped as well.
    HomeFamilies.ForgetKey(CObjectID());
    Folders.ForgetId(folder);
    // Each family keeps its entry, if need be with an empty list, so it still counts as read.
    for (auto& [family, folders] : FurtherFolders)
        std::erase(folders, folder);
}

// A membership is cached three times: by subject, by family, and as a record with sort order and
// responsibility. The subject has to leave all three.
void SqlFamilyCache::ForgetSubject(const CObjectID& subject)
{
    SubjectFamilies.ForgetKey(subject);
    Members.ForgetId(subject);
    for (auto& [family, records] : MemberRecords)
        records.erase(subject);
}

// --- Members ------------------------------------------------------------------------------------

const IdSet& CTheDocumentSQL::FamilyMembers(const CObjectID& family)
{
    // Loads the member ids and, from the same rows, the records that GetFamilyMember looks up. The
    // read of all families comes first; the query below serves a family which that read did not
    // bring in.
    SqlFamilyCache& cache = Entities().Families;
    if (!cache.Members.IsLoaded(family))
        ReadAllFamilies();
    if (!cache.Members.IsLoaded(family)) {
        const auto query = m_connection.Prepare(
            "SELECT SubjectID,SortOrder,Responsibility FROM FamilyMembers WHERE FamilyID=? AND SubjectID IS NOT NULL", 1);
        query->BindValue(0, SqlIdValue(family));
        const auto rows = query->Execute();
        // Marked after the query has succeeded but before its rows are read: a failed query leaves
        // the family unloaded, while a family without members counts as loaded and is not queried
        // again.
        cache.Members.MarkLoaded(family);
        auto& records = cache.MemberRecords[family];
        while (rows->Next()) {
            const CObjectID subject = SqlColumn(*rows, 0).ToQString();
            cache.Members.Add(family, subject);
            // Responsibility is kept as 1 or NULL by SetFamilyMembersOrder; a value other than 0
            // makes the member responsible.
            records[subject] = CFamilyMember{SqlColumn(*rows, 1).ToQString(), SqlColumn(*rows, 2).ToInt() != 0};
        }
    }
    return cache.Members.Get(family);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFamilyMembers(const CObjectID& family)
{
    // Copied out, because the reference leads into the cache, which AddFamilyMember and
    // RemoveFamilyMember change.
    const IdSet& members = FamilyMembers(family);
    return ObjectIds(members.begin(), members.end());
}

CFamilyMember CTheDocumentSQL::GetFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    // Called for its effect only: it fills MemberRecords if the family has not been read yet.
    FamilyMembers(family);
    const auto& records = Entities().Families.MemberRecords[family];
    const auto found = records.find(subject);
    // A subject without a record yields a default CFamilyMember rather than an error, so the
    // result does not tell whether the subject is a member.
    return found == records.end() ? CFamilyMember() : found->second;
}

void CTheDocumentSQL::AddFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    // IGNORE lets a pair pass that the table's keys reject as a duplicate: the existing row keeps
    // its sort order and responsibility. The event below fires in that case too.
    RunWithId("INSERT IGNORE INTO FamilyMembers (FamilyID,SubjectID) VALUES (?,?)", SqlIdValue(family),
              subject);
    SqlFamilyCache& cache = Entities().Families;
    // Only a side that has been read takes the new pair. An unread side is left to its own query,
    // which finds the row in the table.
    if (cache.Members.IsLoaded(family))
        cache.Members.Add(family, subject);
    if (cache.SubjectFamilies.IsLoaded(subject))
        cache.SubjectFamilies.Add(subject, family);
    FireMembersChange(Document(), family);
}

void CTheDocumentSQL::RemoveFamilyMember(const CObjectID& family, const CObjectID& subject)
{
    RunWithId("DELETE FROM FamilyMembers WHERE FamilyID=? AND SubjectID=?", SqlIdValue(family), subject);
    SqlFamilyCache& cache = Entities().Families;
    // The relation is cached from both ends, family to members and subject to families, so the
    // pair leaves both.
    cache.Members.Remove(family, subject);
    cache.SubjectFamilies.Remove(subject, family);
    FireMembersChange(Document(), family);
}

// Stores a member's sort order and responsibility. At most one member is responsible after a call
// that sets the flag, since the others lose it in the same transaction.
void CTheDocumentSQL::SetFamilyMembersOrder(const CObjectID& family, const CObjectID& subject,
                                            const CFamilyMember& member)
{
    {
        // Sort order and responsibility stand or fall together.
        sql::Transaction transaction(*m_connection.Server());
        // For a responsible member this writes the sort order only, and the flag follows in the
        // family-wide update below. Otherwise the member's own flag is cleared along with it and
        // the other members are left as they are.
        const auto update = m_connection.Prepare(
            member.Responsible ? "UPDATE FamilyMembers SET SortOrder=? WHERE FamilyID=? AND SubjectID=?"
                               : "UPDATE FamilyMembers SET SortOrder=?,Responsibility=NULL WHERE FamilyID=? AND SubjectID=?",
            3);
        update->BindValue(0, sql::Value::FromStringOrNull(member.SortOrder));
        update->BindValue(1, SqlIdValue(family));
        update->BindValue(2, SqlIdValue(subject));
        update->Execute();
        // One statement moves the flag: with members A, B and C and B as the subject, B gets 1
        // while A and C get NULL.
        if (member.Responsible)
            RunWithId("UPDATE FamilyMembers SET Responsibility=IF(SubjectID=?,1,NULL) WHERE FamilyID=?",
                      SqlIdValue(subject), family);
        transaction.Commit();
    }
    SqlFamilyCache& cache = Entities().Families;
    // Records not read yet are left out; their first read finds the new values in the table.
    if (const auto records = cache.MemberRecords.find(family); records != cache.MemberRecords.end()) {
        // The same move as in the table: all flags are cleared first, then the subject's record is
        // put in place with its own.
        if (member.Responsible)
            for (auto& [other, record] : records->second)
                record.Responsible = false;
        // The subscript also creates the record of a subject that has none, such as a member just
        // entered by AddFamilyMember.
        records->second[subject] = member;
    }
    FireMembersChange(Document(), family);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFamiliesOfSubject(const CObjectID& subject)
{
    IdRelationIndex& families = Entities().Families.SubjectFamilies;
    // This gets the first chance to load the subject's families. The query below runs only if the
    // subject is still unloaded afterwards.
    ReadSubjectLinksFor(families, subject);
    if (!families.IsLoaded(subject)) {
        const auto query = m_connection.Prepare("SELECT FamilyID FROM FamilyMembers WHERE SubjectID=?", 1);
        query->BindValue(0, SqlIdValue(subject));
        const auto rows = query->Execute();
        families.MarkLoaded(subject);
        while (rows->Next())
            families.Add(subject, SqlColumn(*rows, 0).ToQString());
    }
    const IdSet& ids = families.Get(subject);
    return ObjectIds(ids.begin(), ids.end());
}

// --- The home folder --------------------------------------------------------------------------------

CObjectID CTheDocumentSQL::GetFamilyHomeFolder(const CObjectID& family)
{
    return OwnerOf(Entities().Families.HomeFolders, "SELECT FolderID FROM Families WHERE FamilyID=?", family);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFamiliesInFolder(const CObjectID& folder)
{
    SqlFamilyCache& cache = Entities().Families;
    const IdSet& ids = OwnedFamilies(cache.HomeFamilies, cache.HomeFolders, "FolderID", folder);
    return ObjectIds(ids.begin(), ids.end());
}

// Writes the home folder through and corrects both cached directions. RemoveFamilyFolder passes an
// empty folder to leave the family without a home.
void CTheDocumentSQL::SetFamilyHomeFolder(const CObjectID& family, const CObjectID& folder)
{
    RunWithId("UPDATE Families SET FolderID=? WHERE FamilyID=?", SqlIdValue(folder), family);
    SqlFamilyCache& cache = Entities().Families;
    // Takes the family out of whichever folder lists it, so the former home need not be known or
    // read.
    cache.HomeFamilies.ForgetId(family);
    cache.HomeFolders.Set(family, folder);
    if (cache.HomeFamilies.IsLoaded(folder))
        cache.HomeFamilies.Add(folder, family);
    if (!folder.isEmpty() && cache.Folders.IsLoaded(family))
        cache.Folders.Add(family, folder);
    // Only the family-folder event is fired here, without the general FamilyEvent and FolderEvent
    // that FireFolderChange adds.
    if (CTheDocument* document = Document()) {
        FamilyFolderEvent moved(family, folder);
        document->Fire(moved);
    }
}

// --- Further folders ----------------------------------------------------------------------------

void CTheDocumentSQL::AddFamilyFolder(const CObjectID& family, const CObjectID& folder)
{
    // An empty id names no folder: no row is written and no event fired.
    if (folder.isEmpty())
        return;
    RunWithId("INSERT IGNORE INTO FamilyFolders (FamilyID,FolderID,Type) VALUES (?,?,0)",
              SqlIdValue(family), folder);
    IdRelationIndex& folders = Entities().Families.Folders;
    if (folders.IsLoaded(family))
        folders.Add(family, folder);
    // Looked up with find, since a subscript would enter an empty list for an unread family, and
    // GetFamilyFolders would take that for the answer.
    if (const auto further = Entities().Families.FurtherFolders.find(family);
        further != Entities().Families.FurtherFolders.end()) {
        // In the order of the folder ids, as the table keeps them.
        std::vector<CObjectID>& list = further->second;
        // The search needs the list to be sorted. With A and C in it, B goes in before C; adding C
        // again finds it in place and changes nothing.
        if (const auto at = std::lower_bound(list.begin(), list.end(), folder); at == list.end() || *at != folder)
            list.insert(at, folder);
    }
    FireFolderChange<FamilyAddFolderEvent>(Document(), family, folder);
}

bool CTheDocumentSQL::IsFamilyInFolder(const CObjectID& family, const CObjectID& folder)
{
    IdRelationIndex& folders = Entities().Families.Folders;
    if (!folders.IsLoaded(family))
        ReadAllFamilies();
    if (!folders.IsLoaded(family))
        // A family without further folders stays unloaded and is read again next time.
        for (const CObjectID& read : ReadIds(kFamilyFoldersStatement, family))
            folders.Add(family, read);
    // Asks the set kept in Folders, not the ordered list in FurtherFolders; changes of the further
    // folders therefore have to reach both.
    return folders.Get(family).count(folder) != 0;
}

void CTheDocumentSQL::RemoveFamilyFolder(const CObjectID& family, const CObjectID& folder)
{
    RunWithId("DELETE FROM FamilyFolders WHERE FamilyID=? AND FolderID=? AND Type>=0",
              SqlIdValue(family), folder);
    Entities().Families.Folders.Remove(family, folder);
    if (const auto further = Entities().Families.FurtherFolders.find(family);
        further != Entities().Families.FurtherFolders.end())
        std::erase(further->second, folder);
    FireFolderChange<FamilyRemoveFolderEvent>(Document(), family, folder);
    // If the folder was the home as well, that link is cut too. Listeners then get a second
    // FamilyFolderEvent, with an empty folder, after the events of the removal.
    if (GetFamilyHomeFolder(family) == folder)
        SetFamilyHomeFolder(family, CObjectID());
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFamilyFolders(const CObjectID& family)
{
    // A family of the job's read is answered from its rows as read and kept in step since;
    // another is read afresh.
    SqlFamilyCache& cache = Entities().Families;
    // Asked with count, which leaves the map as it is; a subscript would create an empty list and
    // pass it off as read.
    if (!cache.FurtherFolders.count(family))
        ReadAllFamilies();
    if (const auto further = cache.FurtherFolders.find(family); further != cache.FurtherFolders.end())
        return further->second;
    return ReadIds(kFamilyFoldersStatement, family);
}
