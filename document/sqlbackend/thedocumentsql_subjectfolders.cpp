// The SQL back end's subject folders: the home folder in Subjects.FolderID, the memberships
// (Type 0 and above) and relationships (Type -1) in SubjectFolders.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sqlbackend/sqljobrows.h"

#include "document/entityevents.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/subjects/subjectevents.h"
#include "document/thedocument.h"

#include <string>

namespace {

// The specific event of a subject-folder change, then the general ones of subjects and
// folders. The second event is the kind's own: ItemFolderEvent or ItemRelationshipEvent.
template <class Specific, class General>
void FireFolderChange(CTheDocument* document, const CObjectID& subject, const CObjectID& folder)
{
    if (!document)
        return;
    Specific specific(subject, folder);
    document->Fire(specific);
    General general(subject, folder);
    document->Fire(general);
    ItemEvent items;
    document->Fire(items);
    FolderEvent folders;
    document->Fire(folders);
}

void RunPair(SqlConnection& connection, const char* statement, const CObjectID& first, const CObjectID& second)
{
    const auto prepared = connection.Prepare(statement, 2);
    prepared->BindValue(0, SqlIdValue(first));
    prepared->BindValue(1, SqlIdValue(second));
    prepared->Execute();
}

void SqlRelationshipCacheErase(std::map<CObjectID, SqlRelationshipCache::Texts>& side, const CObjectID& key,
                               const CObjectID& entry)
{
    if (const auto found = side.find(key); found != side.end())
        found->second.erase(entry);
}

CTheDocumentImpl::ObjectIds KeysOf(const SqlRelationshipCache::Texts& texts)
{
    CTheDocumentImpl::ObjectIds keys;
    for (const auto& [key, text] : texts)
        keys.push_back(key);
    return keys;
}

// The ids under the key; a key not loaded yet is loaded from the rows of the statement that
// `bound` prepares and binds (remembered even when there are none).
template <class BindStatement>
const IdSet& LoadedIds(IdRelationIndex& index, const CObjectID& key, BindStatement bound)
{
    if (!index.IsLoaded(key)) {
        const auto rows = bound()->Execute();
        index.MarkLoaded(key);
        while (rows->Next())
            index.Add(key, SqlColumn(*rows, 0).ToQString());
    }
    return index.Get(key);
}

} // namespace

// --- The relationship cache ----------------------------------------------------------------

void SqlRelationshipCache::Put(const CObjectID& subject, const CObjectID& folder, const QString& text)
{
    if (const auto found = BySubject.find(subject); found != BySubject.end())
        found->second.insert_or_assign(folder, text);
    if (const auto found = ByFolder.find(folder); found != ByFolder.end())
        found->second.insert_or_assign(subject, text);
}

void SqlRelationshipCache::Remove(const CObjectID& subject, const CObjectID& folder)
{
    SqlRelationshipCacheErase(BySubject, subject, folder);
    SqlRelationshipCacheErase(ByFolder, folder, subject);
}

void SqlRelationshipCache::ForgetSubject(const CObjectID& subject)
{
    BySubject.erase(subject);
    for (auto& [folder, texts] : ByFolder)
        texts.erase(subject);
}

void SqlRelationshipCache::ForgetFolder(const CObjectID& folder)
{
    ByFolder.erase(folder);
    for (auto& [subject, texts] : BySubject)
        texts.erase(folder);
}

void SqlSubjectCache::EnterEmptyFolder(const CObjectID& folder)
{
    HomeSubjects.MarkLoaded(folder);
    FolderSubjects.MarkLoaded(folder);
    Relationships.ByFolder.emplace(folder, SqlRelationshipCache::Texts());
}

void SqlSubjectCache::ForgetFolder(const CObjectID& folder)
{
    // The home subjects moved to the root: both sides are read again when asked.
    HomeFolders.ForgetOwner(folder);
    HomeSubjects.ForgetKey(folder);
    HomeSubjects.ForgetKey(CObjectID());
    Memberships.ForgetId(folder);
    FolderSubjects.ForgetKey(folder);
    Relationships.ForgetFolder(folder);
}

// --- Reading ----------------------------------------------------------------------------------

