// The SQL back end's job lifecycle: making a job with the defaults of its scope, opening it by
// id or by its path's key, reopening, deleting, refreshing and marking it active.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/templates/designs.h"
#include "document/documentevents.h"
#include "document/jobselectionevents.h"
#include "document/sql/auxiliarystore.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqljobcreate.h"
#include "document/sqlbackend/sqljobpath.h"
#include "document/sqlbackend/sqlrefreshevents.h"
#include "document/sqlbackend/sqlscope.h"
#include "document/thedocument.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/files/imagepaths.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/errors/myexception.h"
#include "foundation/events/waitcursor.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <utility>

namespace {

// The bits of the open flags this back end reads.
constexpr std::int32_t kSkipColorCheck = 0x4;
constexpr std::int32_t kLoadTemplates = 0x8;
// With this bit OpenSqlJob does not call OpenJobAuxiliaryStore, so the user is not asked about a
// missing file either.
constexpr std::int32_t kLeaveAuxiliary = 0x10;

constexpr HRESULT kCannotCreateAuxiliary = static_cast<HRESULT>(0x8004020E);

// The ImageType values whose trims and head guides CopyJobDefaults copies into a new job.
constexpr std::int32_t kImageSets[] = {-2, -1};

// The tables whose rows a job's pre-orders belong to, with their key column.
constexpr std::pair<const char*, const char*> kPreOrderOwners[] = {
    {"Subjects", "SubjectID"},
    {"Families", "FamilyID"},
    {"Folders", "FolderID"},
};

// Without a document there is nobody to tell, and the event is dropped.
void Fire(CTheDocument* document, Event& event)
{
    if (document)
        document->Fire(event);
}

// A scope id as a column value: NULL for none.
void BindScopeId(sql::PreparedStmt& statement, int index, std::int32_t id)
{
    statement.BindValue(index, sql::Value::FromUInt32(static_cast<std::uint32_t>(id)), id != 0);
}

QString QuestionText(const char* what, const QString& fileName)
{
    return QLatin1String(what) + fileName + QStringLiteral("\n\nDo you want to continue without it?");
}

} // namespace

// An empty path counts as success without making a job, and a busy back end gives false. Failures
// while the job is being made are thrown to the caller after the partial state is undone. A job
// that was open is closed before that, so it is not open again after a failure.
bool CTheDocumentSQL::NewJob(
    const QString& path, std::int32_t /*flags*/, const NewJobParameters& parameters, bool loadTemplates)
{
    if (path.isEmpty())
        return true;
    const QString name = SplitSqlJobPath(path).first;
    if (IsBusy())
        return false;
    if (m_open)
        CloseJob();
    const SqlNewJobValues values = ReadSqlNewJobValues(parameters);

    // The row, its defaults and its store come into being together or not at all.
    sql::Server& server = *m_connection.Server();
    // Kept from before the new job's defaults are applied, so that AnnounceJobSelections can tell
    // whether the template folder has changed.
    const QString previousTemplateFolder = m_templateFolder;
    QString createdFile;
    sql::Transaction transaction(server);
    try {
        // This comes first because it sets m_jobId and the scope ids that the later steps read,
        // and because CopyJobDefaults takes the new id from LAST_INSERT_ID().
        InsertJobRow(name, values);
        CopyJobDefaults();
        QString filePath;
        if (!values.AuxiliaryName.isEmpty()) {
            filePath = MakeAuxiliaryFilePath(values.AuxiliaryFolder, values.AuxiliaryName,
                [this](const QString& folder) { return SubstituteJobTokens(folder).second; });
            // Making the store replaces the file; another job's bitmaps are never lost that way.
            if (QFileInfo::exists(filePath) && IsAuxiliaryOfOtherJob(values.AuxiliaryName))
                throw CMyException(kCannotCreateAuxiliary, QStringLiteral("Cannot create auxiliary file: ") + filePath
                        + QStringLiteral("\n\nThe file belongs to another job."));
            // Noted only after the ownership check, so the cleanup below cannot remove a file that
            // belongs to another job, yet before the store is made, so a half-made file is
            // removed.
            createdFile = filePath;
        }
        if (!CreateAuxiliaryStore(values.AuxiliaryName, filePath, values.SubSampleId))
            throw CMyException(kCannotCreateAuxiliary, QStringLiteral("Cannot create auxiliary file: ") + filePath);
        LoadJobTemplates(loadTemplates);
        // The defaults may name graphics in the job's graphics folders, loaded just now.
        ApplyJobDetailDefaults();
        // The commit is the last step that can send control to the handler below; until then the
        // new row and the copied defaults can still be rolled back.
        transaction.Commit();
    } catch (...) {
        // The transaction rolls back as the failure leaves the function.
        ResetJobState();
        // The rollback covers only the database. The folder lists, the source of the designs, the
        // job id and the file on disk have to be undone by hand.
        ClearFolderLists();
        GetDesigns()->ClearSource();
        m_jobId = 0;
        if (!createdFile.isEmpty()) {
            QFile::remove(createdFile);
            QFile::remove(createdFile + QStringLiteral("-journal"));
        }
        throw;
    }

    // From here on the job exists in the database, and the handler above no longer applies.
    ApplyDefaultColorSpaces(true);
    m_creator.Clear();
    m_saver.Clear();
    // Set before the events, so listeners that react to them find the job open.
    m_open = true;
    FileNewEvent created;
    Fire(Document(), created);
    AnnounceJobSelections(previousTemplateFolder);
    return true;
}

