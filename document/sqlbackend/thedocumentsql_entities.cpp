// The SQL back end's entity operations: the detail field set, the job's values, image names,
// the subject search and the job's graphics, each read from the job database on first use and
// kept for the open job.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/details/detailnames.h"
#include "document/entityevents.h"
#include "document/lookupsubjectquery.h"
#include "document/sqlbackend/sqldetaillevel.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "document/sqlbackend/sqlscope.h"
#include "document/thedocument.h"
#include "foundation/files/pathtext.h"

#include <QFileInfo>

#include <string>
#include <vector>

namespace {

// The subject search: the statement's sub-queries, the rows read one at a time.
class SqlLookupSubjectQuery final : public LookupSubjectQuery {
public:
    // Takes over the result. A null result is allowed and stands for a search without rows;
    // FindSubjects passes one when it runs no statement.
    SqlLookupSubjectQuery(bool unique, bool lastName, bool firstName, std::unique_ptr<sql::Result> result)
        : m_unique(unique), m_lastName(lastName), m_firstName(firstName), m_result(std::move(result))
    {
    }

    // The flags tell which of UniqueValue, LastName and FirstName come from a real column. A
    // missing search field is selected as NULL, so an empty text in a row does not say whether the
    // field exists.
    bool HasUniqueField() const override { return m_unique; }
    bool HasLastNameField() const override { return m_lastName; }
    bool HasFirstNameField() const override { return m_firstName; }

    // Each call takes one row off the result. Past the last row, or without a result, the caller
    // gets a row in its default state as the end mark.
    LookupSubjectRow Next() override
    {
        LookupSubjectRow row;
        if (!m_result || !m_result->Next())
            return row;
        // Positions 0 to 8 follow the select list that FindSubjects writes: rank, four columns of
        // Subjects, three search columns, folder name. Change both together.
        row.MatchKind = SqlColumn(*m_result, 0).ToInt();
        row.SubjectID = SqlColumn(*m_result, 1).ToQString();
        row.JobID = SqlColumn(*m_result, 2).ToQString();
        row.FolderID = SqlColumn(*m_result, 3).ToQString();
        row.SubjectKey = SqlColumn(*m_result, 4).ToQString();
        row.UniqueValue = SqlColumn(*m_result, 5).ToQString();
        row.LastName = SqlColumn(*m_result, 6).ToQString();
        row.FirstName = SqlColumn(*m_result, 7).ToQString();
        row.FolderName = SqlColumn(*m_result, 8).ToQString();
        return row;
    }

private:
    bool m_unique;
    bool m_lastName;
    bool m_firstName;
    std::unique_ptr<sql::Result> m_result;
};

// The column of a search field: the quoted name of a subject field kept as a column, NULL
// for none.
std::string SearchColumn(const sql::Server& server, const DetailFields& fields, const CObjectID& id, bool& present)
{
    // ContainsId is tested before GetById, so the lookup runs for a known id. A field of job or
    // shared scope counts as absent, and FindSubjects then leaves out the sub-queries on it.
    present = !id.isEmpty() && fields.ContainsId(id) && fields.GetById(id).Scope == DetailScopeCommon;
    // An identifier cannot be bound as a parameter, so the name goes into the text, quoted by the
    // server's own rules.
    return present ? "SubjectDetails." + server.QuoteIdentifier(fields.GetById(id).Name) : std::string("NULL");
}

} // namespace

// --- Cache --------------------------------------------------------------------------------

void CTheDocumentSQL::ClearEntityCaches()
{
    // Replaces the whole cache, so references taken from the old one end here. The new one carries
    // the job id that Entities() compares.
    m_entities = std::make_unique<SqlEntityCache>();
    m_entities->JobId = m_jobId;
}

