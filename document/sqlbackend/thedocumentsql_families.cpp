// The SQL back end's families and family sets: the Families and FamilySets rows, the family
// records with their details and label, keys, global ids and the lists by set.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentruntime.h"
#include "document/details/familydata.h"
#include "document/details/familyevents.h"
#include "document/entityevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetailstore.h"
#include "document/sqlbackend/sqljobrows.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/thedocument.h"
#include "foundation/archive/base64.h"
#include "foundation/files/randomnumbers.h"
#include "foundation/text/usernames.h"

#include <string>
#include <vector>

namespace {

// The record columns after the field columns, in this order.
enum FamilyRecordColumn { kCreatedAt, kCreatedBy, kFamilyGid, kFamilyKey, kName, kLabel };

// The first row's first column as an id; empty without a row or for NULL.
CObjectID FirstId(sql::PreparedStmt& statement)
{
    const sql::Value value = statement.Execute()->ScalarValue(false);
    return value.IsNull() ? CObjectID() : CObjectID(value.ToQString());
}

// The family whose column of the job holds the text.
CObjectID FindInJob(SqlConnection& connection, const char* statement, std::int32_t jobId, const sql::Value& value)
{
    // The statement must have two markers, the job first and the value second. No match gives an
    // empty id, several matches the first row returned.
    const auto query = connection.Prepare(statement, 2);
    query->BindValue(0, sql::Value::FromInt32(jobId));
    query->BindValue(1, value);
    return FirstId(*query);
}

// Sends the specific event first, then the general FamilyEvent for listeners that follow families
// as a whole. Without a document nothing is sent.
void FireFamilyChange(CTheDocument* document, Event& event)
{
    if (!document)
        return;
    document->Fire(event);
    FamilyEvent families;
    document->Fire(families);
}

} // namespace

// The statement must put the marker of the value before that of the id. This is why the insert
// into FamilyLabels names Label ahead of FamilyID.
void CTheDocumentSQL::RunWithId(const char* statement, const sql::Value& first, const CObjectID& id)
{
    const auto prepared = m_connection.Prepare(statement, 2);
    prepared->BindValue(0, first);
    prepared->BindValue(1, SqlIdValue(id));
    prepared->Execute();
}

const QString& CTheDocumentSQL::OwnerOf(IdOwnerIndex& owners, const char* statement, const CObjectID& family)
{
    // The job's families bring their sets and home folders with them.
    if (!owners.IsLoaded(family))
        ReadAllFamilies();
    // After the full read, what is still missing is not a family of the open job, so it is asked
    // for singly. An empty answer is stored as well and spares the next query; it can mean no
    // owner or no such row.
    if (!owners.IsLoaded(family)) {
        const auto query = m_connection.Prepare(statement, 1);
        query->BindValue(0, SqlIdValue(family));
        owners.Set(family, FirstId(*query));
    }
    return owners.Get(family);
}

// --- Records and ids -----------------------------------------------------------------------

