// The SQL back end's folders: the Folders rows with their details, extras and tags, read on
// first use and kept for the open job, and written through at once.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetailstore.h"
#include "document/sqlbackend/sqljobrows.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/archive/base64.h"
#include "foundation/files/randomnumbers.h"
#include "foundation/text/usernames.h"
#include "shell/controls/gridcellvalue.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The record columns after the field columns, in this order.
enum FolderRecordColumn {
    // These are offsets from the end of the field columns. With 4 field columns, kFolderGid (2) is
    // read from column 6. The order must match the list in FolderRecordStatement, as the rows are
    // read by position.
    kCreatedAt,
    kCreatedBy,
    kFolderGid,
    kFolderKey,
    kName,
    kExcludeOnline,
    // The last one counts: ReadAllFolders places the parent directly after it and the folder's id
    // after that. A new record column belongs before the parent in the statement, and the parent's
    // position must move along.
    kPresentOnline,
};

// The first row's first column as an id; empty without a row or for NULL.
CObjectID FirstId(sql::PreparedStmt& statement)
{
    // Further rows are ignored, so where several folders match, the one the database returns first
    // is taken.
    const auto rows = statement.Execute();
    return rows->Next() ? CObjectID(SqlColumn(*rows, 0).ToQString()) : CObjectID();
}

// The stamp of a record being added: its own, or now (to the second, as the row keeps it)
// and the current user.
CreatedStamp AddedStamp(const CreatedStamp& own)
{
    if (!own.Empty)
        return own;
    QDateTime now = QDateTime::currentDateTimeUtc();
    // Rebuilding the time without milliseconds turns 12:30:45.678 into 12:30:45.000, so the cached
    // record equals what a later read of the row gives.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return CreatedStamp{false, now, GetUserAtComputer()};
}

} // namespace

// Fires the specific event first, then the general FolderEvent. The detail setters go past this
// method and fire their own event alone.
void CTheDocumentSQL::AnnounceFolderChange(Event& event)
{
    FireOnDocument(event);
    FolderEvent folders;
    FireOnDocument(folders);
}

// --- Reading ----------------------------------------------------------------------------------

// The record columns for the condition, with the parent and the folder's id after them.
std::string CTheDocumentSQL::FolderRecordStatement(const std::vector<const DetailFieldDef*>& columns,
                                                   const char* condition) const
{
    // The field list runs straight into CreatedAt, so it has to bring its own closing comma. The
    // left join keeps folders that have no FolderDetails row.
    return "SELECT " + DetailColumnList(*m_connection.Server(), "FolderDetails.", columns)
           + "CreatedAt,CreatedBy,Folders.FolderGID,Folders.FolderKey,Folders.Name,Folders.ExcludeOnline,"
             "Folders.PresentOnline,Folders.ParentID,Folders.FolderID FROM Folders LEFT JOIN FolderDetails USING "
             "(FolderID)"
           + condition;
}

namespace {

// Reads one row of FolderRecordStatement. The columns must be the very list the statement was
// built from, in the same order. FolderID is not set here; the callers do that.
void ReadFolderRow(sql::Result& row, const std::vector<const DetailFieldDef*>& columns, CFolderData& record)
{
    ReadDetailColumns(row, columns, record.Details);
    // The number of field columns is the position of the first record column.
    const int fixed = static_cast<int>(columns.size());
    record.Created = CreatedStamp{false, SqlColumn(row, fixed + kCreatedAt).ToDateTime(),
                                  SqlColumn(row, fixed + kCreatedBy).ToQString()};
    record.FolderGID = SqlColumn(row, fixed + kFolderGid).ToStringA();
    record.FolderKey = SqlColumn(row, fixed + kFolderKey).ToQString();
    record.Name = SqlColumn(row, fixed + kName).ToQString();
    record.ExcludeOnline = static_cast<std::uint32_t>(SqlColumn(row, fixed + kExcludeOnline).ToInt());
    record.PresentOnline = static_cast<std::uint32_t>(SqlColumn(row, fixed + kPresentOnline).ToInt());
}

} // namespace

