// The SQL back end's group pages: the page rows with their versions and images, the folder
// links and the keys, read through the back end's caches and written through at once.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/documentruntime.h"
#include "document/sql/sqltransaction.h"
#include "document/subjects/groupevents.h"

#include <string>

namespace {

// Reads and writes the group pages of one job and keeps what it has read in the caches that
// Groups() hands out. The getters for a page's key, info, images, names, copies and versions go
// through LoadGroup, which reads the page once and leaves its record in Records. The setters write
// the database first, then the cached record, and fire their events last, so a handler that asks
// back finds the new values. Folder links, the id list and the image index are separate caches,
// which AddGroup and RemoveGroup must keep in step with Records.
constexpr std::uint32_t kHighestCopiesSource = 3;

// Hands a column back as a value, so that a read and its conversion fit in one expression. The
// index counts from 0 in the order of the SELECT list, so a change to a statement's columns must
// be carried into its readers.
sql::Value Column(sql::Result& result, int index)
{
    sql::Value value;
    result.GetColumn(index, &value);
    return value;
}

// Runs a statement whose one parameter is the id.
std::unique_ptr<sql::Result> RunForId(SqlConnection& connection, const char* statement, const CObjectID& id)
{
    const auto prepared = connection.Prepare(statement, 1);
    prepared->BindValue(0, sql::Value::FromStringOrNull(id));
    return prepared->Execute();
}

// Column 0 of the first row, read as an id; empty when there are no rows.
CObjectID FirstId(std::unique_ptr<sql::Result> result)
{
    return result && result->Next() ? CObjectID(Column(*result, 0).ToQString()) : CObjectID();
}

// The version's columns after its page and sequence: Code, Description, ExcludeOnline,
// PageLayout, NameFormat. The main version has neither code nor description.
void BindVersion(sql::PreparedStmt& statement, int first, std::int32_t sequence, const CGroupVersion& version)
{
    statement.BindValue(first, sql::Value::FromInt32(sequence));
    // A null Code is the mark of the main version: LoadGroup files a row with a null code as
    // Versions.Default and any other as a numbered version. A null stored for a numbered version
    // would make it replace the main one at the next load.
    statement.BindValue(first + 1, sequence == 0 ? sql::Value() : sql::Value::FromString(version.Code));
    statement.BindValue(first + 2, sequence == 0 ? sql::Value() : sql::Value::FromString(version.Description));
    statement.BindValue(first + 3, sql::Value::FromInt32(version.ExcludeOnline ? 1 : 0));
    statement.BindValue(first + 4, sql::Value::FromStringOrNull(version.PageLayout));
    statement.BindValue(first + 5, sql::Value::FromString(version.NameFormat));
}

// The versions in stored order: the main one, then the numbered ones in list order; none
// when they are absent.
std::vector<CGroupVersion> StoredVersions(const CGroupVersions& versions)
{
    std::vector<CGroupVersion> stored;
    if (versions.IsAbsent())
        return stored;
    // The index in this list becomes the row's Sequence, so the main version must come first. With
    // Order {2, 1} the list is main, version 2, version 1, stored as sequences 0, 1 and 2.
    stored.push_back(versions.Default);
    for (const std::int32_t number : versions.Order)
        stored.push_back(versions.GetVersion(number));
    return stored;
}

// A new page's versions as AddGroup writes them: a version without a name format of its own
// takes the database's default one.
CGroupVersions WithDefaultNameFormat(CGroupVersions versions, const QString& defaultFormat)
{
    // Works on the by-value copy, so the caller's versions keep their empty formats. A version
    // that has a format keeps it; if the database has no default either, an empty format stays
    // empty.
    auto fill = [&defaultFormat](CGroupVersion& version) {
        if (version.NameFormat.isEmpty())
            version.NameFormat = defaultFormat;
    };
    fill(versions.Default);
    for (auto& [number, version] : versions.Versions)
        fill(version);
    return versions;
}

// Image sequences count from 1 while list positions count from 0, so position 0 is stored as
// sequence 1. BindVersion differs here: its sequences start at 0.
void BindImage(sql::PreparedStmt& statement, int first, std::int32_t position, const CGroupImages::IMAGE& image)
{
    statement.BindValue(first, sql::Value::FromInt32(position + 1));
    statement.BindValue(first + 1, sql::Value::FromStringOrNull(image.ImageID));
    statement.BindValue(first + 2, sql::Value::FromStringOrNull(image.Description));
}

// Enters the page under each of its images that the index has loaded; the others are read
// with the page on their next question.
void IndexGroupImages(IdRelationIndex& imagePages, const CObjectID& group, const CGroupImages& images)
{
    for (const CGroupImages::IMAGE& image : images) {
        // An image that is not loaded must not be entered with this page alone. GetImageGroups
        // would then take the index as complete for it and leave out its other pages.
        if (imagePages.IsLoaded(image.ImageID))
            imagePages.Add(image.ImageID, group);
    }
}

// Deletes the page's list rows from the sequence on.
void DeleteFromSequence(SqlConnection& connection, const char* statement, const CObjectID& group,
                        std::int32_t sequence)
{
    // Used after a list has been written, to drop the rows a longer former list left behind. The
    // bound is inclusive: sequence 3 deletes rows 3, 4 and so on and keeps those below.
    const auto prepared = connection.Prepare(statement, 2);
    prepared->BindValue(0, sql::Value::FromStringOrNull(group));
    prepared->BindValue(1, sql::Value::FromInt32(sequence));
    prepared->Execute();
}

} // namespace