// Writes the Jobs row and then mirrors it in the members, so the job need not be read back. The
// positions bound here follow the column list of the statement, and the fixed values for IsPrePaid
// and IsPrimaryImageFirst must agree with m_prePaid and m_primaryImageFirst below.
void CTheDocumentSQL::InsertJobRow(const QString& name, const SqlNewJobValues& values)
{
    const auto insert = m_connection.Prepare("INSERT INTO Jobs (JobKey,JobGID,Name,SeasonID,WorkspaceID,AccountID,"
                                             "OfferID,Auxiliary,IsPrePaid,IsPrimaryImageFirst,IsActive) VALUES(?:11)",
        11);
    insert->BindValue(0, sql::Value::FromString(values.FileKey));
    insert->BindValue(1, sql::Value::FromString(values.GlobalId), !values.GlobalId.isEmpty());
    insert->BindValue(2, sql::Value::FromString(name));
    BindScopeId(*insert, 3, values.SeasonId);
    BindScopeId(*insert, 4, values.WorkspaceId);
    BindScopeId(*insert, 5, values.AccountId);
    BindScopeId(*insert, 6, values.OfferId);
    insert->BindValue(7, sql::Value::FromString(values.AuxiliaryName), !values.AuxiliaryName.isEmpty());
    insert->BindValue(8, sql::Value::FromInt16(1));
    insert->BindValue(9, sql::Value::FromInt16(0));
    insert->BindValue(10, sql::Value::FromInt16(values.Active ? 1 : 0));
    insert->Execute();

    // The members change only after the insert has succeeded.
    m_jobName = name;
    m_jobId = m_connection.LastInsertId().toInt();
    m_seasonId = values.SeasonId;
    m_workspaceId = values.WorkspaceId;
    m_accountId = values.AccountId;
    m_offerId = values.OfferId;
    m_prePaid = true;
    m_primaryImageFirst = false;
    m_monitorMismatched = false;
    // The offer held for an earlier job is dropped and marked stale, so it is not taken for the
    // offer of this one.
    m_offer = OfferRecord();
    m_offerStale = true;
}

