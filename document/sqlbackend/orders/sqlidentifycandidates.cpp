// The SQL job's candidates for an order item's identification: the subjects, families or
// folders whose texts begin with the identification's, as the database compares them.

#include "document/sqlbackend/orders/sqlidentifyiterator.h"

#include "document/sqlbackend/sqlrecordcolumns.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The detail-field roles the searches compare with.
constexpr std::int32_t kFirstNameField = 2;
constexpr std::int32_t kLastNameField = 3;
constexpr std::int32_t kUniqueField = 6;

// A search's condition: an identification text compared with a field column of the kind
// (column, an index into CandidateSearch::roles) or with a fixed expression.
struct Condition {
    QString text;
    int column = -1;
    const char* fixed = nullptr;
};

// What one kind's search is made of. The statements' "%1", "%2", ... stand for the field
// columns of the roles, in this order; a role that the job has no field of becomes NULL.
struct CandidateSearch {
    std::string fieldsStatement;
    std::vector<std::int32_t> roles;
    const char* base;
    const char* orderBy;
    QStringList patterns;
    std::int32_t kind;
};

// The text fields of the set (the detail level's number) with one of the roles: those defined
// for no scope at all, and the job's own.
std::string FieldsStatement(const char* fieldSet, const char* roles)
{
    return std::string("SELECT Special,Name FROM Fields WHERE ((SeasonID IS NULL AND WorkspaceID IS NULL AND "
                       "AccountID IS NULL AND JobID IS NULL) OR JobID=?) AND FieldSet=")
           + fieldSet + " AND Type=0 AND Special IN (" + roles + ")";
}

const CandidateSearch& FamilySearch()
{
    static const CandidateSearch search{
        FieldsStatement("5", "6"),
        {kUniqueField},
        "SELECT Families.FamilyID,Families.Name,(SELECT GROUP_CONCAT(SubjectIdentity(SubjectID) SEPARATOR ' / ') FROM "
        "Subjects WHERE SubjectID IN (SELECT SubjectID FROM FamilyMembers AS Members WHERE "
        "Members.FamilyID=Families.FamilyID)),%1,FamilySets.Name FROM Families LEFT JOIN FamilyDetails AS details "
        "USING (FamilyID) LEFT JOIN FamilySets ON Families.FamilySetID=FamilySets.FamilySetID WHERE Families.JobID=?",
        " ORDER BY Families.Name,%1,FamilySets.Name,Families.FamilySetID",
        {QStringLiteral("%"), QStringLiteral("- %"), QStringLiteral("(%)"), QStringLiteral("[%]")},
        CObjectRef::kFamily};
    return search;
}

const CandidateSearch& FolderSearch()
{
    static const CandidateSearch search{
        FieldsStatement("2", "6"),
        {kUniqueField},
        "SELECT Folders.FolderID,Folders.Name,%1,Parent.Name FROM Folders LEFT JOIN FolderDetails AS details USING "
        "(FolderID) LEFT JOIN Folders AS Parent ON Parent.FolderID=Folders.ParentID WHERE Folders.JobID=?",
        " ORDER BY Folders.Name,%1,Parent.Name,Folders.FolderID",
        {QStringLiteral("%"), QStringLiteral("(%)"), QStringLiteral("[%]")},
        CObjectRef::kFolder};
    return search;
}

const CandidateSearch& SubjectSearch()
{
    static const CandidateSearch search{
        FieldsStatement("3", "6,3,2"),
        {kLastNameField, kFirstNameField, kUniqueField},
        "SELECT SubjectID,%1,%2,%3,Folders.Name FROM SubjectDetails AS details LEFT JOIN Subjects USING (SubjectID) "
        "LEFT JOIN Folders ON Subjects.FolderID=Folders.FolderID WHERE Subjects.JobID=?",
        " ORDER BY %1,%2,%3,Folders.Name,SubjectID",
        {QStringLiteral("%,"), QStringLiteral("%"), QStringLiteral("(%)"), QStringLiteral("[%]")},
        CObjectRef::kSubject};
    return search;
}

