// The SQL back end's group pages of a subject: the pages that name it, those of its home
// folder and the folders above it, and those of the folders it is a member of.

#include "document/sqlbackend/thedocumentsql.h"

#include <optional>
#include <set>
#include <string>

namespace {

// The condition each part of the query carries for the sub-type filter.
std::string SubTypeCondition(const std::optional<QString>& subType)
{
    if (!subType)
        return std::string();
    return subType->isEmpty() ? " AND (g.SubType IS NULL OR g.SubType='')" : " AND g.SubType=?";
}

} // namespace

std::vector<CObjectID> CTheDocumentSQL::GetSubjectGroupsOfSubType(const CObjectID& subject, const QString& subType)
{
    return QuerySubjectGroups(subject, subType);
}

std::vector<CObjectID> CTheDocumentSQL::GetSubjectGroups(const CObjectID& subject)
{
    return QuerySubjectGroups(subject, std::nullopt);
}

std::vector<CObjectID> CTheDocumentSQL::QuerySubjectGroups(const CObjectID& subject,
                                                           const std::optional<QString>& subType)
{
    if (subject.isEmpty())
        return {};
    // The home folder and its ancestors, each once: a damaged tree must not loop.
    std::vector<CObjectID> chain;
    std::set<CObjectID> seen;
    for (CObjectID folder = GetSubjectHomeFolder(subject); !folder.isEmpty() && seen.insert(folder).second;
         folder = GetFolderParent(folder))
        chain.push_back(folder);

    // Each part yields its sort number, the page and its sub-type; the sort numbers are the
    // program's own, every value from the job is a parameter.
    const std::string filter = SubTypeCondition(subType);
    std::string statement = "SELECT Sort,GroupPageID,SubType FROM (SELECT 0 AS Sort,g.GroupPageID,g.SubType "
                            "FROM GroupPageRowNames n JOIN GroupPages g USING (GroupPageID) WHERE n.SubjectID=?"
        + filter;
    for (std::size_t level = 1; level <= chain.size(); ++level) {
        statement += " UNION ALL SELECT " + std::to_string(level)
            + ",g.GroupPageID,g.SubType FROM GroupPages g WHERE g.FolderID=?" + filter;
    }
    statement += " UNION ALL SELECT " + std::to_string(chain.size() + 1)
        + ",g.GroupPageID,g.SubType FROM SubjectFolders s JOIN GroupPages g ON g.FolderID=s.FolderID "
          "WHERE s.SubjectID=? AND s.Type>=0" + filter + ") AS parts ORDER BY IFNULL(SubType,''),Sort,GroupPageID";

    const bool bindsSubType = subType && !subType->isEmpty();
    const int perPart = bindsSubType ? 2 : 1;
    const auto query = m_connection.Prepare(statement, static_cast<int>(chain.size() + 2) * perPart);
    int index = 0;
    auto bindPart = [&](const CObjectID& id) {
        query->BindValue(index++, sql::Value::FromStringOrNull(id));
        if (bindsSubType)
            query->BindValue(index++, sql::Value::FromString(*subType));
    };
    bindPart(subject);
    for (const CObjectID& folder : chain)
        bindPart(folder);
    bindPart(subject);

    std::vector<CObjectID> groups;
    std::set<CObjectID> listed;
    const auto rows = query->Execute();
    while (rows && rows->Next()) {
        sql::Value value;
        rows->GetColumn(1, &value);
        const CObjectID group = value.ToQString();
        if (listed.insert(group).second)
            groups.push_back(group);
    }
    return groups;
}