// Cached data belongs to one job: once m_jobId differs from the id stamped on the cache, the next
// access starts an empty one. Do not keep the reference across a change of job.
SqlEntityCache& CTheDocumentSQL::Entities()
{
    if (!m_entities || m_entities->JobId != m_jobId)
        ClearEntityCaches();
    return *m_entities;
}

// --- Detail fields and the job's values ----------------------------------------------------

void CTheDocumentSQL::LoadDetailFields(DetailFields& fields, DetailTagCodes* codes, std::int32_t level,
    std::int32_t seasonId, std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId)
{
    fields.Clear();
    // The replacement by name in the loop depends on this order: the job's own rows have to come
    // after those without a JobID.
    const auto statement = m_connection.Prepare(
        "SELECT FieldID,JobID,Name,Type,Special,SeasonID,WorkspaceID,AccountID,Value FROM Fields WHERE ("
            + SqlScopeFilter(seasonId, workspaceId, accountId, jobId) + ") AND FieldSet=?"
            + " ORDER BY JobID,AccountID,SeasonID,WorkspaceID,Sequence",
        1);
    statement->BindValue(0, sql::Value::FromInt32(level));
    const auto rows = statement->Execute();
    while (rows->Next()) {
        DetailFieldDef field;
        field.Id = SqlColumn(*rows, 0).ToQString();
        field.Name = SqlColumn(*rows, 2).ToQString();
        // A later row replaces an earlier one of the same name: the job's own definition a
        // shared one, a shared one a common one.
        if (fields.ContainsName(field.Name))
            fields.RemoveById(fields.GetByName(field.Name).Id);
        // The scope follows from which owner columns are set, the job first. A row with JobID NULL
        // and AccountID 12 is shared; one with all four NULL is common.
        if (!SqlColumn(*rows, 1).IsNull())
            field.Scope = DetailScopeJob;
        else if (!SqlColumn(*rows, 5).IsNull() || !SqlColumn(*rows, 6).IsNull() || !SqlColumn(*rows, 7).IsNull())
            field.Scope = DetailScopeShared;
        else
            field.Scope = DetailScopeCommon;
        // A type outside 0 to 6 is read as text, so an unknown number in the table still gives a
        // usable field.
        const std::int32_t type = SqlColumn(*rows, 3).ToInt();
        field.Type = type >= 0 && type <= 6 ? static_cast<std::uint32_t>(type) : DetailFieldText;
        // Each special role goes to one field, the first that claims it. A replaced field was
        // removed above, so its successor of the same name can take over the role.
        const std::int32_t special = SqlColumn(*rows, 4).ToInt();
        field.Special = special >= 0 && special <= 11 && !fields.ContainsSpecial(static_cast<std::uint32_t>(special))
                            ? static_cast<std::uint32_t>(special)
                            : DetailSpecialNone;
        field.ValueText = SqlColumn(*rows, 8).ToQString();
        fields.Add(field);
    }
    // Callers that want the fields alone pass null and save the second query.
    if (!codes)
        return;
    const auto tags
        = m_connection.Prepare("SELECT Code,CodeMatching,CodeSorting,CodeFriendly FROM AsTags WHERE JobID=? AND Type=?", 2);
    tags->BindValue(0, sql::Value::FromInt32(jobId));
    tags->BindValue(1, sql::Value::FromInt32(level));
    const auto row = tags->Execute();
    if (!row->Next())
        return;
    // Copies one column into the given entries. NULL leaves them as they were, and so does a
    // missing row above; column 0 fills two entries at once.
    const auto set = [&row](int column, std::initializer_list<int> entries, DetailTagCodes& record) {
        const sql::Value value = SqlColumn(*row, column);
        if (value.IsNull())
            return;
        for (const int entry : entries)
            record.Entries[static_cast<std::size_t>(entry)] = TagCode{false, value.ToQString()};
    };
    set(0, {kTagCodeLoaded, kTagCodeName}, *codes);
    set(1, {kTagCodeMatching}, *codes);
    set(2, {kTagCodeSorting}, *codes);
    set(3, {kTagCodeFriendly}, *codes);
}