// Finds the record in the cache, else through the read of the whole job, else with a query of its
// own. The reference leads into the cached record, so the setters change the cache through it; it
// must not be used after the folder has been removed.
CFolderData& CTheDocumentSQL::FolderRecord(const CObjectID& folder)
{
    SqlFolderCache& cache = Entities().Folders;
    if (const auto cached = cache.Records.find(folder); cached != cache.Records.end())
        return cached->second;
    // The whole job is read at the first miss, so that asking folder after folder does not cost a
    // query each. The lookup is then repeated.
    if (!cache.AllRead) {
        ReadAllFolders();
        if (const auto cached = cache.Records.find(folder); cached != cache.Records.end())
            return cached->second;
    }
    // A folder of another job, or an id without a row.
    const DetailFields& fields = GetDetailFieldSet().FolderFields;
    const auto columns = DetailColumnFields(fields);
    // The statement is prepared once and used for later folders too. Its column list is the one of
    // its first use, and the columns computed on each call must still match it.
    if (!cache.Loader)
        cache.Loader = m_connection.Server()->Prepare(FolderRecordStatement(columns, " WHERE Folders.FolderID=?"), 1);
    CFolderData record;
    record.FolderID = folder;
    cache.Loader->BindValue(0, SqlIdValue(folder));
    {
        // The block ends the result before the next statement runs on the connection.
        const auto row = cache.Loader->Execute();
        // Without a row the record keeps its default values and has only its id.
        if (row->Next())
            ReadFolderRow(*row, columns, record);
    }
    const auto extras = m_connection.Prepare(
        "SELECT FieldID,TextValue,IntegerValue,FloatValue,DateValue,BlobValue FROM FolderExtras WHERE FolderID=?", 1);
    extras->BindValue(0, SqlIdValue(folder));
    AddExtraValues(*extras->Execute(), fields, record.Details);
    // The record is cached even if the id has no row, so asking for it again needs no further
    // query.
    return cache.Records.emplace(folder, std::move(record)).first->second;
}

// Reads all folders of the job in a few statements and fills the caches of records, parents,
// children, tags and first group pages. Values already cached for parents and pages are kept, as
// the setters have kept them current.
void CTheDocumentSQL::ReadAllFolders()
{
    SqlFolderCache& cache = Entities().Folders;
    if (cache.AllRead)
        return;
    const DetailFields& fields = GetDetailFieldSet().FolderFields;
    const auto columns = DetailColumnFields(fields);
    // With 4 field columns the record columns are 4 to 10, the parent is 4 + 6 + 1 = 11 and the
    // folder's id is 12.
    const int parentColumn = static_cast<int>(columns.size()) + kPresentOnline + 1;
    const sql::Value job = sql::Value::FromInt32(m_jobId);
    std::map<CObjectID, CFolderData> read;
    JobRowTexts children;
    for (const auto rows = m_connection.Run(FolderRecordStatement(columns, " WHERE Folders.JobID=?"), {job});
         rows->Next();) {
        CFolderData record;
        record.FolderID = SqlColumn(*rows, parentColumn + 1).ToQString();
        ReadFolderRow(*rows, columns, record);
        const sql::Value parentValue = SqlColumn(*rows, parentColumn);
        // A NULL parent becomes the empty id, under which the root folders are gathered in
        // children.
        const QString parent = parentValue.IsNull() ? QString() : parentValue.ToQString();
        if (!cache.Parents.IsLoaded(record.FolderID))
            cache.Parents.Set(record.FolderID, parent);
        children[CObjectID(parent)].push_back(record.FolderID);
        // The id is copied first: the key must not refer to the record that is moved away in the
        // same call.
        const CObjectID id = record.FolderID;
        read.try_emplace(id, std::move(record));
    }
    // Runs after the loop because the extra values are added to the records already gathered in
    // read.
    AddJobExtraValues(*m_connection.Run(JobExtrasStatement("FolderExtras", "Folders", "FolderID"), {job}), fields, read);
    std::vector<CObjectID> folders;
    // One place more, for the empty id appended below.
    folders.reserve(read.size() + 1);
    for (const auto& [id, record] : read)
        folders.push_back(id);
    EnterUnloaded(cache.Tags, folders,
                  ReadJobRowTexts(*m_connection.Run(
                      "SELECT t.FolderID,t.Tag FROM FolderTags t JOIN Folders USING (FolderID) WHERE Folders.JobID=?",
                      {job})));
    // The first page of each folder, as the question about one folder answers it.
    SqlGroupCache& groups = Groups();
    // The grouping leaves one row for each folder, the one with its lowest page id, so front()
    // below takes the only entry.
    const JobRowTexts pages = ReadJobRowTexts(*m_connection.Run(
        "SELECT FolderID,MIN(GroupPageID) FROM GroupPages WHERE JobID=? AND FolderID IS NOT NULL GROUP BY FolderID",
        {job}));
    for (const CObjectID& folder : folders) {
        if (groups.FolderPages.IsLoaded(folder))
            continue;
        const auto page = pages.find(folder);
        // A folder without a page is entered with the empty id, which makes "no page" a known
        // answer as well.
        CacheGroupFolder(page == pages.end() ? CObjectID() : CObjectID(page->second.front()), folder);
    }
    // The root's children and each folder's, the root standing for the folders without a parent.
    folders.push_back(CObjectID());
    EnterUnloaded(cache.Children, folders, children);
    // Records cached earlier but absent from this read, such as those of other jobs, move over.
    // Where both maps hold an id, merge leaves the old one behind, so the row just read wins.
    read.merge(cache.Records);
    cache.Records = std::move(read);
    // Set last: if a statement above throws, the next question starts the read again.
    cache.AllRead = true;
}