SqlGroupCache& CTheDocumentSQL::Groups()
{
    return Entities().Groups;
}

// Fills the id list with the pages of the open job only. While the list is not stale this returns
// without a query, so GetGroups can call it each time.
void CTheDocumentSQL::LoadGroupIds()
{
    SqlGroupCache& cache = Groups();
    if (!cache.Ids.IsStale())
        return;
    const auto statement = m_connection.Prepare("SELECT GroupPageID FROM GroupPages WHERE JobID=?", 1);
    statement->BindValue(0, sql::Value::FromInt32(m_jobId));
    const auto rows = statement->Execute();
    std::vector<CObjectID> ids;
    while (rows && rows->Next())
        ids.push_back(Column(*rows, 0).ToQString());
    cache.Ids.Assign(std::move(ids));
}

// Gives the page's cached record, reading it on the first question. The reference is to the cache
// entry itself, so the setters change the cache by assigning through it. An id without a row is
// cached too, with the fields of its page row left at their defaults.
CGroup& CTheDocumentSQL::LoadGroup(const CObjectID& group)
{
    SqlGroupCache& cache = Groups();
    if (const auto found = cache.Records.find(group); found != cache.Records.end())
        return found->second;

    CGroup record;
    // The left join gives one row per version and still gives one row for a page that has no
    // versions. A page with a main and two numbered versions comes back as three rows, each
    // repeating the page's own columns, which is why only the first row is read for them. The
    // ORDER BY makes AddVersion see the numbered versions in their stored order.
    const auto page = RunForId(m_connection,
        "SELECT GroupPageKey,g.Description,SubType,CopiesFrom,ExplicitCopies,ExtraCopies,Code,v.Description,"
        "ExcludeOnline,PageLayout,NameFormat FROM GroupPages g LEFT JOIN GroupPageVersions v USING (GroupPageID) "
        "WHERE GroupPageID=? ORDER BY Sequence",
        group);
    for (bool first = true; page && page->Next(); first = false) {
        if (first) {
            record.GroupPageKey = Column(*page, 0).ToQString();
            record.Description = Column(*page, 1).ToQString();
            record.SubType = Column(*page, 2).ToQString();
            // The unsigned cast lets one comparison catch values on both sides of the range. A
            // stored 3 is kept, 4 becomes 0, and -1 turns into 4294967295 and becomes 0 as well.
            const auto from = static_cast<std::uint32_t>(Column(*page, 3).ToInt());
            record.Copies.CopiesFrom = from > kHighestCopiesSource ? 0 : from;
            record.Copies.ExplicitCopies = static_cast<std::int16_t>(Column(*page, 4).ToInt());
            record.Copies.ExtraCopies = static_cast<std::int16_t>(Column(*page, 5).ToInt());
        }
        const sql::Value code = Column(*page, 6);
        CGroupVersion version;
        version.Code = code.ToQString();
        version.Description = Column(*page, 7).ToQString();
        version.ExcludeOnline = Column(*page, 8).ToInt() != 0;
        version.PageLayout = Column(*page, 9).ToQString();
        version.NameFormat = Column(*page, 10).ToQString();
        if (code.IsNull())
            record.Versions.Default = version;
        else
            record.Versions.AddVersion(version);
    }

    const auto images = RunForId(
        m_connection, "SELECT Sequence,ImageID,Description FROM GroupPageImages WHERE GroupPageID=? ORDER BY Sequence",
        group);
    // Images are appended in Sequence order, so the list position of each follows from its row and
    // not from the Sequence value itself, which is not read.
    while (images && images->Next())
        record.Images.Append(CGroupImages::IMAGE(Column(*images, 1).ToQString(), Column(*images, 2).ToQString()));

    record.GroupNames = LoadGroupNames(group);
    return cache.Records.emplace(group, std::move(record)).first->second;
}