// Copies the default rows that match the job's season and workspace into rows of the job's own.
// Later changes to the defaults therefore do not reach the copied rows. A scope without a matching
// default copies nothing, which is not an error.
void CTheDocumentSQL::CopyJobDefaults()
{
    sql::Server& server = *m_connection.Server();
    // The id is saved in a session variable because a later insert into a table with an
    // auto-increment column would change what LAST_INSERT_ID() returns.
    server.Query("SET @job_id:=LAST_INSERT_ID()");
    // The most specific default first: season and workspace, season, workspace, then none.
    const std::string scope = SqlScopeFilter(m_seasonId, m_workspaceId, 0, 0);
    // MySQL sorts NULL last in descending order. With season 5 and workspace 7, the order is
    // (5,7), (5,NULL), (NULL,7), (NULL,NULL), and LIMIT 1 takes the first of these that exists.
    const std::string mostSpecific = " ORDER BY SeasonID DESC,WorkspaceID DESC";
    const std::string trims = "INSERT INTO ImageTrims (JobID,ImageType,IsOn,X,Y) SELECT @job_id,ImageType,IsOn,X,Y "
                              "FROM ImageTrims WHERE "
        + scope + " AND ImageType=?" + mostSpecific + " LIMIT 1";
    const std::string guides = "INSERT INTO HeadGuides (JobID,ImageType,IsOn,X,Y,Top,Bottom,Center) SELECT "
                               "@job_id,ImageType,IsOn,X,Y,Top,Bottom,Center FROM HeadGuides WHERE "
        + scope + " AND ImageType=?" + mostSpecific + " LIMIT 1";
    // Each statement copies at most one row, so it runs once per image type: two types and two
    // tables make four inserts.
    for (const std::int32_t imageSet : kImageSets) {
        for (const std::string* statement : {&trims, &guides}) {
            const auto copy = m_connection.Prepare(*statement, 1);
            copy->BindValue(0, sql::Value::FromInt32(imageSet));
            copy->Execute();
        }
    }
    // Where two defaults share the unique key, the first one, the more specific, stays.
    m_connection
        .Prepare("INSERT IGNORE INTO AsTags (JobID,Type,Code,CodeMatching,CodeSorting,CodeFriendly) SELECT "
                 "@job_id,Type,Code,CodeMatching,CodeSorting,CodeFriendly FROM AsTags WHERE "
                + scope + mostSpecific,
            0)
        ->Execute();
}

// The job's own row is left out by its id. NewJob needs this, since its row with the same
// auxiliary name is already inserted when it asks.
bool CTheDocumentSQL::IsAuxiliaryOfOtherJob(const QString& auxiliaryName)
{
    const auto statement = m_connection.Prepare("SELECT 1 FROM Jobs WHERE Auxiliary=? AND JobID<>? LIMIT 1", 2);
    statement->BindValue(0, sql::Value::FromString(auxiliaryName));
    statement->BindValue(1, sql::Value::FromInt32(m_jobId));
    return statement->Execute()->Next();
}

// Gives false when the back end is busy, when no row has the id, or when the user declines to go
// on without the auxiliary file; other failures are thrown. The current job is closed before the
// lookup, so an unknown id leaves no job open.
bool CTheDocumentSQL::OpenSqlJob(std::int32_t jobId, std::int32_t flags)
{
    if (IsBusy())
        return false;
    if (m_open)
        CloseJob();
    // The left join gives one row per setting with the job's columns repeated, and a job without
    // settings still gives one row, with a null KeyName. Three settings mean three rows.
    auto rows = m_connection.Server()->Query(
        "SELECT Name,SeasonID,WorkspaceID,AccountID,OfferID,Auxiliary,IsPrePaid,IsPrimaryImageFirst,KeyName,TextValue,"
        "IntegerValue,FloatValue,DateValue,BlobValue FROM Jobs LEFT JOIN JobSettings USING (JobID) WHERE JobID='"
        + std::to_string(jobId) + "'");
    if (!rows->Next())
        return false;
    ResetJobState();

    // The numbers follow the order of the select list: KeyName is 8, TextValue 9 and IntegerValue
    // 10. A column added in the middle of the list shifts them.
    enum Column { kName, kSeason, kWorkspace, kAccount, kOffer, kAuxiliary, kPrePaid, kPrimaryFirst, kKeyName };
    constexpr int kIntegerValue = 10;
    const auto column = [&rows](int index) {
        sql::Value value;
        rows->GetColumn(index, &value);
        return value;
    };
    m_jobName = column(kName).ToQString();
    m_jobId = jobId;
    m_seasonId = column(kSeason).ToInt();
    m_workspaceId = column(kWorkspace).ToInt();
    m_accountId = column(kAccount).ToInt();
    m_offerId = column(kOffer).ToInt();
    const QString auxiliaryName = column(kAuxiliary).ToQString();
    m_prePaid = column(kPrePaid).ToInt() != 0;
    m_primaryImageFirst = column(kPrimaryFirst).ToInt() != 0;
    m_monitorMismatched = false;
    // The first row has already been fetched by the check above, so it is examined before moving
    // on; a plain while loop would miss its setting.
    do {
        const sql::Value key = column(kKeyName);
        if (!key.IsNull() && key.ToQString() == QLatin1String("MonitorMismatched"))
            m_monitorMismatched = column(kIntegerValue).ToInt() != 0;
    } while (rows->Next());
    // The result is released before the steps below run statements of their own.
    rows.reset();

    try {
        if (!(flags & kLeaveAuxiliary) && !OpenJobAuxiliaryStore(auxiliaryName))
            return false;
        const CWaitCursor waiting;
        const QString previousTemplateFolder = m_templateFolder;
        LoadJobTemplates((flags & kLoadTemplates) != 0);
        if (!(flags & kSkipColorCheck))
            ApplyDefaultColorSpaces(false);
        // Set before the events for the listeners' sake, and it also tells the handler below how
        // far the opening got.
        m_open = true;
        FileOpenEvent opened;
        Fire(Document(), opened);
        AnnounceJobSelections(previousTemplateFolder);
    } catch (...) {
        // A failure while loading clears the partial state. An exception thrown once the job is
        // open, by an event for example, leaves the job open and its data in place.
        if (!m_open) {
            ResetJobState();
            ClearFolderLists();
            GetDesigns()->ClearSource();
        }
        throw;
    }
    return true;
}