std::vector<CObjectID> CTheDocumentSQL::GetFolders()
{
    return FolderIds().Ids();
}

bool CTheDocumentSQL::FolderExists(const CObjectID& folder)
{
    return FolderIds().Contains(folder);
}

SortedIdList& CTheDocumentSQL::FolderIds()
{
    // The ids are kept apart from the records, so listing folders or testing for one costs a
    // single narrow query, not the read of the whole job. AddFolder and RemoveFolder keep the list
    // in step.
    SortedIdList& ids = Entities().Folders.Ids;
    if (ids.IsStale()) {
        const auto query = m_connection.Prepare("SELECT FolderID FROM Folders WHERE JobID=?", 1);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        const auto rows = query->Execute();
        std::vector<CObjectID> read;
        while (rows->Next())
            read.push_back(SqlColumn(*rows, 0).ToQString());
        ids.Assign(std::move(read));
    }
    return ids;
}

std::vector<CObjectID> CTheDocumentSQL::GetChildFolders(const CObjectID& parent)
{
    IdRelationIndex& children = Entities().Folders.Children;
    // The empty id is a valid key here and means the root folders.
    if (!children.IsLoaded(parent))
        ReadAllFolders();
    if (children.IsLoaded(parent))
        return std::vector<CObjectID>(children.Get(parent).begin(), children.Get(parent).end());
    std::shared_ptr<sql::PreparedStmt> query;
    // The root needs a statement of its own. A comparison with NULL matches no row in SQL, and
    // root folders of other jobs have a NULL parent too, so the job must be named. A real parent's
    // id is enough by itself.
    if (parent.isEmpty()) {
        query = m_connection.Prepare("SELECT FolderID FROM Folders WHERE JobID=? AND ParentID IS NULL", 1);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
    } else {
        query = m_connection.Prepare("SELECT FolderID FROM Folders WHERE ParentID=?", 1);
        query->BindValue(0, SqlIdValue(parent));
    }
    const auto rows = query->Execute();
    // Marked before the rows are added, so a folder without children counts as loaded and is not
    // queried again.
    children.MarkLoaded(parent);
    while (rows->Next())
        children.Add(parent, SqlColumn(*rows, 0).ToQString());
    return std::vector<CObjectID>(children.Get(parent).begin(), children.Get(parent).end());
}

CObjectID CTheDocumentSQL::GetFolderParent(const CObjectID& folder)
{
    IdOwnerIndex& parents = Entities().Folders.Parents;
    if (!parents.IsLoaded(folder))
        ReadAllFolders();
    if (!parents.IsLoaded(folder)) {
        const auto query = m_connection.Prepare("SELECT ParentID FROM Folders WHERE FolderID=?", 1);
        query->BindValue(0, SqlIdValue(folder));
        // A root folder and an id without a row both give the empty id, and that answer is cached
        // as well.
        parents.Set(folder, FirstId(*query));
    }
    return parents.Get(folder);
}

CFolderData CTheDocumentSQL::GetFolderInfo(const CObjectID& folder)
{
    return FolderRecord(folder);
}

std::string CTheDocumentSQL::GetFolderGid(const CObjectID& folder)
{
    // Goes through the same function that AddFolder uses to decide whether a folder still needs a
    // GID.
    return GetObjectGid(FolderRecord(folder));
}

