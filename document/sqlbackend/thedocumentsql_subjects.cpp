// The SQL back end's subjects: their records, ids, keys, labels and detail values.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/itemrecord.h"
#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetailstore.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/subjects/subjectevents.h"
#include "document/subjects/subjectnamekey.h"
#include "document/thedocument.h"
#include "foundation/archive/base64.h"
#include "foundation/text/usernames.h"
#include "shell/controls/gridcellvalue.h"

#include <QUuid>

#include <array>
#include <string>

namespace {

// The record columns after the field columns, then the tables; the caller adds the condition.
constexpr const char* kRecordTail
    = "CreatedAt,CreatedBy,Subjects.SubjectGID,Subjects.SubjectKey,SubjectLabels.Label,Subjects.SubjectID,"
      "Subjects.FolderID FROM Subjects "
      "LEFT JOIN SubjectDetails USING (SubjectID) LEFT JOIN SubjectLabels ON (Subjects.SubjectID=SubjectLabels.SubjectID)";

// The record SELECT over the columns and the condition.
std::string RecordStatement(const sql::Server& server, const std::vector<const DetailFieldDef*>& columns,
                            const char* condition)
{
    std::string text = "SELECT ";
    for (const DetailFieldDef* field : columns)
        text += "SubjectDetails." + server.QuoteIdentifier(field->Name) + ",";
    return text + kRecordTail + condition;
}

// Fills the record from the current row of a record SELECT; returns the row's subject id.
CObjectID ReadRecordRow(sql::Result& row, const std::vector<const DetailFieldDef*>& columns, CItemRecord& record)
{
    const int fixed = static_cast<int>(columns.size());
    ReadDetailColumns(row, columns, record.Details);
    record.Created.Empty = false;
    record.Created.CreatedAt = SqlColumn(row, fixed).ToDateTime();
    record.Created.CreatedBy = SqlColumn(row, fixed + 1).ToQString();
    if (const sql::Value gid = SqlColumn(row, fixed + 2); !gid.IsNull())
        record.SubjectGID = gid.ToStdString();
    if (const sql::Value key = SqlColumn(row, fixed + 3); !key.IsNull())
        record.SubjectKey = key.ToQString();
    if (const sql::Value label = SqlColumn(row, fixed + 4); !label.IsNull())
        record.Label = label.ToQString();
    return SqlColumn(row, fixed + 5).ToQString();
}

// Blanks, tabs and line breaks alone are no value worth a row.
bool IsBlankValue(const oleauto::Variant& value)
{
    if (value.vt() == VT_EMPTY || value.vt() == VT_NULL)
        return true;
    if (value.vt() != VT_BSTR)
        return false;
    const BSTR text = value.get().bstrVal;
    if (!text)
        return true;
    for (const OLECHAR* c = text; *c; ++c)
        if (*c != u' ' && *c != u'\t' && *c != u'\r' && *c != u'\n')
            return false;
    return true;
}

std::string NewGlobalId()
{
    const QByteArray bytes = QUuid::createUuid().toRfc4122();
    std::array<std::uint8_t, 16> digest{};
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    return EncodeDigest(digest);
}

// The subject's own event, then ItemEvent.
template <class SubjectEvent>
void FireSubjectChange(CTheDocument* document, const CObjectID& subject)
{
    FireObjectChange<SubjectEvent, ItemEvent>(document, subject);
}

} // namespace

// --- Records and ids ---------------------------------------------------------------------