namespace {

// The record columns for the condition, then the family's set, home folder and id.
std::string FamilyRecordStatement(const sql::Server& server, const std::vector<const DetailFieldDef*>& columns,
                                  const char* condition)
{
    // The fixed columns must stay in the order of FamilyRecordColumn. The last three, set, home
    // folder and id, are read by position in ReadAllFamilies. The condition is appended as it is
    // and so needs its leading space.
    return "SELECT " + DetailColumnList(server, "FamilyDetails.", columns)
           + "CreatedAt,CreatedBy,Families.FamilyGID,Families.FamilyKey,Families.Name,FamilyLabels.Label,"
             "Families.FamilySetID,Families.FolderID,Families.FamilyID FROM Families LEFT JOIN FamilyDetails USING "
             "(FamilyID) LEFT JOIN FamilyLabels ON (Families.FamilyID=FamilyLabels.FamilyID)"
           + condition;
}

// Fills everything the row holds for the record except FamilyID, which the callers set themselves.
void ReadFamilyRow(sql::Result& row, const std::vector<const DetailFieldDef*>& columns, CFamilyData& record)
{
    // The fixed columns start after the field columns. With four fields, CreatedAt is column 4,
    // Name is 8 and Label is 9.
    const int fixed = static_cast<int>(columns.size());
    ReadDetailColumns(row, columns, record.Details);
    // The stamp counts as present even when its columns are NULL, so AddFamily would not put a new
    // one on a copy of this record.
    record.Created.Empty = false;
    record.Created.CreatedAt = SqlColumn(row, fixed + kCreatedAt).ToDateTime();
    record.Created.CreatedBy = SqlColumn(row, fixed + kCreatedBy).ToQString();
    if (const sql::Value gid = SqlColumn(row, fixed + kFamilyGid); !gid.IsNull())
        record.FamilyGID = gid.ToStdString();
    record.FamilyKey = SqlColumn(row, fixed + kFamilyKey).ToQString();
    record.Name = SqlColumn(row, fixed + kName).ToQString();
    record.Label = SqlColumn(row, fixed + kLabel).ToQString();
}

// NULL becomes the empty id, the same key under which the indexes keep families without a set or
// home folder.
QString IdText(const sql::Value& value)
{
    return value.IsNull() ? QString() : value.ToQString();
}

} // namespace

// Looks in the cache, then reads the whole job once, then the single family. The reference points
// into the cache, and RenameFamily and SetFamilyKey write through it.
CFamilyData& CTheDocumentSQL::FamilyRecord(const CObjectID& family)
{
    SqlFamilyCache& cache = Entities().Families;
    if (const auto found = cache.Records.find(family); found != cache.Records.end())
        return found->second;
    if (!cache.AllRead) {
        ReadAllFamilies();
        if (const auto found = cache.Records.find(family); found != cache.Records.end())
            return found->second;
    }
    // A family of another job, or an id without a row.
    const DetailFields& fields = GetFieldSetLoaded().FamilyFields;
    const auto columns = DetailColumnFields(fields);
    // Prepared once and kept with the cache, so further single reads bind just a new id. Its
    // select list must match the columns passed to ReadFamilyRow.
    if (!cache.Loader)
        cache.Loader = m_connection.Server()->Prepare(
            FamilyRecordStatement(*m_connection.Server(), columns, " WHERE Families.FamilyID=?"), 1);
    CFamilyData record;
    // Set before the row is read, so an id without a row still gives a record that holds its id.
    // That record is cached like any other.
    record.FamilyID = family;
    cache.Loader->BindValue(0, SqlIdValue(family));
    if (const auto row = cache.Loader->Execute(); row->Next())
        ReadFamilyRow(*row, columns, record);
    const auto extras = m_connection.Prepare(
        "SELECT FieldID,TextValue,IntegerValue,FloatValue,DateValue,BlobValue FROM FamilyExtras WHERE FamilyID=?", 1);
    extras->BindValue(0, SqlIdValue(family));
    AddExtraValues(*extras->Execute(), fields, record.Details);
    return cache.Records.emplace(family, std::move(record)).first->second;
}