QString CTheDocumentSQL::GetFolderName(const CObjectID& folder)
{
    return FolderRecord(folder).Name;
}

QString CTheDocumentSQL::GetFolderKey(const CObjectID& folder)
{
    return FolderRecord(folder).FolderKey;
}

DetailValues CTheDocumentSQL::GetFolderDetails(const CObjectID& folder)
{
    return FolderRecord(folder).Details;
}

oleauto::Variant CTheDocumentSQL::GetFolderDetailValue(const CObjectID& folder, const CObjectID& field)
{
    return FolderRecord(folder).Details.GetValue(field);
}

std::uint32_t CTheDocumentSQL::GetFolderExcludeOnline(const CObjectID& folder)
{
    return FolderRecord(folder).ExcludeOnline;
}

std::uint32_t CTheDocumentSQL::GetFolderPresentOnline(const CObjectID& folder)
{
    return FolderRecord(folder).PresentOnline;
}

// Goes to the database on each call, within the open job. The result is empty if no folder has the
// key.
CObjectID CTheDocumentSQL::FindFolderByKey(const QString& key)
{
    const auto query = m_connection.Prepare("SELECT FolderID FROM Folders WHERE JobID=? AND FolderKey=?", 2);
    query->BindValue(0, sql::Value::FromInt32(m_jobId));
    query->BindValue(1, sql::Value::FromString(key));
    return FirstId(*query);
}

CObjectID CTheDocumentSQL::FindFolderByGid(const std::string& gid)
{
    const auto query = m_connection.Prepare("SELECT FolderID FROM Folders WHERE JobID=? AND FolderGID=?", 2);
    query->BindValue(0, sql::Value::FromInt32(m_jobId));
    query->BindValue(1, sql::Value::FromStringAOrNull(gid));
    return FirstId(*query);
}

// Leaves out the job condition, so the folder found may belong to a job other than the open one;
// GetFolderJob tells which.
CObjectID CTheDocumentSQL::FindFolderByKeyInAnyJob(const QString& key)
{
    const auto query = m_connection.Prepare("SELECT FolderID FROM Folders WHERE FolderKey=?", 1);
    query->BindValue(0, sql::Value::FromString(key));
    return FirstId(*query);
}

std::int32_t CTheDocumentSQL::GetFolderJob(const CObjectID& folder)
{
    const auto query = m_connection.Prepare("SELECT JobID FROM Folders WHERE FolderID=?", 1);
    query->BindValue(0, SqlIdValue(folder));
    const auto rows = query->Execute();
    // An id without a row gives 0.
    return rows->Next() ? SqlColumn(*rows, 0).ToInt() : 0;
}

std::set<QString> CTheDocumentSQL::GetFolderTags(const CObjectID& folder)
{
    if (folder.isEmpty())
        return {};
    TagSetIndex& cached = Entities().Folders.Tags;
    if (!cached.IsLoaded(folder))
        ReadAllFolders();
    if (!cached.IsLoaded(folder)) {
        const auto query = m_connection.Prepare("SELECT Tag FROM FolderTags WHERE FolderID=?", 1);
        query->BindValue(0, SqlIdValue(folder));
        const auto rows = query->Execute();
        TagSet tags;
        while (rows->Next())
            tags.insert(SqlColumn(*rows, 0).ToQString());
        // Stored even when empty, so that a folder without tags has an entry too.
        cached.Set(folder, tags);
    }
    return cached.Get(folder);
}

// --- Adding and removing ------------------------------------------------------------------------