CTheDocumentImpl::ObjectIds CTheDocumentSQL::ReadIds(const std::string& statement, const CObjectID& id)
{
    const auto query = m_connection.Prepare(statement, 1);
    query->BindValue(0, SqlIdValue(id));
    ObjectIds ids;
    for (const auto rows = query->Execute(); rows->Next();)
        ids.emplace_back(SqlColumn(*rows, 0).ToQString());
    return ids;
}

// --- The home folder ------------------------------------------------------------------------

CObjectID CTheDocumentSQL::GetSubjectHomeFolder(const CObjectID& subject)
{
    SqlSubjectCache& subjects = Entities().Subjects;
    IdOwnerIndex& homes = subjects.HomeFolders;
    // The job's records bring every subject's home folder with them.
    if (!homes.IsLoaded(subject) && !subjects.AllRecordsRead)
        ReadAllSubjectRecords();
    if (!homes.IsLoaded(subject)) {
        const ObjectIds folder = ReadIds("SELECT FolderID FROM Subjects WHERE SubjectID=?", subject);
        homes.Set(subject, folder.empty() ? QString() : QString(folder.front()));
    }
    return homes.Get(subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetSubjectsOfHomeFolder(const CObjectID& folder)
{
    const IdSet& ids = LoadedIds(Entities().Subjects.HomeSubjects, folder, [&] {
        const auto query = m_connection.Prepare(folder.isEmpty()
                                                    ? "SELECT SubjectID FROM Subjects WHERE JobID=? AND FolderID IS NULL"
                                                    : "SELECT SubjectID FROM Subjects WHERE JobID=? AND FolderID=?",
                                                folder.isEmpty() ? 1 : 2);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        if (!folder.isEmpty())
            query->BindValue(1, SqlIdValue(folder));
        return query;
    });
    return ObjectIds(ids.begin(), ids.end());
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetSubjectsInFolder(const CObjectID& folder)
{
    const IdSet& ids = LoadedIds(Entities().Subjects.FolderSubjects, folder, [&] {
        const auto query = m_connection.Prepare("(SELECT SubjectID FROM Subjects WHERE FolderID=?) UNION "
                                                "(SELECT SubjectID FROM SubjectFolders WHERE FolderID=? AND Type>=0)",
                                                2);
        query->BindValue(0, SqlIdValue(folder));
        query->BindValue(1, SqlIdValue(folder));
        return query;
    });
    return ObjectIds(ids.begin(), ids.end());
}

void CTheDocumentSQL::SetSubjectHomeFolder(const CObjectID& subject, const CObjectID& folder)
{
    const CObjectID previous = GetSubjectHomeFolder(subject);
    if (folder.isEmpty()) {
        const auto update = m_connection.Prepare("UPDATE Subjects SET FolderID=NULL WHERE SubjectID=?", 1);
        update->BindValue(0, SqlIdValue(subject));
        update->Execute();
    } else {
        RunPair(m_connection, "UPDATE Subjects SET FolderID=? WHERE SubjectID=?", folder, subject);
    }
    SqlSubjectCache& subjects = Entities().Subjects;
    subjects.HomeFolders.Set(subject, folder);
    subjects.HomeSubjects.Remove(previous, subject);
    if (subjects.HomeSubjects.IsLoaded(folder))
        subjects.HomeSubjects.Add(folder, subject);
    if (!previous.isEmpty() && !IsSubjectInFolder(subject, previous))
        subjects.FolderSubjects.Remove(previous, subject);
    if (!folder.isEmpty() && subjects.FolderSubjects.IsLoaded(folder))
        subjects.FolderSubjects.Add(folder, subject);
    if (CTheDocument* document = Document()) {
        ItemFolderEvent moved(subject, folder);
        document->Fire(moved);
    }
}

// --- Memberships ------------------------------------------------------------------------------

void CTheDocumentSQL::ReadAllSubjectLinks()
{
    SqlEntityCache& cache = Entities();
    const ObjectIds subjects = GetSubjects();
    const sql::Value job = sql::Value::FromInt32(m_jobId);
    EnterUnloaded(cache.Subjects.Memberships, subjects,
                  ReadJobRowTexts(*m_connection.Run("SELECT f.SubjectID,f.FolderID FROM SubjectFolders f JOIN Subjects "
                                                    "USING (SubjectID) WHERE Subjects.JobID=? AND f.Type>=0 "
                                                    "ORDER BY f.SubjectID,f.FolderID",
                                                    {job})));
    EnterUnloaded(cache.Families.SubjectFamilies, subjects,
                  ReadJobRowTexts(*m_connection.Run("SELECT m.SubjectID,m.FamilyID FROM FamilyMembers m JOIN Subjects "
                                                    "USING (SubjectID) WHERE Subjects.JobID=?",
                                                    {job})));
    cache.Subjects.AllLinksRead = true;
}

void CTheDocumentSQL::ReadSubjectLinksFor(const IdRelationIndex& index, const CObjectID& subject)
{
    if (!index.IsLoaded(subject) && !Entities().Subjects.AllLinksRead)
        ReadAllSubjectLinks();
}

bool CTheDocumentSQL::IsSubjectInFolder(const CObjectID& subject, const CObjectID& folder)
{
    ReadSubjectLinksFor(Entities().Subjects.Memberships, subject);
    return LoadedIds(Entities().Subjects.Memberships, subject, [&] {
               const auto query
                   = m_connection.Prepare("SELECT FolderID FROM SubjectFolders WHERE SubjectID=? AND Type>=0", 1);
               query->BindValue(0, SqlIdValue(subject));
               return query;
           })
               .count(folder)
           != 0;
}

void CTheDocumentSQL::AddSubjectFolder(const CObjectID& subject, const CObjectID& folder)
{
    if (folder.isEmpty())
        return;
    RunPair(m_connection, "INSERT IGNORE INTO SubjectFolders (SubjectID,FolderID,Type) VALUES (?,?,0)", subject, folder);
    SqlSubjectCache& subjects = Entities().Subjects;
    if (subjects.Memberships.IsLoaded(subject))
        subjects.Memberships.Add(subject, folder);
    if (subjects.FolderSubjects.IsLoaded(folder))
        subjects.FolderSubjects.Add(folder, subject);
    FireFolderChange<ItemAddFolderEvent, ItemFolderEvent>(Document(), subject, folder);
}

void CTheDocumentSQL::RemoveSubjectFolder(const CObjectID& subject, const CObjectID& folder)
{
    RunPair(m_connection, "DELETE FROM SubjectFolders WHERE SubjectID=? AND FolderID=? AND Type>=0", subject, folder);
    const bool home = QString(GetSubjectHomeFolder(subject)) == QString(folder) && !folder.isEmpty();
    SqlSubjectCache& subjects = Entities().Subjects;
    subjects.Memberships.Remove(subject, folder);
    if (!home)
        subjects.FolderSubjects.Remove(folder, subject);
    FireFolderChange<ItemRemoveFolderEvent, ItemFolderEvent>(Document(), subject, folder);
    if (home)
        SetSubjectHomeFolder(subject, CObjectID());
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::ListSubjectFolders(const CObjectID& subject)
{
    // A subject whose member folders were read (and kept in step since) is answered from them,
    // in the order of the folder ids as the table keeps them; another is read afresh.
    IdRelationIndex& memberships = Entities().Subjects.Memberships;
    ReadSubjectLinksFor(memberships, subject);
    if (memberships.IsLoaded(subject)) {
        const IdSet& folders = memberships.Get(subject);
        return ObjectIds(folders.begin(), folders.end());
    }
    return ReadIds("SELECT FolderID FROM SubjectFolders WHERE SubjectID=? AND Type>=0", subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetSubjectAllFolders(const CObjectID& subject)
{
    IsSubjectInFolder(subject, CObjectID());
    IdSet folders = Entities().Subjects.Memberships.Get(subject);
    if (const CObjectID home = GetSubjectHomeFolder(subject); !home.isEmpty())
        folders.insert(home);
    return ObjectIds(folders.begin(), folders.end());
}

// --- Relationships ----------------------------------------------------------------------------

void CTheDocumentSQL::LoadRelationshipSide(bool ofFolder, const CObjectID& key)
{
    SqlRelationshipCache& cache = Entities().Subjects.Relationships;
    auto& side = ofFolder ? cache.ByFolder : cache.BySubject;
    if (side.count(key))
        return;
    const auto query = m_connection.Prepare(
        ofFolder ? "SELECT SubjectID,Relationship FROM SubjectFolders WHERE FolderID=? AND Type=-1"
                 : "SELECT FolderID,Relationship FROM SubjectFolders WHERE SubjectID=? AND Type=-1",
        1);
    query->BindValue(0, SqlIdValue(key));
    SqlRelationshipCache::Texts texts;
    for (const auto rows = query->Execute(); rows->Next();)
        texts.insert_or_assign(SqlColumn(*rows, 0).ToQString(), SqlColumn(*rows, 1).ToQString());
    side.emplace(key, std::move(texts));
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFolderRelationshipSubjects(const CObjectID& folder)
{
    LoadRelationshipSide(true, folder);
    return KeysOf(Entities().Subjects.Relationships.ByFolder[folder]);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetSubjectRelationshipFolders(const CObjectID& subject)
{
    LoadRelationshipSide(false, subject);
    return KeysOf(Entities().Subjects.Relationships.BySubject[subject]);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::ListSubjectRelationshipFolders(const CObjectID& subject)
{
    return ReadIds("SELECT FolderID FROM SubjectFolders WHERE SubjectID=? AND Type=-1", subject);
}

bool CTheDocumentSQL::HasSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    SqlRelationshipCache& cache = Entities().Subjects.Relationships;
    if (!cache.ByFolder.count(folder)) {
        if (const auto side = cache.BySubject.find(subject); side != cache.BySubject.end())
            return side->second.count(folder) != 0;
        LoadRelationshipSide(true, folder);
    }
    return cache.ByFolder[folder].count(subject) != 0;
}

QString CTheDocumentSQL::GetSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    if (!HasSubjectRelationship(subject, folder))
        return QString();
    SqlRelationshipCache& cache = Entities().Subjects.Relationships;
    if (const auto side = cache.ByFolder.find(folder); side != cache.ByFolder.end())
        return side->second[subject];
    return cache.BySubject[subject][folder];
}

void CTheDocumentSQL::AddSubjectRelationshipFolder(const CObjectID& subject, const CObjectID& folder)
{
    RunPair(m_connection, "REPLACE INTO SubjectFolders (SubjectID,FolderID,Type) VALUES (?,?,-1)", subject, folder);
    Entities().Subjects.Relationships.Put(subject, folder, QString());
    FireFolderChange<ItemAddRelationshipEvent, ItemRelationshipEvent>(Document(), subject, folder);
}

void CTheDocumentSQL::SetSubjectRelationship(const CObjectID& subject, const CObjectID& folder, const QString& text)
{
    const auto replace = m_connection.Prepare(
        "REPLACE INTO SubjectFolders (SubjectID,FolderID,Type,Relationship) VALUES (?,?,-1,?)", 3);
    replace->BindValue(0, SqlIdValue(subject));
    replace->BindValue(1, SqlIdValue(folder));
    replace->BindValue(2, sql::Value::FromString(text));
    replace->Execute();
    Entities().Subjects.Relationships.Put(subject, folder, text);
    FireFolderChange<ItemSetRelationshipEvent, ItemRelationshipEvent>(Document(), subject, folder);
}

void CTheDocumentSQL::RemoveSubjectRelationship(const CObjectID& subject, const CObjectID& folder)
{
    RunPair(m_connection, "DELETE FROM SubjectFolders WHERE SubjectID=? AND FolderID=? AND Type=-1", subject, folder);
    Entities().Subjects.Relationships.Remove(subject, folder);
    FireFolderChange<ItemRemoveRelationshipEvent, ItemFolderEvent>(Document(), subject, folder);
}

void CTheDocumentSQL::RemoveSubjectRelationships(const CObjectID& subject)
{
    const auto remove = m_connection.Prepare("DELETE FROM SubjectFolders WHERE SubjectID=? AND Type=-1", 1);
    remove->BindValue(0, SqlIdValue(subject));
    remove->Execute();
    SqlRelationshipCache& cache = Entities().Subjects.Relationships;
    cache.ForgetSubject(subject);
    // Nothing is left to read for the subject.
    cache.BySubject.emplace(subject, SqlRelationshipCache::Texts());
    FireFolderChange<ItemRemoveRelationshipEvent, ItemFolderEvent>(Document(), subject, CObjectID());
}