// Loads the job's families with details, members, folders and tags in a few statements over the
// whole job, instead of several for each family.
void CTheDocumentSQL::ReadAllFamilies()
{
    SqlFamilyCache& cache = Entities().Families;
    if (cache.AllRead)
        return;
    const DetailFields& fields = GetFieldSetLoaded().FamilyFields;
    const auto columns = DetailColumnFields(fields);
    // The set column follows the label: with four fields it is 4 + 5 + 1 = 10, the home folder is
    // 11 and the family id 12.
    const int setColumn = static_cast<int>(columns.size()) + kLabel + 1;
    const sql::Value job = sql::Value::FromInt32(m_jobId);
    std::map<CObjectID, CFamilyData> read;
    for (const auto rows = m_connection.Run(
             FamilyRecordStatement(*m_connection.Server(), columns, " WHERE Families.JobID=?"), {job});
         rows->Next();) {
        CFamilyData record;
        record.FamilyID = SqlColumn(*rows, setColumn + 2).ToQString();
        // One label per family: a second label row is not read.
        if (read.count(record.FamilyID))
            continue;
        ReadFamilyRow(*rows, columns, record);
        // An index entry that is already loaded stays as it is; the bulk read just fills gaps. The
        // same holds for home folders, members and folders below.
        if (!cache.SetOf.IsLoaded(record.FamilyID))
            cache.SetOf.Set(record.FamilyID, IdText(SqlColumn(*rows, setColumn)));
        if (!cache.HomeFolders.IsLoaded(record.FamilyID))
            cache.HomeFolders.Set(record.FamilyID, IdText(SqlColumn(*rows, setColumn + 1)));
        // The id is copied out because the record itself is moved away in the next statement.
        const CObjectID id = record.FamilyID;
        read.emplace(id, std::move(record));
    }
    // Has to follow the loop above, since the extra values are added to the records collected
    // there.
    AddJobExtraValues(*m_connection.Run(JobExtrasStatement("FamilyExtras", "Families", "FamilyID"), {job}), fields, read);
    // The ids are listed now, while the map holds this job's families alone; the merge at the end
    // brings in others and the map is then moved away.
    std::vector<CObjectID> families;
    families.reserve(read.size());
    for (const auto& [id, record] : read)
        families.push_back(id);
    // The members with their sort order and responsibility, for the families not read yet.
    std::map<CObjectID, std::map<CObjectID, CFamilyMember>> members;
    // Members are grouped by family, then by subject. If a pair occurred twice, the later row
    // would replace the earlier one.
    for (const auto rows = m_connection.Run("SELECT m.FamilyID,m.SubjectID,m.SortOrder,m.Responsibility FROM "
                                            "FamilyMembers m JOIN Families USING (FamilyID) WHERE Families.JobID=? "
                                            "AND m.SubjectID IS NOT NULL",
                                            {job});
         rows->Next();)
        members[CObjectID(SqlColumn(*rows, 0).ToQString())][CObjectID(SqlColumn(*rows, 1).ToQString())]
            = CFamilyMember{SqlColumn(*rows, 2).ToQString(), SqlColumn(*rows, 3).ToInt() != 0};
    for (const CObjectID& family : families) {
        if (cache.Members.IsLoaded(family))
            continue;
        // Marked even when no member follows, so that "no members" is a known answer and is not
        // queried again.
        cache.Members.MarkLoaded(family);
        auto& records = cache.MemberRecords[family];
        if (const auto found = members.find(family); found != members.end()) {
            for (const auto& [subject, member] : found->second) {
                cache.Members.Add(family, subject);
                records[subject] = member;
            }
        }
    }
    const JobRowTexts further = ReadJobRowTexts(*m_connection.Run(
        "SELECT f.FamilyID,f.FolderID FROM FamilyFolders f JOIN Families USING (FamilyID) WHERE Families.JobID=? AND "
        "f.Type>=0 ORDER BY f.FamilyID,f.FolderID",
        {job}));
    // Two stores are filled with different rules: the folder index gets families that have further
    // folders, while FurtherFolders gets an entry for each family, empty if need be.
    for (const CObjectID& family : families) {
        const auto found = further.find(family);
        // A family without further folders stays out of the folder index, so that a question
        // whether it is in a folder reads its rows again.
        if (found != further.end() && !cache.Folders.IsLoaded(family))
            for (const QString& folder : found->second)
                cache.Folders.Add(family, CObjectID(folder));
        cache.FurtherFolders.try_emplace(
            family, found == further.end() ? std::vector<CObjectID>()
                                           : std::vector<CObjectID>(found->second.begin(), found->second.end()));
    }
    EnterUnloaded(cache.Tags, families,
                  ReadJobRowTexts(*m_connection.Run(
                      "SELECT t.FamilyID,t.Tag FROM FamilyTags t JOIN Families USING (FamilyID) WHERE Families.JobID=?",
                      {job})));
    // Merging takes over cached records whose id was not read just now, such as families of other
    // jobs. Where both sides have an id, the fresh record wins and the cached one is destroyed, so
    // a reference from FamilyRecord must not be held across this call.
    read.merge(cache.Records);
    cache.Records = std::move(read);
    // Set last, so a read that breaks off earlier is repeated by the next call.
    cache.AllRead = true;
}