std::vector<CObjectID> CTheDocumentSQL::GetGroups()
{
    LoadGroupIds();
    return Groups().Ids.Ids();
}

CObjectID CTheDocumentSQL::AddGroup(const CObjectID& folder, const GroupInfo& info, const CGroupVersions& versions,
                                    const CGroupCopies& copies, const CGroupImages& images)
{
    sql::Server& server = *m_connection.Server();
    // Stays empty when the setting has no row, and then versions without a name format are stored
    // without one.
    QString defaultFormat;
    if (const auto setting = server.Query("SELECT TextValue FROM Settings WHERE KeyName='DefaultGroupNameFormat'");
        setting && setting->Next())
        defaultFormat = Column(*setting, 0).ToQString();

    CGroup record;
    record.Description = info.first;
    record.SubType = info.second;
    record.Versions = WithDefaultNameFormat(versions, defaultFormat);
    record.Copies = copies;
    record.Images = images;

    // The page, its versions and its images are written under one transaction, and the caches are
    // touched only after the commit. If a statement throws, no cache has yet heard of the page.
    sql::Transaction transaction(server);
    // The ?:7 stands for seven parameters, which follow the column list from JobID on.
    // GroupPageKey comes first in that list and has no parameter, because RandomUserKey() supplies
    // it, so parameter 0 is the job id.
    const auto insert = m_connection.Prepare(
        "INSERT INTO GroupPages (GroupPageKey,JobID,FolderID,Description,CopiesFrom,ExplicitCopies,ExtraCopies,"
        "SubType) VALUES(RandomUserKey(),?:7)",
        7);
    insert->BindValue(0, sql::Value::FromInt32(m_jobId));
    insert->BindValue(1, sql::Value::FromStringOrNull(folder));
    insert->BindValue(2, sql::Value::FromStringOrNull(info.first));
    insert->BindValue(3, sql::Value::FromUInt32(copies.CopiesFrom));
    insert->BindValue(4, sql::Value::FromInt16(copies.ExplicitCopies));
    insert->BindValue(5, sql::Value::FromInt16(copies.ExtraCopies));
    insert->BindValue(6, sql::Value::FromStringOrNull(info.second));
    insert->Execute();
    // Taken straight after the page's insert, as the id is the connection's last generated one.
    // The inserts below lean on the same value through LAST_INSERT_ID(), so no statement that
    // generates another id may be put between them and the page's insert.
    const CObjectID group = m_connection.LastInsertId();
    // The key is the server's; reading it back lets the page answer its key without a flush.
    if (const auto key = RunForId(m_connection, "SELECT GroupPageKey FROM GroupPages WHERE GroupPageID=?", group);
        key && key->Next())
        record.GroupPageKey = Column(*key, 0).ToQString();

    // Built from the record, whose name formats are filled in, and not from the versions passed
    // in. The rows and the cached record therefore hold the same formats.
    const std::vector<CGroupVersion> stored = StoredVersions(record.Versions);
    for (std::size_t sequence = 0; sequence < stored.size(); ++sequence) {
        const auto version = m_connection.Prepare(
            "INSERT INTO GroupPageVersions (GroupPageID,Sequence,Code,Description,ExcludeOnline,PageLayout,NameFormat) "
            "VALUES (LAST_INSERT_ID(),?:6)",
            6);
        BindVersion(*version, 0, static_cast<std::int32_t>(sequence), stored[sequence]);
        version->Execute();
    }
    for (std::int32_t position = 0; position < images.GetCount(); ++position) {
        const auto image = m_connection.Prepare(
            "INSERT INTO GroupPageImages (GroupPageID,Sequence,ImageID,Description) VALUES (LAST_INSERT_ID(),?:3)", 3);
        BindImage(*image, 0, position, images.GetAt(position));
        image->Execute();
    }
    transaction.Commit();

    SqlGroupCache& cache = Groups();
    cache.Ids.Append(group);
    cache.Records[group] = record;
    // The event comes after the caches, so a handler that asks for the new page, its folder or its
    // images is answered from them.
    CacheGroupFolder(group, folder);
    IndexGroupImages(cache.ImagePages, group, images);
    AddGroupEvent added(group, folder);
    FireOnDocument(added);
    return group;
}