CObjectID CTheDocumentSQL::AddFolder(const CFolderData& given, const CObjectID& parent)
{
    // Works on a copy that gets the missing stamp, GID, key and new id. This completed record is
    // what goes into the cache, not the one given.
    CFolderData record = given;
    record.Created = AddedStamp(given.Created);
    // A GID or key that comes with the record is kept; only a missing one is made up here.
    if (GetObjectGid(record).empty())
        record.FolderGID = EncodeDigest(NewRandomGuid());
    if (record.FolderKey.isEmpty())
        record.FolderKey = MakeRandomCode();
    const DetailFields fields = GetFieldSetLoaded().FolderFields;
    {
        sql::Transaction transaction(*m_connection.Server());
        const auto insert = m_connection.Prepare(
            "INSERT INTO Folders (JobID,FolderGID,FolderKey,ParentID,Name,ExcludeOnline,PresentOnline,CreatedAt,"
            "CreatedBy) VALUES (?:9)",
            9);
        // The positions follow the column list of the statement: nine columns, bound as 0 to 8. A
        // new column changes both and the count.
        insert->BindValue(0, sql::Value::FromInt32(m_jobId));
        insert->BindValue(1, sql::Value::FromStringAOrNull(record.FolderGID));
        insert->BindValue(2, sql::Value::FromString(record.FolderKey));
        insert->BindValue(3, SqlIdValue(parent));
        insert->BindValue(4, sql::Value::FromString(record.Name));
        insert->BindValue(5, sql::Value::FromUInt32(record.ExcludeOnline));
        insert->BindValue(6, sql::Value::FromUInt32(record.PresentOnline));
        insert->BindValue(7, sql::Value::FromDateTime(record.Created.CreatedAt), !record.Created.CreatedAt.isNull());
        insert->BindValue(8, sql::Value::FromString(record.Created.CreatedBy), !record.Created.CreatedBy.isNull());
        insert->Execute();
        // Must be asked right after the insert, before the detail writes below insert rows of
        // their own. Those writes need the id as their owner.
        record.FolderID = m_connection.LastInsertId();
        const sql::Value owner = SqlIdValue(record.FolderID);
        const DetailValuesByStorage split(fields, record.Details, false);
        WriteDetailColumns(m_connection, kFolderDetailTables, owner, split);
        // An extra field without a value gets no row, since a new folder has no former one to
        // clear.
        for (int i = 0; i < split.GetExtraCount(); ++i)
            if (split.GetExtraValue(i).vt() != VT_EMPTY)
                WriteDetailValue(m_connection, kFolderDetailTables, owner, split.GetExtraField(i), split.GetExtraValue(i));
        transaction.Commit();
    }
    // The row may keep the key in another form than it was sent (its column's width).
    const auto stored = m_connection.Prepare("SELECT FolderKey FROM Folders WHERE FolderID=?", 1);
    stored->BindValue(0, SqlIdValue(record.FolderID));
    {
        // If no row comes back, the key stays as it was sent.
        const auto row = stored->Execute();
        if (row->Next())
            record.FolderKey = SqlColumn(*row, 0).ToQString();
    }
    const CObjectID id = record.FolderID;
    SqlFolderCache& cache = Entities().Folders;
    // From here on only caches change. The transaction is committed, so a failed insert leaves no
    // trace of the folder in them.
    cache.Ids.Append(id);
    cache.Records[id] = record;
    // The parent's list of children takes the folder only if it has been read; otherwise its first
    // read finds the new row.
    cache.Parents.Set(id, parent);
    if (cache.Children.IsLoaded(parent))
        cache.Children.Add(parent, id);
    // A new folder has neither children nor tags yet.
    cache.Children.MarkLoaded(id);
    cache.Tags.Set(id, TagSet());
    Entities().Subjects.EnterEmptyFolder(id);
    // Fired last, so that a listener asking back for the folder finds its record, parent and tags
    // in place.
    AddFolderEvent added(id);
    AnnounceFolderChange(added);
    return id;
}

void CTheDocumentSQL::RemoveFolder(const CObjectID& folder)
{
    {
        sql::Transaction transaction(*m_connection.Server());
        // The order items naming the folder are deleted before the folder itself, and both deletes
        // stand or fall together.
        for (const char* text : {"DELETE FROM OrderItems WHERE FolderID=?", "DELETE FROM Folders WHERE FolderID=?"}) {
            const auto remove = m_connection.Prepare(text, 1);
            remove->BindValue(0, SqlIdValue(folder));
            remove->Execute();
        }
        transaction.Commit();
    }
    SqlFolderCache& cache = Entities().Folders;
    cache.Ids.Remove(folder);
    cache.Records.erase(folder);
    cache.Tags.Forget(folder);
    // The database makes the folder's children root folders.
    const bool childrenKnown = cache.Children.IsLoaded(folder);
    // A copy, not a reference: the next line drops the list it is taken from, and the orphans are
    // needed further down.
    const IdSet orphans = cache.Children.Get(folder);
    // The folder is cached in two roles, as a parent with children and as a child of its own
    // parent. Both go.
    cache.Children.ForgetKey(folder);
    cache.Children.ForgetId(folder);
    cache.Parents.Forget(folder);
    // This forgets the parent of each cached child, including children that the Children cache did
    // not know. Those it did know are entered again as root folders; the rest are read when asked.
    cache.Parents.ForgetOwner(folder);
    for (const CObjectID& child : orphans)
        cache.Parents.Set(child, CObjectID());
    // The root folders take them when all are known; otherwise they are read again.
    if (cache.Children.IsLoaded(CObjectID())) {
        // If folder P had the known children A and B, both join the root list. If its children
        // were not read, the root list would lack them without a sign, so it is dropped whole.
        if (childrenKnown)
            for (const CObjectID& child : orphans)
                cache.Children.Add(CObjectID(), child);
        else
            cache.Children.ForgetKey(CObjectID());
    }
    // Subjects, families and groups keep links to folders in caches of their own, which have to be
    // cleared before the event goes out.
    Entities().Subjects.ForgetFolder(folder);
    Entities().Families.ForgetFolder(folder);
    Entities().Groups.ForgetFolder(folder);
    RemoveFolderEvent removed(folder);
    AnnounceFolderChange(removed);
}