// A file that is missing or cannot be opened does not by itself stop the job from opening: the
// user may go on without it. False means the user declined.
bool CTheDocumentSQL::OpenJobAuxiliaryStore(const QString& auxiliaryName)
{
    if (auxiliaryName.isEmpty()) {
        AttachAuxiliaryStore(QString(), QString());
        return true;
    }
    const QString fileName = auxiliaryName + AuxiliaryFileExtension();
    const QString filePath = FindAuxiliaryFile(fileName);
    QString question;
    if (filePath.isEmpty())
        question = QuestionText("Cannot find auxiliary file: ", fileName);
    else if (!AttachAuxiliaryStore(auxiliaryName, filePath))
        question = QuestionText("Cannot open auxiliary file: ", fileName);
    // An empty question means the store was attached, and then no message is shown.
    if (!question.isEmpty()
        && ShowMessage(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Kept even when the user goes on without the file, so the name reflects what the job's row
    // says and not whether a store is attached.
    m_auxiliaryName = auxiliaryName;
    return true;
}

// The folder lists are loaded either way, but the designs switch to the database source only when
// templates are wanted, after LoadFolderLists has set their paths.
void CTheDocumentSQL::LoadJobTemplates(bool loadTemplates)
{
    LoadFolderLists(loadTemplates);
    if (loadTemplates)
        GetDesigns()->SetDatabaseSource();
}

// The selected queue is announced each time, the template folder only when it differs from the one
// passed in.
void CTheDocumentSQL::AnnounceJobSelections(const QString& previousTemplateFolder)
{
    QueuesSelectedEvent queues(m_selectedQueue);
    Fire(Document(), queues);
    if (m_templateFolder != previousTemplateFolder) {
        TemplateFolderEvent folder(m_templateFolder);
        Fire(Document(), folder);
    }
}

bool CTheDocumentSQL::OpenJob(const QString& path, std::int32_t flags)
{
    // A path without a key (the form the path of a job without a key takes) names the job by
    // its name; an empty key never stands for the job whose key happens to be empty.
    const auto [name, key] = SplitSqlJobPath(path);
    return OpenSqlJob(key.isEmpty() ? FindJobIdByName(name) : FindJobByKey(key).second, flags);
}

bool CTheDocumentSQL::ReopenJob(std::int32_t flags)
{
    if (!m_open)
        return false;
    // Copied first, so the reopening does not depend on what closing leaves in m_jobId. If
    // CloseJob gives false, nothing is opened.
    const std::int32_t jobId = m_jobId;
    return CloseJob() && OpenSqlJob(jobId, flags);
}

// Reads the season, workspace and account from the members, so InsertJobRow or OpenSqlJob must
// have set them before.
void CTheDocumentSQL::LoadFolderLists(bool loadTemplates)
{
    SqlFolderListsJob job;
    job.SeasonId = m_seasonId;
    job.WorkspaceId = m_workspaceId;
    job.AccountId = m_accountId;
    job.SafeJobName = GetSafeJobName();
    job.SubstituteJobTokens = [this](const QString& path) { return SubstituteJobTokens(path); };
    m_folderLists = LoadSqlFolderLists(m_connection, job, loadTemplates);
    if (loadTemplates)
        SetImagePaths(ImagePathKind::Designs, kSqlJobPaths, m_folderLists.Templates);
}

// The counterpart of LoadFolderLists for a job that failed to open: it also takes back the design
// paths registered under kSqlJobPaths.
void CTheDocumentSQL::ClearFolderLists()
{
    m_folderLists = SqlFolderLists();
    SetImagePaths(ImagePathKind::Designs, kSqlJobPaths, QStringList());
}

bool CTheDocumentSQL::DeleteJob()
{
    if (!m_open)
        return false;
    // The name, path and id are copied while the job is still open, as they are needed after
    // CloseJob.
    const QString auxiliaryName = m_auxiliaryName;
    const QString auxiliaryPath = m_auxiliaryPath;
    const std::string id = std::to_string(m_jobId);
    CloseJob();

    // Orders and pre-orders hold on to the job; everything else goes with its Jobs row.
    sql::Server& server = *m_connection.Server();
    // The deletes and updates take effect together: a failure in one of them leaves the job's rows
    // in the database, though the job is closed by then.
    sql::Transaction transaction(server);
    server.Query("DELETE FROM Orders WHERE JobID=" + id);
    // For Subjects and job 12 this gives DELETE PreOrders FROM PreOrders JOIN Subjects ON
    // PreOrders.SubjectID=Subjects.SubjectID WHERE Subjects.JobID=12. The join needs the owner
    // rows, so it runs before the Jobs row and its dependents go.
    for (const auto& [table, key] : kPreOrderOwners)
        server.Query(std::string("DELETE PreOrders FROM PreOrders JOIN ") + table + " ON PreOrders." + key + "="
            + table + "." + key + " WHERE " + table + ".JobID=" + id);
    server.Query("UPDATE Jobs SET OfferID=NULL WHERE JobID=" + id);
    // A folder's parent link would be cleared while the cascade removes the parent, an update
    // of a row whose job is going that the server refuses: the tree is undone first.
    server.Query("UPDATE Folders SET ParentID=NULL WHERE JobID=" + id);
    server.Query("DELETE FROM Jobs WHERE JobID=" + id);
    transaction.Commit();
    // Only now is the file no longer wanted, and only when no other job names it; when that
    // cannot be told, the file stays.
    if (!auxiliaryPath.isEmpty()) {
        // The job is already gone from the database here, so a failed check is logged and the
        // deletion still reports success.
        try {
            if (!IsAuxiliaryOfOtherJob(auxiliaryName))
                QFile::remove(auxiliaryPath);
        } catch (...) {
            qCWarning(lcSqlBackend).noquote() << "The auxiliary file" << auxiliaryPath
                                              << "stays, as its other users could not be told:" << DescribeCurrentException();
        }
    }
    return true;
}

void CTheDocumentSQL::RefreshJob()
{
    if (!m_open)
        return;
    // Listeners can refuse by setting Refused; at this point nothing has been written or dropped.
    FileOkToRefreshEvent askOk;
    Fire(Document(), askOk);
    if (askOk.Refused)
        return;
    // The user's last image changes are written before the cached data goes.
    FlushAndLeaveIdleWork();
    FileRefreshBeginEvent begin;
    Fire(Document(), begin);
    // The reset lies between the begin event and the refreshed event, so listeners can prepare
    // before the cached data goes and read anew after it.
    ResetJobState();
    FileRefreshEvent refreshed;
    Fire(Document(), refreshed);
    FileRefreshEndEvent end;
    Fire(Document(), end);
}

// Writes straight to the row of m_jobId. No member is updated and no event is fired, so the caller
// has to tell others of the change.
void CTheDocumentSQL::SetJobActive(bool active)
{
    const auto update = m_connection.Server()->Prepare("UPDATE Jobs SET IsActive=? WHERE JobID=?", 2);
    update->BindValue(0, sql::Value::FromInt16(active ? 1 : 0));
    update->BindValue(1, sql::Value::FromInt32(m_jobId));
    update->Execute();
}