// Deletes the page's row first and then clears each cache that may name it. In PageFolders the
// page is the key, while in FolderPages and ImagePages it is what other ids lead to, hence the
// different calls for forgetting it.
void CTheDocumentSQL::RemoveGroup(const CObjectID& group)
{
    RunForId(m_connection, "DELETE FROM GroupPages WHERE GroupPageID=?", group);
    SqlGroupCache& cache = Groups();
    // A stale list needs no edit, since LoadGroupIds reads it afresh before its next use.
    if (!cache.Ids.IsStale())
        cache.Ids.Remove(group);
    cache.Records.erase(group);
    cache.PageFolders.Forget(group);
    cache.FolderPages.ForgetOwner(group);
    cache.ImagePages.ForgetId(group);
    RemoveGroupEvent removed(group);
    FireOnDocument(removed);
}

// Enters a link in both directions, each under its own condition. A page without a folder is
// entered with an empty folder, and a folder without a page with an empty page, so an answer of
// "none" is recorded as well. An empty id is not used as a key.
void CTheDocumentSQL::CacheGroupFolder(const CObjectID& group, const CObjectID& folder)
{
    SqlGroupCache& cache = Groups();
    if (!group.isEmpty())
        cache.PageFolders.Set(group, folder);
    if (!folder.isEmpty())
        cache.FolderPages.Set(folder, group);
}

// Asks IsLoaded and not whether the id is empty, because an empty folder is a valid cached answer
// for a page that is in none.
CObjectID CTheDocumentSQL::GetGroupFolder(const CObjectID& group)
{
    if (Groups().PageFolders.IsLoaded(group))
        return Groups().PageFolders.Get(group);
    const CObjectID folder = FirstId(RunForId(m_connection, "SELECT FolderID FROM GroupPages WHERE GroupPageID=?", group));
    CacheGroupFolder(group, folder);
    return folder;
}

CObjectID CTheDocumentSQL::GetFolderGroup(const CObjectID& folder)
{
    // The job's folders bring their first pages with them.
    if (!Groups().FolderPages.IsLoaded(folder))
        ReadAllFolders();
    // Asked a second time because ReadAllFolders may have entered the folder. Only a folder it did
    // not bring leads to a query of its own.
    if (Groups().FolderPages.IsLoaded(folder))
        return Groups().FolderPages.Get(folder);
    // The lowest page id counts as the folder's first page: with pages 12 and 15 in the folder the
    // answer is 12.
    const CObjectID group = FirstId(RunForId(
        m_connection, "SELECT GroupPageID FROM GroupPages WHERE FolderID=? ORDER BY GroupPageID LIMIT 1", folder));
    CacheGroupFolder(group, folder);
    return group;
}