const DetailFieldSet& CTheDocumentSQL::GetDetailFieldSet()
{
    return GetFieldSetLoaded();
}

// Hands out a copy, so changes to it do not reach the cache.
DetailValues CTheDocumentSQL::GetJobDetails()
{
    return LoadJobDetails().JobValues;
}

// Reads values and tags together on first use and again whenever JobDetailsStale is set.
SqlEntityCache& CTheDocumentSQL::LoadJobDetails()
{
    const DetailFields& fields = GetFieldSetLoaded().JobFields;
    SqlEntityCache& cache = Entities();
    if (!cache.JobDetailsStale)
        return cache;
    // Both are collected in locals and stored at the end, so a read that breaks off leaves the
    // cache marked stale and its old contents whole.
    DetailValues values;
    std::set<QString> tags;
    const auto columns = DetailColumnFields(fields);
    // Without column fields the select list would be empty and the statement invalid, so
    // JobDetails is skipped.
    if (!columns.empty()) {
        std::string text = "SELECT ";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i)
                text += ',';
            text += m_connection.Server()->QuoteIdentifier(columns[i]->Name);
        }
        text += " FROM JobDetails WHERE JobID=?";
        const auto statement = m_connection.Prepare(text, 1);
        statement->BindValue(0, sql::Value::FromInt32(m_jobId));
        const auto row = statement->Execute();
        if (row->Next())
            ReadDetailColumns(*row, columns, values);
    }
    // The remaining values lie one per row under their FieldID and join the column values in the
    // same set.
    const auto extras = m_connection.Prepare(
        "SELECT FieldID,TextValue,IntegerValue,FloatValue,DateValue,BlobValue FROM JobExtras WHERE JobID=?", 1);
    extras->BindValue(0, sql::Value::FromInt32(m_jobId));
    AddExtraValues(*extras->Execute(), fields, values);
    const auto tagRows = m_connection.Prepare("SELECT Tag FROM JobTags WHERE JobID=?", 1);
    tagRows->BindValue(0, sql::Value::FromInt32(m_jobId));
    const auto tagResult = tagRows->Execute();
    while (tagResult->Next())
        tags.insert(SqlColumn(*tagResult, 0).ToQString());
    cache.JobValues = values;
    cache.JobTags = tags;
    cache.JobDetailsStale = false;
    return cache;
}

// --- Subject search ---------------------------------------------------------------------------