// --- Changing -----------------------------------------------------------------------------------

void CTheDocumentSQL::MoveFolder(const CObjectID& folder, const CObjectID& newParent)
{
    // Asked before the update, because both the cache and the event need the parent the folder is
    // leaving.
    const CObjectID oldParent = GetFolderParent(folder);
    // Moving to the present parent changes nothing, and a folder cannot be its own parent. Both
    // end without an event.
    if (oldParent == newParent || folder == newParent)
        return;
    const auto update = m_connection.Prepare("UPDATE Folders SET ParentID=? WHERE FolderID=?", 2);
    update->BindValue(0, SqlIdValue(newParent));
    update->BindValue(1, SqlIdValue(folder));
    update->Execute();
    SqlFolderCache& cache = Entities().Folders;
    cache.Parents.Set(folder, newParent);
    cache.Children.Remove(oldParent, folder);
    // The new parent's list is completed only if it has been read; an unread one finds the folder
    // in the table later.
    if (cache.Children.IsLoaded(newParent))
        cache.Children.Add(newParent, folder);
    MoveFolderEvent moved(folder, oldParent, newParent);
    AnnounceFolderChange(moved);
}

void CTheDocumentSQL::RenameFolder(const CObjectID& folder, const QString& name)
{
    const auto update = m_connection.Prepare("UPDATE Folders SET Name=? WHERE FolderID=?", 2);
    update->BindValue(0, sql::Value::FromString(name));
    update->BindValue(1, SqlIdValue(folder));
    update->Execute();
    // If the record was not cached, this reads the row, which already has the new name; the
    // assignment then changes nothing.
    FolderRecord(folder).Name = name;
    RenameFolderEvent renamed(folder);
    AnnounceFolderChange(renamed);
}

// Stores a new random key and returns it. No event is fired, unlike in SetFolderKey, so a caller
// that wants listeners to know must tell them itself.
QString CTheDocumentSQL::RenewFolderKey(const CObjectID& folder)
{
    const QString key = MakeRandomCode();
    StoreFolderKey(folder, key);
    return key;
}

void CTheDocumentSQL::StoreFolderKey(const CObjectID& folder, const QString& key)
{
    const auto update = m_connection.Prepare("UPDATE Folders SET FolderKey=? WHERE FolderID=?", 2);
    update->BindValue(0, sql::Value::FromString(key));
    update->BindValue(1, SqlIdValue(folder));
    update->Execute();
    SqlFolderCache& cache = Entities().Folders;
    // Looked up directly instead of through FolderRecord, so that storing a key does not set off
    // the read of all folders. An uncached record gets the key when it is read.
    const auto cached = cache.Records.find(folder);
    if (cached != cache.Records.end())
        cached->second.FolderKey = key;
}

void CTheDocumentSQL::SetFolderKey(const CObjectID& folder, const QString& key)
{
    StoreFolderKey(folder, key);
    // ChangeFolderEvent and the FolderChangedEvent fired for masks and details are two different
    // types; a listener to one does not get the other.
    ChangeFolderEvent changed(folder);
    AnnounceFolderChange(changed);
}

