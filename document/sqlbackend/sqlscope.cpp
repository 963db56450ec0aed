#include "document/sqlbackend/sqlscope.h"

#include <string_view>
#include <utility>

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The expression of the given levels in a shorthand: "=S" the season's own rows, "!S" rows
// without a season, and so on; "&" and "|" the operators.
std::pair<std::string_view, std::string_view> LevelExpression(bool season, bool workspace, bool account)
{
    if (season && workspace && account)
        return {"(=S & =W & =A) | (!S & !W & !A) | (=S & =W & !A) | (=S & !W & =A) | (!S & =W & =A) | "
                "(=S & !W & !A) | (!S & =W & !A) | (!S & !W & =A)",
            ""};
    if (season && workspace)
        return {"((=S & =W) | (!S & !W) | (=S & !W) | (!S & =W))", " & !A"};
    if (season && account)
        return {"((=S & =A) | (!S & !A) | (=S & !A) | (!S & =A))", " & !W"};
    if (workspace && account)
        return {"((=W & =A) | (!W & !A) | (=W & !A) | (!W & =A))", " & !S"};
    if (season)
        return {"(=S | !S) & !W", " & !A"};
    if (workspace)
        return {"!S & (=W | !W)", " & !A"};
    if (account)
        return {"!S & (=A | !A)", " & !W"};
    return {"!S & !W & !A", ""};
}

} // namespace

std::string SqlScopeFilter(std::int32_t seasonId, std::int32_t workspaceId, std::int32_t accountId, std::int32_t jobId)
{
    const auto [expression, tail] = LevelExpression(seasonId != 0, workspaceId != 0, accountId != 0);
    std::string filter = "(";
    filter += expression;
    filter += tail;
    filter += ") & !J";
    if (jobId != 0)
        filter += " | =J";
    ReplaceAll(filter, "=S", "SeasonID=" + std::to_string(seasonId));
    ReplaceAll(filter, "=W", "WorkspaceID=" + std::to_string(workspaceId));
    ReplaceAll(filter, "=A", "AccountID=" + std::to_string(accountId));
    ReplaceAll(filter, "=J", "JobID=" + std::to_string(jobId));
    ReplaceAll(filter, "!S", "SeasonID IS NULL");
    ReplaceAll(filter, "!W", "WorkspaceID IS NULL");
    ReplaceAll(filter, "!A", "AccountID IS NULL");
    ReplaceAll(filter, "!J", "JobID IS NULL");
    ReplaceAll(filter, "&", "AND");
    ReplaceAll(filter, "|", "OR");
    return filter;
}

std::string SqlScopeCondition(bool seasonGiven, bool workspaceGiven, bool accountGiven, bool jobGiven)
{
    const auto level = [](const char* column, bool given) { return std::string(column) + (given ? "=?" : " IS NULL"); };
    std::string condition = level("SeasonID", seasonGiven);
    condition += " AND " + level("WorkspaceID", workspaceGiven);
    condition += " AND " + level("AccountID", accountGiven);
    if (jobGiven)
        condition += " AND JobID=?";
    return condition;
}