// Makes the new key here, unlike AddGroup, where the server makes it. The cached record is changed
// only if there is one; a page not yet loaded gets the new key from the database with its first
// LoadGroup. No event is fired.
QString CTheDocumentSQL::RenewGroupKey(const CObjectID& group)
{
    const QString key = MakeRandomCode();
    const auto update = m_connection.Prepare("UPDATE GroupPages SET GroupPageKey=? WHERE GroupPageID=?", 2);
    update->BindValue(0, sql::Value::FromString(key));
    update->BindValue(1, sql::Value::FromStringOrNull(group));
    update->Execute();
    if (const auto cached = Groups().Records.find(group); cached != Groups().Records.end())
        cached->second.GroupPageKey = key;
    return key;
}

QString CTheDocumentSQL::GetGroupKey(const CObjectID& group)
{
    return LoadGroup(group).GroupPageKey;
}

// Searches the open job only and goes to the database each time, as the caches are not arranged by
// key. A key of another job's page gives the empty id.
CObjectID CTheDocumentSQL::FindGroupByKey(const QString& key)
{
    const auto statement = m_connection.Prepare("SELECT GroupPageID FROM GroupPages WHERE JobID=? AND GroupPageKey=?", 2);
    statement->BindValue(0, sql::Value::FromInt32(m_jobId));
    statement->BindValue(1, sql::Value::FromString(key));
    return FirstId(statement->Execute());
}

GroupInfo CTheDocumentSQL::GetGroupInfo(const CObjectID& group)
{
    const CGroup& record = LoadGroup(group);
    return {record.Description, record.SubType};
}

void CTheDocumentSQL::SetGroupDescription(const CObjectID& group, const GroupInfo& info)
{
    const auto update = m_connection.Prepare("UPDATE GroupPages SET Description=?,SubType=? WHERE GroupPageID=?", 3);
    update->BindValue(0, sql::Value::FromStringOrNull(info.first));
    update->BindValue(1, sql::Value::FromStringOrNull(info.second));
    update->BindValue(2, sql::Value::FromStringOrNull(group));
    update->Execute();
    // Loaded after the update, so a page not in the cache is read with its new values already. For
    // a cached page the two assignments are what bring the record up to date.
    CGroup& record = LoadGroup(group);
    record.Description = info.first;
    record.SubType = info.second;
    // The general change is announced before the change of name, and both after the cache holds
    // the new text.
    GroupChangedEvent changed(group);
    FireOnDocument(changed);
    GroupNameChangedEvent renamed(group);
    FireOnDocument(renamed);
}

CGroupImages CTheDocumentSQL::GetGroupImages(const CObjectID& group)
{
    return LoadGroup(group).Images;
}

// Replaces the whole image list: rows are overwritten by position, added where the list has grown
// and deleted where it has shrunk. The cached record and the image index follow after the commit.
void CTheDocumentSQL::SetGroupImages(const CObjectID& group, const CGroupImages& images)
{
    CGroup& record = LoadGroup(group);
    sql::Transaction transaction(*m_connection.Server());
    for (std::int32_t position = 0; position < images.GetCount(); ++position) {
        const auto upsert = m_connection.Prepare(
            "INSERT INTO GroupPageImages (GroupPageID,Sequence,ImageID,Description) VALUES (?:4) ON DUPLICATE KEY "
            "UPDATE ImageID=VALUES(ImageID),Description=VALUES(Description)",
            4);
        upsert->BindValue(0, sql::Value::FromStringOrNull(group));
        BindImage(*upsert, 1, position, images.GetAt(position));
        upsert->Execute();
    }
    // Image rows run from 1 to the count, so the first surplus one is the count plus 1. With two
    // images, rows 1 and 2 stay and those from 3 on go; with none, the deletion starts at 1 and
    // the page keeps no images.
    DeleteFromSequence(m_connection, "DELETE FROM GroupPageImages WHERE GroupPageID=? AND Sequence>=?", group,
                       images.GetCount() + 1);
    transaction.Commit();

    record.Images = images;
    IdRelationIndex& imagePages = Groups().ImagePages;
    // IndexGroupImages only adds, so the page is first taken out of the index. Without this, an
    // image dropped from the list would still lead to the page.
    imagePages.ForgetId(group);
    IndexGroupImages(imagePages, group, images);
    GroupChangedEvent changed(group);
    FireOnDocument(changed);
    GroupImagesChangedEvent imagesChanged(group, images);
    FireOnDocument(imagesChanged);
}