// The text with each "%" and digit n replaced by columns[n - 1], in one pass, so that a column
// name holding "%" stays as it is.
std::string WithColumns(const std::string& text, const std::vector<std::string>& columns)
{
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (text[at] == '%' && next >= '1' && next <= '9'
            && static_cast<std::size_t>(next - '1') < columns.size()) {
            filled += columns[static_cast<std::size_t>(next - '1')];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}

// Each text is a prefix: it is bound with "%" appended and reaches LIKE as it is, so "%" and
// "_" in it match as the wildcards they are. Field names enter the statement only quoted.
// Without any condition nothing is searched and the iterator is empty.
std::unique_ptr<COrderItemIdentifyIterator> SearchCandidates(SqlConnection& connection, std::int32_t jobId,
                                                             const CandidateSearch& search,
                                                             const std::vector<Condition>& conditions)
{
    const sql::Value job = sql::Value::FromInt32(jobId);
    // When several fields have one role, the last one read is the role's column.
    std::vector<std::string> columns(search.roles.size());
    for (const auto rows = connection.Run(search.fieldsStatement, {job}); rows->Next();) {
        const std::int32_t role = SqlColumn(*rows, 0).ToInt();
        for (std::size_t i = 0; i < search.roles.size(); ++i) {
            if (search.roles[i] == role)
                columns[i] = "details." + connection.Server()->QuoteIdentifier(SqlColumn(*rows, 1).ToString());
        }
    }
    std::string where;
    std::vector<sql::Value> values{job};
    for (const Condition& condition : conditions) {
        const std::string expression =
            condition.fixed ? std::string(condition.fixed) : columns.at(static_cast<std::size_t>(condition.column));
        if (condition.text.isEmpty() || expression.empty())
            continue;
        where += " AND " + expression + " LIKE ?";
        values.push_back(sql::Value::FromString(condition.text + u'%'));
    }
    if (values.size() == 1)
        return std::make_unique<CTheDocumentSQL::CMyOrderItemIdentifyIterator>();
    for (std::string& column : columns) {
        if (column.empty())
            column = "NULL";
    }
    const std::string statement = WithColumns(search.base, columns) + where + WithColumns(search.orderBy, columns);
    const auto prepared = connection.Prepare(statement, static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        prepared->BindValue(static_cast<int>(i), values[i]);
    return std::make_unique<CTheDocumentSQL::CMyOrderItemIdentifyIterator>(search.kind, prepared->Execute(),
                                                                           search.patterns);
}

} // namespace

std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentSQL::GetIdentifyCandidates(
    const COrderItemIdentifiyObject& identification)
{
    switch (identification.GetKind()) {
    case CObjectRef::kSubject:
        if (const auto* subject = dynamic_cast<const COrderItemIdentifiySubject*>(&identification))
            return GetSubjectCandidates(*subject);
        break;
    case CObjectRef::kFamily:
        if (const auto* family = dynamic_cast<const COrderItemIdentifiyFamily*>(&identification))
            return GetFamilyCandidates(*family);
        break;
    case CObjectRef::kFolder:
        if (const auto* folder = dynamic_cast<const COrderItemIdentifiyFolder*>(&identification))
            return GetFolderCandidates(*folder);
        break;
    default:
        break;
    }
    return std::make_unique<CMyOrderItemIdentifyIterator>();
}

// The members and the free text of a family take part in no search.
std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentSQL::GetFamilyCandidates(
    const COrderItemIdentifiyFamily& identification)
{
    return SearchCandidates(m_connection, m_jobId, FamilySearch(),
                            {{identification.Name(), -1, "Families.Name"},
                             {identification.ID(), 0, nullptr},
                             {identification.Folder(), -1, "FamilySets.Name"}});
}

std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentSQL::GetFolderCandidates(
    const COrderItemIdentifiyFolder& identification)
{
    return SearchCandidates(m_connection, m_jobId, FolderSearch(),
                            {{identification.Name(), -1, "Folders.Name"},
                             {identification.ID(), 0, nullptr},
                             {identification.Folder(), -1, "Parent.Name"}});
}

std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentSQL::GetSubjectCandidates(
    const COrderItemIdentifiySubject& identification)
{
    return SearchCandidates(m_connection, m_jobId, SubjectSearch(),
                            {{identification.Lastname(), 0, nullptr},
                             {identification.Firstname(), 1, nullptr},
                             {identification.ID(), 2, nullptr},
                             {identification.Folder(), -1, "Folders.Name"}});
}