void CTheDocumentSQL::ReadAllSubjectRecords()
{
    SqlEntityCache& cache = Entities();
    const DetailFields& fields = GetFieldSetLoaded().ItemFields;
    const auto columns = DetailColumnFields(fields);
    const auto records = m_connection.Prepare(
        RecordStatement(*m_connection.Server(), columns, " WHERE Subjects.JobID=?"), 1);
    records->BindValue(0, sql::Value::FromInt32(m_jobId));
    decltype(cache.Subjects.Records) read;
    read.reserve(cache.Subjects.Records.size() + 1024);
    // The home folder comes with the row, after the subject's id.
    const int homeColumn = static_cast<int>(columns.size()) + 6;
    for (const auto rows = records->Execute(); rows->Next();) {
        CItemRecord record;
        record.SubjectID = ReadRecordRow(*rows, columns, record);
        if (!cache.Subjects.HomeFolders.IsLoaded(record.SubjectID)) {
            const sql::Value home = SqlColumn(*rows, homeColumn);
            cache.Subjects.HomeFolders.Set(record.SubjectID, home.IsNull() ? QString() : home.ToQString());
        }
        // One label per subject: a second label row is not read.
        const CObjectID id = record.SubjectID;
        read.try_emplace(id, std::move(record));
    }
    AddJobExtraValues(*m_connection.Run(JobExtrasStatement("SubjectExtras", "Subjects", "SubjectID"),
                                        {sql::Value::FromInt32(m_jobId)}),
                      fields, read);
    // Records written since were cached by their writers and stay as they are.
    read.merge(cache.Subjects.Records);
    cache.Subjects.Records = std::move(read);
    cache.Subjects.AllRecordsRead = true;
}

CItemRecord& CTheDocumentSQL::SubjectRecord(const CObjectID& subject)
{
    SqlEntityCache& cache = Entities();
    if (const auto found = cache.Subjects.Records.find(subject); found != cache.Subjects.Records.end())
        return found->second;
    if (!cache.Subjects.AllRecordsRead) {
        ReadAllSubjectRecords();
        if (const auto found = cache.Subjects.Records.find(subject); found != cache.Subjects.Records.end())
            return found->second;
    }
    // A subject of another job, or an id without a row.
    const DetailFields& fields = GetFieldSetLoaded().ItemFields;
    const auto columns = DetailColumnFields(fields);
    CItemRecord record;
    record.SubjectID = subject;
    const auto statement = m_connection.Prepare(
        RecordStatement(*m_connection.Server(), columns, " WHERE Subjects.SubjectID=?"), 1);
    statement->BindValue(0, SqlIdValue(subject));
    if (const auto row = statement->Execute(); row->Next())
        ReadRecordRow(*row, columns, record);
    const auto extras = m_connection.Prepare(
        "SELECT FieldID,TextValue,IntegerValue,FloatValue,DateValue,BlobValue FROM SubjectExtras WHERE SubjectID=?", 1);
    extras->BindValue(0, SqlIdValue(subject));
    AddExtraValues(*extras->Execute(), fields, record.Details);
    return cache.Subjects.Records.emplace(subject, std::move(record)).first->second;
}

const SortedIdList& CTheDocumentSQL::SubjectIds()
{
    SortedIdList& ids = Entities().Subjects.Ids;
    if (ids.IsStale()) {
        const auto query = m_connection.Prepare("SELECT SubjectID FROM Subjects WHERE JobID=?", 1);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        std::vector<CObjectID> read;
        for (const auto rows = query->Execute(); rows->Next();)
            read.emplace_back(SqlColumn(*rows, 0).ToQString());
        ids.Assign(std::move(read));
    }
    return ids;
}