// The id list has its own stale mark and query, so listing or testing ids does not load the
// records.
SortedIdList& CTheDocumentSQL::FamilyIds()
{
    SortedIdList& ids = Entities().Families.Ids;
    if (ids.IsStale()) {
        const auto query = m_connection.Prepare("SELECT FamilyID FROM Families WHERE JobID=?", 1);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        std::vector<CObjectID> read;
        for (const auto rows = query->Execute(); rows->Next();)
            read.emplace_back(SqlColumn(*rows, 0).ToQString());
        ids.Assign(std::move(read));
    }
    return ids;
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFamilies()
{
    return FamilyIds().Ids();
}

// Answers for the open job: a family of another job gives false, although FamilyRecord can still
// read it.
bool CTheDocumentSQL::FamilyExists(const CObjectID& family)
{
    return FamilyIds().Contains(family);
}

// Returns a copy. For an id without a row it holds hardly more than that id, so callers that need
// to know use FamilyExists.
CFamilyData CTheDocumentSQL::GetFamilyInfo(const CObjectID& family)
{
    return FamilyRecord(family);
}

std::string CTheDocumentSQL::GetFamilyGID(const CObjectID& family)
{
    return GetObjectGid(FamilyRecord(family));
}

QString CTheDocumentSQL::GetFamilyName(const CObjectID& family)
{
    return FamilyRecord(family).Name;
}

QString CTheDocumentSQL::GetFamilyKey(const CObjectID& family)
{
    return FamilyRecord(family).FamilyKey;
}

// Goes to the database each time and leaves the cache aside. If the gid is bound as NULL, the
// comparison is not true for any row and the answer is empty.
CObjectID CTheDocumentSQL::FindFamilyByGID(const std::string& gid)
{
    return FindInJob(m_connection, "SELECT FamilyID FROM Families WHERE JobID=? AND FamilyGID=?", m_jobId,
                     sql::Value::FromStringAOrNull(gid));
}

CObjectID CTheDocumentSQL::FindFamilyByKey(const QString& key)
{
    return FindInJob(m_connection, "SELECT FamilyID FROM Families WHERE JobID=? AND FamilyKey=?", m_jobId,
                     sql::Value::FromString(key));
}

// Searches across all jobs, unlike FindFamilyByKey. The statement sets no order, so with the same
// key in several jobs any of them may come back.
CObjectID CTheDocumentSQL::FindFamilyByKeyInDatabase(const QString& key)
{
    const auto query = m_connection.Prepare("SELECT FamilyID FROM Families WHERE FamilyKey=?", 1);
    query->BindValue(0, sql::Value::FromString(key));
    return FirstId(*query);
}

// Returns 0 when there is no such family or its job is NULL.
std::int32_t CTheDocumentSQL::GetFamilyJob(const CObjectID& family)
{
    const auto query = m_connection.Prepare("SELECT JobID FROM Families WHERE FamilyID=?", 1);
    query->BindValue(0, SqlIdValue(family));
    const sql::Value job = query->Execute()->ScalarValue(false);
    return job.IsNull() ? 0 : job.ToInt();
}

// --- Adding, removing, moving ----------------------------------------------------------------

CObjectID CTheDocumentSQL::AddFamily(const CFamilyData& given, const CObjectID& set, const CObjectID& folder)
{
    // Works on a copy, since the missing stamp, gid and key are filled in below and the id follows
    // after the insert.
    CFamilyData record = given;
    if (record.Created.Empty)
        record.Created = CreatedStamp{false, QDateTime::currentDateTimeUtc(), GetUserAtComputer()};
    if (GetObjectGid(record).empty())
        record.FamilyGID = EncodeDigest(NewRandomGuid());
    if (record.FamilyKey.isEmpty())
        record.FamilyKey = MakeRandomCode();
    // Separates the values kept as columns from those kept as extra rows; both writes below use
    // this one split.
    const DetailValuesByStorage split(GetFieldSetLoaded().FamilyFields, record.Details, false);
    {
        // The family row, its details and its label are committed together. Cache and listeners
        // are not touched until this block has ended.
        sql::Transaction transaction(*m_connection.Server());
        const auto insert = m_connection.Prepare(
            "INSERT INTO Families (JobID,FamilyGID,FamilyKey,FamilySetID,FolderID,Name,CreatedAt,CreatedBy) VALUES "
            "(?:8)",
            8);
        insert->BindValue(0, sql::Value::FromInt32(m_jobId));
        insert->BindValue(1, sql::Value::FromStringAOrNull(record.FamilyGID));
        insert->BindValue(2, sql::Value::FromString(record.FamilyKey));
        insert->BindValue(3, SqlIdValue(set));
        insert->BindValue(4, SqlIdValue(folder));
        insert->BindValue(5, sql::Value::FromString(record.Name));
        insert->BindValue(6, sql::Value::FromDateTime(record.Created.CreatedAt), !record.Created.CreatedAt.isNull());
        insert->BindValue(7, sql::Value::FromString(record.Created.CreatedBy), !record.Created.CreatedBy.isEmpty());
        insert->Execute();
        // Must be read right after this insert, because the detail and label inserts that follow
        // could change the last id.
        record.FamilyID = m_connection.LastInsertId();
        const sql::Value owner = SqlIdValue(record.FamilyID);
        WriteDetailColumns(m_connection, kFamilyDetailTables, owner, split);
        // An empty value gets no row; when the family is read back, the field is simply missing
        // from the extras.
        for (int i = 0; i < split.GetExtraCount(); ++i)
            if (split.GetExtraValue(i).vt() != VT_EMPTY)
                WriteDetailValue(m_connection, kFamilyDetailTables, owner, split.GetExtraField(i), split.GetExtraValue(i));
        if (!record.Label.isEmpty())
            RunWithId("INSERT INTO FamilyLabels (Label,FamilyID) VALUES (?,?)",
                      sql::Value::FromString(record.Label), record.FamilyID);
        transaction.Commit();
    }
    // The row may keep the key in another form than it was sent (its column's width).
    const auto stored = m_connection.Prepare("SELECT FamilyKey FROM Families WHERE FamilyID=?", 1);
    // The cached key has to equal the stored one, or later comparisons with it would differ from a
    // search in the table.
    stored->BindValue(0, SqlIdValue(record.FamilyID));
    record.FamilyKey = stored->Execute()->ScalarValue(false).ToQString();

    const CObjectID id = record.FamilyID;
    SqlFamilyCache& cache = Entities().Families;
    cache.Ids.Append(id);
    cache.Records.insert_or_assign(id, record);
    // The family's own set is known and can be entered at once. The list of the set is extended
    // just when it is loaded; adding to an unloaded one could pass off a single family as the
    // whole list. Home folders and labels follow the same rule.
    cache.SetOf.Set(id, set);
    if (cache.SetFamilies.IsLoaded(set))
        cache.SetFamilies.Add(set, id);
    cache.HomeFolders.Set(id, folder);
    if (cache.HomeFamilies.IsLoaded(folder))
        cache.HomeFamilies.Add(folder, id);
    // A new family is in no folder but its home folder, so the index is complete without a query.
    // The same goes for the empty member list below.
    cache.Folders.MarkLoaded(id);
    if (!folder.isEmpty())
        cache.Folders.Add(id, folder);
    if (!record.Label.isEmpty() && cache.Labels.IsLoaded(record.Label))
        cache.Labels.Add(record.Label, id);
    cache.Members.MarkLoaded(id);
    cache.MemberRecords.try_emplace(id);
    ResetFamilyUniqueIndex();

    // Sent after the commit and the cache update, so a listener that asks the document already
    // finds the family.
    AddFamilyEvent added(id);
    FireFamilyChange(Document(), added);
    if (!folder.isEmpty()) {
        FolderEvent folders;
        FireOnDocument(folders);
    }
    return id;
}

void CTheDocumentSQL::RemoveFamily(const CObjectID& family)
{
    {
        // The order items and the family go in one transaction, so either both are deleted or
        // neither.
        sql::Transaction transaction(*m_connection.Server());
        for (const char* text : {"DELETE FROM OrderItems WHERE FamilyID=?", "DELETE FROM Families WHERE FamilyID=?"}) {
            const auto remove = m_connection.Prepare(text, 1);
            remove->BindValue(0, SqlIdValue(family));
            remove->Execute();
        }
        transaction.Commit();
    }
    // The cache follows the commit and comes before the events, so listeners no longer find the
    // family.
    Entities().Families.ForgetFamily(family);
    ResetFamilyUniqueIndex();
    RemoveFamilyEvent removed(family);
    FireFamilyChange(Document(), removed);
}

// A family occurs in two ways: as the key of an entry (Records, SetOf, Members, Tags) and as a
// member of lists under other keys (SetFamilies, SubjectFamilies, HomeFamilies, Labels). Both have
// to be cleared, and an index added to the cache needs its line here too.
void SqlFamilyCache::ForgetFamily(const CObjectID& family)
{
    Ids.Remove(family);
    Records.erase(family);
    SetOf.Forget(family);
    SetFamilies.ForgetId(family);
    Members.ForgetKey(family);
    MemberRecords.erase(family);
    SubjectFamilies.ForgetId(family);
    HomeFolders.Forget(family);
    HomeFamilies.ForgetId(family);
    Folders.ForgetKey(family);
    FurtherFolders.erase(family);
    Tags.Forget(family);
    Labels.ForgetIds(family);
}

void CTheDocumentSQL::MoveFamilyToSet(const CObjectID& family, const CObjectID& set)
{
    // Kept as a copy, because SetOf is overwritten below while the old set is still needed for its
    // list and for the event.
    const CObjectID previous = GetFamilySetOf(family);
    // A move to the same set writes nothing and sends no event.
    if (previous == set)
        return;
    RunWithId("UPDATE Families SET FamilySetID=? WHERE FamilyID=?", SqlIdValue(set), family);
    SqlFamilyCache& cache = Entities().Families;
    cache.SetOf.Set(family, set);
    // The list of families without a set is one of the lists too.
    cache.SetFamilies.Remove(previous, family);
    // A list not loaded yet is left alone; its first query will include the family.
    if (cache.SetFamilies.IsLoaded(set))
        cache.SetFamilies.Add(set, family);
    MoveFamilyEvent moved(family, previous, set);
    FireFamilyChange(Document(), moved);
}

// --- Names and keys -------------------------------------------------------------------------

void CTheDocumentSQL::RenameFamily(const CObjectID& family, const QString& name)
{
    RunWithId("UPDATE Families SET Name=? WHERE FamilyID=?", sql::Value::FromString(name), family);
    // FamilyRecord loads the record if it is not cached, so this line may itself read the whole
    // job; the database already has the new name by then.
    FamilyRecord(family).Name = name;
    FireRenamed<RenameFamilyEvent, FamilyEvent>(Document(), family);
}

// Sends no event, unlike SetFamilyKey; the caller learns the key from the return value.
QString CTheDocumentSQL::RenewFamilyKey(const CObjectID& family)
{
    const QString key = MakeRandomCode();
    RunWithId("UPDATE Families SET FamilyKey=? WHERE FamilyID=?", sql::Value::FromString(key), family);
    SqlFamilyCache& cache = Entities().Families;
    // An uncached record needs no change, since a later read takes the key from the row.
    if (const auto record = cache.Records.find(family); record != cache.Records.end())
        record->second.FamilyKey = key;
    return key;
}

// Stores the given key as it is, updates the record and tells the listeners.
void CTheDocumentSQL::SetFamilyKey(const CObjectID& family, const QString& key)
{
    RunWithId("UPDATE Families SET FamilyKey=? WHERE FamilyID=?", sql::Value::FromString(key), family);
    FamilyRecord(family).FamilyKey = key;
    ChangeFamilyEvent changed(family);
    FireFamilyChange(Document(), changed);
}

// --- Sets -----------------------------------------------------------------------------------------

std::map<CObjectID, CFamilySetInfo>& CTheDocumentSQL::FamilySets()
{
    // The sets of the job are read together and kept until SetsStale is raised. The map is
    // returned by reference, so changes to it are changes to the cache.
    SqlFamilyCache& cache = Entities().Families;
    if (cache.SetsStale) {
        cache.Sets.clear();
        const auto query = m_connection.Prepare("SELECT FamilySetID,FamilySetKey,Name FROM FamilySets WHERE JobID=?", 1);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        for (const auto rows = query->Execute(); rows->Next();) {
            CFamilySetInfo set;
            set.FamilySetID = SqlColumn(*rows, 0).ToQString();
            set.FamilySetKey = SqlColumn(*rows, 1).ToQString();
            set.Name = SqlColumn(*rows, 2).ToQString();
            cache.Sets.try_emplace(set.FamilySetID, set);
        }
        cache.SetsStale = false;
    }
    return cache.Sets;
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFamilySets()
{
    // The ids come in the order of the map's keys, not by name.
    ObjectIds ids;
    for (const auto& [id, set] : FamilySets())
        if (!id.isEmpty())
            ids.push_back(id);
    return ids;
}

// An unknown set gives a default record, so the name and key functions below return that record's
// empty texts instead of failing.
CFamilySetInfo CTheDocumentSQL::GetFamilySetInfo(const CObjectID& set)
{
    const auto& sets = FamilySets();
    const auto found = sets.find(set);
    return found == sets.end() ? CFamilySetInfo() : found->second;
}

QString CTheDocumentSQL::GetFamilySetName(const CObjectID& set)
{
    return GetFamilySetInfo(set).Name;
}

QString CTheDocumentSQL::GetFamilySetKey(const CObjectID& set)
{
    return GetFamilySetInfo(set).FamilySetKey;
}

// Asks the database directly, so the map of sets need not be loaded.
CObjectID CTheDocumentSQL::FindFamilySetByKey(const QString& key)
{
    return FindInJob(m_connection, "SELECT FamilySetID FROM FamilySets WHERE JobID=? AND FamilySetKey=?", m_jobId,
                     sql::Value::FromString(key));
}

CObjectID CTheDocumentSQL::AddFamilySet(const CFamilySetInfo& given)
{
    // A copy, as a missing key is generated and the id and stored key are entered after the
    // insert.
    CFamilySetInfo record = given;
    if (record.FamilySetKey.isEmpty())
        record.FamilySetKey = MakeRandomCode();
    const auto insert = m_connection.Prepare("INSERT INTO FamilySets (JobID,FamilySetKey,Name) VALUES (?,?,?)", 3);
    insert->BindValue(0, sql::Value::FromInt32(m_jobId));
    insert->BindValue(1, sql::Value::FromString(record.FamilySetKey));
    insert->BindValue(2, sql::Value::FromString(record.Name));
    insert->Execute();
    record.FamilySetID = m_connection.LastInsertId();
    // The key is read back, as in AddFamily, so that the cached set holds what the row holds.
    const auto stored = m_connection.Prepare("SELECT FamilySetKey FROM FamilySets WHERE FamilySetID=?", 1);
    stored->BindValue(0, SqlIdValue(record.FamilySetID));
    record.FamilySetKey = stored->Execute()->ScalarValue(false).ToQString();
    SqlFamilyCache& cache = Entities().Families;
    // If the map has not been read yet, the set is left out: the first call of FamilySets() reads
    // it with the others.
    if (!cache.SetsStale)
        cache.Sets.insert_or_assign(record.FamilySetID, record);
    AddFamilySetEvent added(record.FamilySetID);
    FireOnDocument(added);
    return record.FamilySetID;
}

void CTheDocumentSQL::RemoveFamilySet(const CObjectID& set)
{
    const auto remove = m_connection.Prepare("DELETE FROM FamilySets WHERE FamilySetID=?", 1);
    remove->BindValue(0, SqlIdValue(set));
    remove->Execute();
    SqlFamilyCache& cache = Entities().Families;
    // Erasing an id that is not in the map does nothing, so this works for unread sets too.
    cache.Sets.erase(set);
    // The database left the set's families without a set: those lists are read again.
    cache.SetFamilies.ForgetKey(set);
    // The empty id is the key of the families without a set, a list that has just grown.
    cache.SetFamilies.ForgetKey(CObjectID());
    // Drops the set as owner of its families. If the job is already read in full, OwnerOf then
    // asks for each of them singly.
    cache.SetOf.ForgetOwner(set);
    RemoveFamilySetEvent removed(set);
    FireOnDocument(removed);
}

void CTheDocumentSQL::RenameFamilySet(const CObjectID& set, const QString& name)
{
    RunWithId("UPDATE FamilySets SET Name=? WHERE FamilySetID=?", sql::Value::FromString(name), set);
    SqlFamilyCache& cache = Entities().Families;
    // Changes a set that is in the map; otherwise the next read brings the new name from the
    // table.
    if (const auto found = cache.Sets.find(set); found != cache.Sets.end())
        found->second.Name = name;
    RenameFamilySetEvent renamed(set);
    FireOnDocument(renamed);
}

// Like RenewFamilyKey, this sends no event and returns the new key.
QString CTheDocumentSQL::RenewFamilySetKey(const CObjectID& set)
{
    const QString key = MakeRandomCode();
    RunWithId("UPDATE FamilySets SET FamilySetKey=? WHERE FamilySetID=?", sql::Value::FromString(key),
              set);
    SqlFamilyCache& cache = Entities().Families;
    if (const auto found = cache.Sets.find(set); found != cache.Sets.end())
        found->second.FamilySetKey = key;
    return key;
}

// --- Families by set ------------------------------------------------------------------------

const IdSet& CTheDocumentSQL::OwnedFamilies(IdRelationIndex& families, IdOwnerIndex& owners, const char* column,
                                            const CObjectID& owner)
{
    // Serves any owner column of Families. The first question for an owner runs the query, later
    // ones are answered from the index.
    if (!families.IsLoaded(owner)) {
        // In SQL a comparison with NULL is not true, so families without an owner need IS NULL.
        // That form has one marker, the job, instead of two. The column name becomes part of the
        // text and must be a fixed name from the code.
        const std::string condition = std::string(column) + (owner.isEmpty() ? " IS NULL" : "=?");
        const auto query
            = m_connection.Prepare("SELECT FamilyID FROM Families WHERE JobID=? AND " + condition, owner.isEmpty() ? 1 : 2);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        if (!owner.isEmpty())
            query->BindValue(1, SqlIdValue(owner));
        const auto rows = query->Execute();
        // Marked after the query has run and before the rows are added: a failed query leaves the
        // list unloaded, while an empty result counts as loaded.
        families.MarkLoaded(owner);
        while (rows->Next()) {
            const CObjectID family = SqlColumn(*rows, 0).ToQString();
            families.Add(owner, family);
            // Each row also answers the reverse question, so OwnerOf needs no query for these
            // families.
            owners.Set(family, owner);
        }
    }
    return families.Get(owner);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetFamiliesInSet(const CObjectID& set)
{
    SqlFamilyCache& cache = Entities().Families;
    const IdSet& ids = OwnedFamilies(cache.SetFamilies, cache.SetOf, "FamilySetID", set);
    // Copied out of the index, so the caller's list stays valid when families are moved or removed
    // later.
    return ObjectIds(ids.begin(), ids.end());
}

CObjectID CTheDocumentSQL::GetFamilySetOf(const CObjectID& family)
{
    // Returned by value, although OwnerOf gives a reference into the index. An empty id means no
    // set, or no such family.
    return OwnerOf(Entities().Families.SetOf, "SELECT FamilySetID FROM Families WHERE FamilyID=?", family);
}