std::shared_ptr<LookupSubjectQuery> CTheDocumentSQL::FindSubjects(const QString& text)
{
    const DetailFields& fields = GetDetailFieldSet().ItemFields;
    const sql::Server& server = *m_connection.Server();
    bool unique = false;
    bool lastName = false;
    bool firstName = false;
    const std::string uniqueColumn = SearchColumn(server, fields, GetUniqueField(fields), unique);
    const std::string lastColumn = SearchColumn(server, fields, GetLastNameField(fields), lastName);
    const std::string firstColumn = SearchColumn(server, fields, GetFirstNameField(fields), firstName);
    // Fewer than two characters after trimming give a query without rows: " a " counts as one. The
    // flags are still filled in.
    const QString search = text.trimmed();
    // Without an open job there is nothing to search: every job's subjects are not the answer.
    if (search.size() < 2 || m_jobId == 0)
        return std::make_shared<SqlLookupSubjectQuery>(unique, lastName, firstName, nullptr);
    // Empty parts are dropped, so two words with several spaces between them still count as two.
    const QStringList words = search.split(u' ', Qt::SkipEmptyParts);

    std::vector<sql::Value> parameters;
    // Builds one sub-query and appends its patterns to the parameters. Markers are bound by
    // position, so the parts must be joined in the order of these calls. The select list is the
    // same for every rank, as UNION requires.
    const auto subQuery = [&](int rank, const std::string& condition, const std::string& order,
                              std::initializer_list<QString> patterns) {
        for (const QString& pattern : patterns)
            parameters.push_back(sql::Value::FromString(pattern));
        // The left joins keep subjects that have no detail row or no folder. The job id is an
        // integer written into the text and takes no parameter position.
        return "(SELECT " + std::to_string(rank)
               + ",Subjects.SubjectID,Subjects.JobID,Subjects.FolderID,Subjects.SubjectKey," + uniqueColumn + ","
               + lastColumn + "," + firstColumn
               + ",Folders.Name FROM Subjects LEFT JOIN SubjectDetails USING (SubjectID) LEFT JOIN Folders ON "
                 "(Subjects.FolderID=Folders.FolderID) WHERE "
               + "Subjects.JobID=" + std::to_string(m_jobId) + " AND " + condition + " ORDER BY " + order + ")";
    };
    const QString prefix = search + u'%';
    std::vector<std::string> parts;
    parts.push_back(subQuery(1, "Subjects.SubjectKey LIKE ?", "Subjects.SubjectKey", {prefix}));
    // "Ann Lee" is tried both ways round: rank 5 wants a last name starting with Ann and a first
    // name starting with Lee, rank 6 the reverse.
    if (words.size() == 2 && lastName && firstName) {
        const QString first = words.at(0) + u'%';
        const QString second = words.at(1) + u'%';
        parts.push_back(subQuery(5, lastColumn + " LIKE ? AND " + firstColumn + " LIKE ?",
                                 lastColumn + "," + firstColumn, {first, second}));
        parts.push_back(subQuery(6, firstColumn + " LIKE ? AND " + lastColumn + " LIKE ?",
                                 firstColumn + "," + lastColumn, {first, second}));
    }
    if (unique)
        parts.push_back(subQuery(2, uniqueColumn + " LIKE ?", uniqueColumn, {prefix}));
    if (lastName)
        parts.push_back(subQuery(3, lastColumn + " LIKE ?", lastColumn, {prefix}));
    if (firstName)
        parts.push_back(subQuery(4, firstColumn + " LIKE ?", firstColumn, {prefix}));
    parts.push_back(subQuery(7, "Folders.Name LIKE ?", "Folders.Name", {prefix}));

    // UNION drops equal rows, but the rank is part of the row, so a subject matched by two
    // sub-queries appears once for each. With all three fields and two words there are seven parts
    // and nine parameters.
    std::string statementText;
    for (const std::string& part : parts)
        statementText += (statementText.empty() ? "" : " UNION ") + part;
    const auto statement = m_connection.Prepare(statementText, static_cast<std::int32_t>(parameters.size()));
    for (std::size_t i = 0; i < parameters.size(); ++i)
        statement->BindValue(static_cast<int>(i), parameters[i]);
    return std::make_shared<SqlLookupSubjectQuery>(unique, lastName, firstName, statement->Execute());
}

// --- Graphics -------------------------------------------------------------------------------

QString CTheDocumentSQL::LocateGraphicFile(const QString& name)
{
    if (name.isEmpty())
        return QString();
    // The base class is asked first, and the graphics folders are searched when it finds nothing.
    const QString absolute = CTheDocumentImpl::LocateGraphicFile(name);
    if (!absolute.isEmpty())
        return absolute;
    // The bare file name is tried before the name as given: "logos/crest.png" gives "crest.png",
    // then "logos/crest.png".
    QStringList candidates{GetFileNameFromPath(name)};
    if (candidates.front() != name)
        candidates.append(name);
    // Folder order counts more than the form of the name: both candidates are tried in one folder
    // before the next.
    for (const QString& folder : m_folderLists.Graphics)
        for (const QString& candidate : candidates) {
            const QString path = JoinPath(folder, candidate);
            if (QFileInfo(path).isFile())
                return path;
        }
    return QString();
}