// Shared by the two mask setters. The statement and the member pointer must name the same column,
// or the cache and the row drift apart. The value replaces the whole mask; single bits are not
// merged.
void CTheDocumentSQL::UpdateFolderMask(const CObjectID& folder, const char* statement,
                                       std::uint32_t CFolderData::*mask, std::uint32_t value)
{
    const auto update = m_connection.Prepare(statement, 2);
    update->BindValue(0, sql::Value::FromUInt32(value));
    update->BindValue(1, SqlIdValue(folder));
    update->Execute();
    FolderRecord(folder).*mask = value;
    FolderChangedEvent changed(folder);
    AnnounceFolderChange(changed);
}

void CTheDocumentSQL::SetFolderExcludeOnline(const CObjectID& folder, std::uint32_t mask)
{
    UpdateFolderMask(folder, "UPDATE Folders SET ExcludeOnline=? WHERE FolderID=?", &CFolderData::ExcludeOnline, mask);
}

void CTheDocumentSQL::SetFolderPresentOnline(const CObjectID& folder, std::uint32_t mask)
{
    UpdateFolderMask(folder, "UPDATE Folders SET PresentOnline=? WHERE FolderID=?", &CFolderData::PresentOnline, mask);
}

void CTheDocumentSQL::SetFolderDetailValue(const CObjectID& folder, const CObjectID& fieldId,
                                           const oleauto::Variant& value)
{
    // An equal value ends here, before a write or an event; so does a field id that the field set
    // does not contain.
    if (SameValue(FolderRecord(folder).Details.GetValue(fieldId), value))
        return;
    const DetailFields& fields = GetFieldSetLoaded().FolderFields;
    if (!fields.ContainsId(fieldId))
        return;
    WriteDetailValue(m_connection, kFolderDetailTables, SqlIdValue(folder), fields.GetById(fieldId), value);
    FolderRecord(folder).Details.SetValue(fieldId, value);
    FolderChangedEvent changed(folder);
    // Only the specific event is fired, without the general FolderEvent that AnnounceFolderChange
    // adds.
    FireOnDocument(changed);
}

void CTheDocumentSQL::SetFolderDetails(const CObjectID& folder, const DetailValues& details)
{
    const DetailFields fields = GetFieldSetLoaded().FolderFields;
    const DetailValuesByStorage split(fields, details, true);
    // The former values are kept as a copy, to tell below which extra fields really change.
    const DetailValues before = FolderRecord(folder).Details;
    std::vector<CObjectID> changedExtras;
    {
        // The extras rows are written one by one: together they stand or fall.
        std::optional<sql::Transaction> transaction;
        // Without extra fields no transaction is opened, and the detail columns are written on
        // their own.
        if (split.GetExtraCount() > 0)
            transaction.emplace(*m_connection.Server());
        const sql::Value owner = SqlIdValue(folder);
        WriteDetailColumns(m_connection, kFolderDetailTables, owner, split);
        for (int i = 0; i < split.GetExtraCount(); ++i) {
            const DetailFieldDef& field = split.GetExtraField(i);
            // Unchanged extras are skipped, while the columns above are written without a
            // comparison. With three extras of which one differs, one extra value is written and
            // two events are fired at the end.
            if (SameValue(before.GetValue(field.Id), split.GetExtraValue(i)))
                continue;
            WriteDetailValue(m_connection, kFolderDetailTables, owner, field, split.GetExtraValue(i));
            changedExtras.push_back(field.Id);
        }
        if (transaction)
            transaction->Commit();
    }
    // The cached record changes only after the commit, so a failed write leaves it equal to the
    // table.
    FolderRecord(folder).Details = details;
    for (std::size_t i = 0; i < changedExtras.size(); ++i) {
        FolderChangedEvent changed(folder);
        FireOnDocument(changed);
    }
    // Fired even if nothing differed, so a call to this method gives at least one event.
    FolderChangedEvent changed(folder);
    FireOnDocument(changed);
}

// Replaces all tags of the folder; an empty set leaves it without any. The empty id is no folder
// and is passed over.
void CTheDocumentSQL::SetFolderTags(const CObjectID& folder, const std::set<QString>& tags)
{
    if (folder.isEmpty())
        return;
    {
        sql::Transaction transaction(*m_connection.Server());
        WriteTags(m_connection, kFolderDetailTables, SqlIdValue(folder), tags);
        transaction.Commit();
    }
    // After the commit, so that a failed write leaves the former tags in the cache, and before the
    // event, so that listeners read the new ones.
    Entities().Folders.Tags.Set(folder, tags);
    FolderTagsEvent changed(folder);
    AnnounceFolderChange(changed);
}