CGroupNames CTheDocumentSQL::GetGroupNames(const CObjectID& group)
{
    return LoadGroup(group).GroupNames;
}

CGroupCopies CTheDocumentSQL::GetGroupCopies(const CObjectID& group)
{
    return LoadGroup(group).Copies;
}

void CTheDocumentSQL::SetGroupCopies(const CObjectID& group, const CGroupCopies& copies)
{
    const auto update = m_connection.Prepare(
        "UPDATE GroupPages SET CopiesFrom=?,ExplicitCopies=?,ExtraCopies=? WHERE GroupPageID=?", 4);
    update->BindValue(0, sql::Value::FromUInt32(copies.CopiesFrom));
    update->BindValue(1, sql::Value::FromInt16(copies.ExplicitCopies));
    update->BindValue(2, sql::Value::FromInt16(copies.ExtraCopies));
    update->BindValue(3, sql::Value::FromStringOrNull(group));
    update->Execute();
    LoadGroup(group).Copies = copies;
    GroupChangedEvent changed(group);
    FireOnDocument(changed);
}

CGroupVersions CTheDocumentSQL::GetGroupVersions(const CObjectID& group)
{
    return LoadGroup(group).Versions;
}

// Replaces the page's versions in the same way as SetGroupImages does its images, with the list
// order deciding each row's sequence. Name formats are stored as given; the database's default is
// filled in only by AddGroup.
void CTheDocumentSQL::SetGroupVersions(const CObjectID& group, const CGroupVersions& versions)
{
    CGroup& record = LoadGroup(group);
    const std::vector<CGroupVersion> stored = StoredVersions(versions);
    sql::Transaction transaction(*m_connection.Server());
    for (std::size_t sequence = 0; sequence < stored.size(); ++sequence) {
        const auto upsert = m_connection.Prepare(
            "INSERT INTO GroupPageVersions (GroupPageID,Sequence,Code,Description,ExcludeOnline,PageLayout,NameFormat) "
            "VALUES (?:7) ON DUPLICATE KEY UPDATE Code=VALUES(Code),Description=VALUES(Description),"
            "ExcludeOnline=VALUES(ExcludeOnline),PageLayout=VALUES(PageLayout),NameFormat=VALUES(NameFormat)",
            7);
        upsert->BindValue(0, sql::Value::FromStringOrNull(group));
        BindVersion(*upsert, 1, static_cast<std::int32_t>(sequence), stored[sequence]);
        upsert->Execute();
    }
    // Version rows start at 0, so the count itself is the first surplus sequence. A main and two
    // numbered versions fill 0 to 2 and the deletion starts at 3; absent versions give a count of
    // 0, which deletes every version row of the page.
    DeleteFromSequence(m_connection, "DELETE FROM GroupPageVersions WHERE GroupPageID=? AND Sequence>=?", group,
                       static_cast<std::int32_t>(stored.size()));
    transaction.Commit();

    record.Versions = versions;
    GroupChangedEvent changed(group);
    FireOnDocument(changed);
    GroupVersionsChangedEvent versionsChanged(group, versions);
    FireOnDocument(versionsChanged);
}

std::vector<CObjectID> CTheDocumentSQL::GetImageGroups(const CObjectID& image)
{
    IdRelationIndex& imagePages = Groups().ImagePages;
    if (!imagePages.IsLoaded(image)) {
        const auto rows = RunForId(m_connection, "SELECT GroupPageID FROM GroupPageImages WHERE ImageID=?", image);
        // Only an image found in a page is entered, so an image in none is asked again.
        while (rows && rows->Next())
            imagePages.Add(image, Column(*rows, 0).ToQString());
    }
    const IdSet& pages = imagePages.Get(image);
    // Copied into a vector, so the caller's list does not change with later edits of the index.
    // The order is that of the set, not that of the pages in the job.
    return std::vector<CObjectID>(pages.begin(), pages.end());
}

std::vector<CObjectID> CTheDocumentSQL::GetGroupImageIds(const CObjectID& group)
{
    return LoadGroup(group).Images.GetImageIds();
}