bool CTheDocumentSQL::SubjectExists(const CObjectID& subject)
{
    SubjectIds();
    return Entities().Subjects.Ids.Contains(subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetSubjects()
{
    SubjectIds();
    return Entities().Subjects.Ids.Ids();
}

CItemRecord CTheDocumentSQL::GetSubjectRecord(const CObjectID& subject)
{
    return SubjectRecord(subject);
}

QString CTheDocumentSQL::GetSubjectKey(const CObjectID& subject)
{
    return SubjectRecord(subject).SubjectKey;
}

DetailValues CTheDocumentSQL::GetSubjectDetails(const CObjectID& subject)
{
    return SubjectRecord(subject).Details;
}

std::string CTheDocumentSQL::GetSubjectGID(const CObjectID& subject)
{
    return GetObjectGid(SubjectRecord(subject));
}

bool CTheDocumentSQL::GetSubjectFlag(const CObjectID& subject)
{
    return SubjectRecord(subject).Flag;
}

QString CTheDocumentSQL::GetSubjectLabel(const CObjectID& subject)
{
    return SubjectRecord(subject).Label;
}

// --- Adding and removing -----------------------------------------------------------------

CObjectID CTheDocumentSQL::AddSubject(const CItemRecord& record, const CObjectID& folder)
{
    CItemRecord stored = record;
    if (stored.Created.Empty)
        stored.Created = CreatedStamp{false, QDateTime::currentDateTimeUtc(), GetUserAtComputer()};
    std::string gid = GetObjectGid(stored);
    if (gid.empty())
        gid = NewGlobalId();
    const QString key = stored.SubjectKey.isEmpty() ? MakeRandomCode() : stored.SubjectKey;
    const DetailFields& fields = GetFieldSetLoaded().ItemFields;
    const DetailValuesByStorage split(fields, stored.Details, false);

    CObjectID id;
    {
        sql::Transaction transaction(*m_connection.Server());
        const auto insert = m_connection.Prepare(
            "INSERT INTO Subjects (SubjectGID,SubjectKey,JobID,FolderID,CreatedAt,CreatedBy) VALUES (?:6)", 6);
        insert->BindValue(0, sql::Value::FromStdString(gid));
        insert->BindValue(1, sql::Value::FromString(key));
        insert->BindValue(2, sql::Value::FromInt32(m_jobId));
        insert->BindValue(3, SqlIdValue(folder));
        insert->BindValue(4, stored.Created.CreatedAt.isValid() ? sql::Value::FromDateTime(stored.Created.CreatedAt)
                                                                : sql::Value());
        insert->BindValue(5, stored.Created.CreatedBy.isNull() ? sql::Value()
                                                               : sql::Value::FromString(stored.Created.CreatedBy));
        insert->Execute();
        id = m_connection.LastInsertId();
        const sql::Value owner = SqlIdValue(id);
        WriteDetailColumns(m_connection, kSubjectDetailTables, owner, split);
        for (int i = 0; i < split.GetExtraCount(); ++i)
            if (!IsBlankValue(split.GetExtraValue(i)))
                WriteDetailValue(m_connection, kSubjectDetailTables, owner, split.GetExtraField(i), split.GetExtraValue(i));
        if (!stored.Label.isEmpty()) {
            const auto label = m_connection.Prepare("INSERT INTO SubjectLabels (SubjectID,Label) VALUES (?,?)", 2);
            label->BindValue(0, owner);
            label->BindValue(1, sql::Value::FromString(stored.Label));
            label->Execute();
        }
        transaction.Commit();
    }
    const auto readKey = m_connection.Prepare("SELECT SubjectKey FROM Subjects WHERE SubjectID=?", 1);
    readKey->BindValue(0, SqlIdValue(id));
    stored.SubjectKey = readKey->Execute()->ScalarValue(false).ToQString();
    stored.SubjectID = id;
    stored.SubjectGID = gid;
    stored.Flag = false;

    SqlSubjectCache& subjects = Entities().Subjects;
    subjects.Ids.Append(id);
    subjects.Records.insert_or_assign(id, stored);
    subjects.HomeFolders.Set(id, folder);
    if (subjects.HomeSubjects.IsLoaded(folder))
        subjects.HomeSubjects.Add(folder, id);
    if (!folder.isEmpty() && subjects.FolderSubjects.IsLoaded(folder))
        subjects.FolderSubjects.Add(folder, id);
    subjects.Memberships.MarkLoaded(id);
    if (!stored.Label.isEmpty() && subjects.Labels.IsLoaded(stored.Label))
        subjects.Labels.Add(stored.Label, id);
    Entities().UniqueValues.Reset(kSubjectUniqueKind);

    FireSubjectChange<AddItemEvent>(Document(), id);
    if (!folder.isEmpty() && Document()) {
        FolderEvent folders;
        Document()->Fire(folders);
    }
    return id;
}

void CTheDocumentSQL::RemoveSubject(const CObjectID& subject)
{
    {
        sql::Transaction transaction(*m_connection.Server());
        for (const char* text : {"DELETE FROM OrderItems WHERE SubjectID=?", "DELETE FROM Subjects WHERE SubjectID=?"}) {
            const auto statement = m_connection.Prepare(text, 1);
            statement->BindValue(0, SqlIdValue(subject));
            statement->Execute();
        }
        transaction.Commit();
    }
    SqlSubjectCache& subjects = Entities().Subjects;
    subjects.Ids.Remove(subject);
    subjects.Records.erase(subject);
    subjects.NameKeys.erase(subject);
    subjects.HomeFolders.Forget(subject);
    subjects.HomeSubjects.ForgetId(subject);
    subjects.Memberships.ForgetKey(subject);
    subjects.FolderSubjects.ForgetId(subject);
    subjects.Relationships.ForgetSubject(subject);
    subjects.Labels.ForgetIds(subject);
    Entities().UniqueValues.Reset(kSubjectUniqueKind);
    Entities().Families.ForgetSubject(subject);
    FireSubjectChange<RemoveItemEvent>(Document(), subject);
    if (Document()) {
        FolderEvent folders;
        Document()->Fire(folders);
    }
}

// --- Keys, flag, labels -----------------------------------------------------------------------

CObjectID CTheDocumentSQL::FindSubjectByGID(const std::string& gid)
{
    const auto query = m_connection.Prepare("SELECT SubjectID FROM Subjects WHERE JobID=? AND SubjectGID=?", 2);
    query->BindValue(0, sql::Value::FromInt32(m_jobId));
    query->BindValue(1, sql::Value::FromStdString(gid));
    const sql::Value id = query->Execute()->ScalarValue(false);
    return id.IsNull() ? CObjectID() : CObjectID(id.ToQString());
}

CObjectID CTheDocumentSQL::FindSubjectByKey(const QString& key)
{
    const auto query = m_connection.Prepare("SELECT SubjectID FROM Subjects WHERE JobID=? AND SubjectKey=?", 2);
    query->BindValue(0, sql::Value::FromInt32(m_jobId));
    query->BindValue(1, sql::Value::FromString(key));
    const sql::Value id = query->Execute()->ScalarValue(false);
    return id.IsNull() ? CObjectID() : CObjectID(id.ToQString());
}

void CTheDocumentSQL::SetSubjectFlag(const CObjectID& subject, bool)
{
    FireSubjectChange<ChangeItemEvent>(Document(), subject);
}

QString CTheDocumentSQL::RenewSubjectKey(const CObjectID& subject)
{
    const QString key = MakeRandomCode();
    const auto update = m_connection.Prepare("UPDATE Subjects SET SubjectKey=? WHERE SubjectID=?", 2);
    update->BindValue(0, sql::Value::FromString(key));
    update->BindValue(1, SqlIdValue(subject));
    update->Execute();
    SqlSubjectCache& subjects = Entities().Subjects;
    if (const auto record = subjects.Records.find(subject); record != subjects.Records.end())
        record->second.SubjectKey = key;
    return key;
}

// The key is stored like a renewed one, so that keys given by a command or an import last.
void CTheDocumentSQL::SetSubjectKey(const CObjectID& subject, const QString& key)
{
    const auto update = m_connection.Prepare("UPDATE Subjects SET SubjectKey=? WHERE SubjectID=?", 2);
    update->BindValue(0, sql::Value::FromString(key));
    update->BindValue(1, SqlIdValue(subject));
    update->Execute();
    SubjectRecord(subject).SubjectKey = key;
    FireSubjectChange<ChangeItemEvent>(Document(), subject);
}

void CTheDocumentSQL::SetSubjectLabels(const CObjectID& subject, const QString& label)
{
    const auto remove = m_connection.Prepare("DELETE FROM SubjectLabels WHERE SubjectID=?", 1);
    remove->BindValue(0, SqlIdValue(subject));
    remove->Execute();
    if (!label.isEmpty()) {
        const auto insert = m_connection.Prepare("INSERT INTO SubjectLabels (SubjectID,Label) VALUES (?,?)", 2);
        insert->BindValue(0, SqlIdValue(subject));
        insert->BindValue(1, sql::Value::FromString(label));
        insert->Execute();
    }
    SubjectRecord(subject).Label = label;
    SqlSubjectCache& subjects = Entities().Subjects;
    subjects.Labels.ForgetIds(subject);
    if (!label.isEmpty() && subjects.Labels.IsLoaded(label))
        subjects.Labels.Add(label, subject);
    FireSubjectChange<ChangeItemEvent>(Document(), subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::FindSubjectsByLabel(const QString& label)
{
    return LabelledIds(Entities().Subjects.Labels,
                       "SELECT Labels.SubjectID FROM Subjects LEFT JOIN SubjectLabels AS Labels USING (SubjectID) "
                       "WHERE Subjects.JobID=? AND Labels.Label=?",
                       label);
}

// --- Detail values ------------------------------------------------------------------------

void CTheDocumentSQL::DropSubjectNameKeys(const CObjectID& subject)
{
    Entities().Subjects.NameKeys.erase(subject);
    Entities().UniqueValues.Reset(kSubjectUniqueKind);
}

void CTheDocumentSQL::SetSubjectDetails(const CObjectID& subject, const DetailValues& details)
{
    const DetailFields fields = GetFieldSetLoaded().ItemFields;
    const DetailValuesByStorage split(fields, details, true);
    const int changedExtras = WriteAllDetails(m_connection, kSubjectDetailTables, SqlIdValue(subject), split,
                                              SubjectRecord(subject).Details);
    SubjectRecord(subject).Details = details;
    DropSubjectNameKeys(subject);
    // What the extra fields would have announced one by one comes once everything stands.
    for (int i = 0; i < changedExtras; ++i)
        FireSubjectChange<ChangeItemEvent>(Document(), subject);
    FireSubjectChange<ChangeItemEvent>(Document(), subject);
}

void CTheDocumentSQL::SetSubjectDetailValue(const CObjectID& subject, const CObjectID& fieldId,
                                            const oleauto::Variant& value)
{
    const DetailFields& fields = GetFieldSetLoaded().ItemFields;
    if (!fields.ContainsId(fieldId) || SameValue(SubjectRecord(subject).Details.GetValue(fieldId), value))
        return;
    WriteDetailValue(m_connection, kSubjectDetailTables, SqlIdValue(subject), fields.GetById(fieldId), value);
    SubjectRecord(subject).Details.SetValue(fieldId, value);
    DropSubjectNameKeys(subject);
    FireSubjectChange<ChangeItemEvent>(Document(), subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::FindSubjectsByUniqueValue(const QString& value)
{
    UniqueValueIndex& index = Entities().UniqueValues;
    if (index.IsStale(kSubjectUniqueKind)) {
        const DetailFields& fields = GetFieldSetLoaded().ItemFields;
        const ObjectIds subjects = GetSubjects();
        UniqueValueIndex::Values& values = index.Fill(kSubjectUniqueKind);
        for (const CObjectID& subject : subjects)
            if (const QString unique = GetUniqueValue(fields, SubjectRecord(subject).Details); !unique.isEmpty())
                values.emplace(unique, subject);
    }
    return index.Find(kSubjectUniqueKind, value);
}

QString CTheDocumentSQL::GetSubjectNameKey(const CObjectID& subject)
{
    auto& keys = Entities().Subjects.NameKeys;
    if (const auto found = keys.find(subject); found != keys.end())
        return found->second;
    const QString key = MakeSubjectNameKey(GetFieldSetLoaded().ItemFields, SubjectRecord(subject).Details);
    return keys.emplace(subject, key).first->second;
}
