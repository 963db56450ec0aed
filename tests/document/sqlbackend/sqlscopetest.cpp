// The scope conditions of settings rows: their texts, and the rows they pick on the test
// server, checked against the rule they stand for.

#include "document/sql/casename.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/sqlscope.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// A scope and the exact text expected for it. An id of 0 means the level is not given, which the
// text turns into an IS NULL test rather than a comparison with 0.
struct FilterCase {
    const char* name;
    std::int32_t season;
    std::int32_t workspace;
    std::int32_t account;
    std::int32_t job;
    std::string filter;
};

class ScopeFilterText : public ::testing::TestWithParam<FilterCase> {};

// The texts are compared character for character, so a change of spacing or parentheses fails here
// even where the condition still picks the same rows.
TEST_P(ScopeFilterText, WritesTheIdsIntoTheCondition)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(SqlScopeFilter(c.season, c.workspace, c.account, c.job), c.filter);
}

// A given level accepts its id or NULL, so season 5 also picks rows without a season. The job's
// part comes last and outside the parentheses: AND binds tighter than OR, so a row of job 7
// matches whatever its other columns hold. Workspace 3 with account 4 spells out the four pairs
// 3/4, NULL/NULL, 3/NULL and NULL/4.
INSTANTIATE_TEST_SUITE_P(Cases, ScopeFilterText,
    ::testing::Values(
        FilterCase{"SeasonOnly", 5, 0, 0, 0,
            "((SeasonID=5 OR SeasonID IS NULL) AND WorkspaceID IS NULL AND AccountID IS NULL) AND JobID IS NULL"},
        FilterCase{"SeasonAndJob", 5, 0, 0, 7,
            "((SeasonID=5 OR SeasonID IS NULL) AND WorkspaceID IS NULL AND AccountID IS NULL) AND JobID IS NULL"
            " OR JobID=7"},
        FilterCase{"Nothing", 0, 0, 0, 0,
            "(SeasonID IS NULL AND WorkspaceID IS NULL AND AccountID IS NULL) AND JobID IS NULL"},
        FilterCase{"WorkspaceAndAccount", 0, 3, 4, 0,
            "(((WorkspaceID=3 AND AccountID=4) OR (WorkspaceID IS NULL AND AccountID IS NULL) OR (WorkspaceID=3 "
            "AND AccountID IS NULL) OR (WorkspaceID IS NULL AND AccountID=4)) AND SeasonID IS NULL) AND JobID IS "
            "NULL"}),
    [](const auto& info) { return std::string(info.param.name); });

// Flags stand here in place of ids, because the text holds only placeholders and the values have
// to be bound separately.
struct ConditionCase {
    const char* name;
    bool season;
    bool workspace;
    bool account;
    bool job;
    std::string condition;
};

class ScopeConditionText : public ::testing::TestWithParam<ConditionCase> {};

// Unlike the filter, this condition has no NULL alternative for a given level and needs NULL in
// the others, so it describes one exact scope. Placeholders follow the order season, workspace,
// account, job; with the workspace left out, the second one belongs to the account.
TEST_P(ScopeConditionText, HasAPlaceholderForEachGivenLevel)
{
    const ConditionCase& c = GetParam();
    EXPECT_EQ(SqlScopeCondition(c.season, c.workspace, c.account, c.job), c.condition);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeConditionText,
    ::testing::Values(ConditionCase{"Nothing", false, false, false, false,
                          "SeasonID IS NULL AND WorkspaceID IS NULL AND AccountID IS NULL"},
        ConditionCase{"SeasonAccountAndJob", true, false, true, true,
            "SeasonID=? AND WorkspaceID IS NULL AND AccountID=? AND JobID=?"}),
    [](const auto& info) { return std::string(info.param.name); });

using ScopeFilterRows = sqltest::JobDatabaseTest;

// Whether a row (season, workspace, account, job; none for NULL) applies to the scope, by the
// rule the filter stands for.
bool Applies(const std::optional<int> row[4], std::int32_t season, std::int32_t workspace, std::int32_t account,
    std::int32_t job)
{
    // A row of the given job applies before its other levels are looked at, as in the filter's
    // closing OR. An empty optional never equals a number, so rows without a job fall through.
    if (job != 0 && row[3] == job)
        return true;
    // What is left with a job set belongs to a job that was not asked for.
    if (row[3])
        return false;
    const std::int32_t scope[3] = {season, workspace, account};
    for (int level = 0; level < 3; ++level) {
        // A NULL level fits every scope, while a set level needs the scope to give the same id.
        // For season 5 alone, a row with only season 5 applies, but one that also has workspace 3
        // does not, since the scope's workspace is 0.
        if (row[level] && (scope[level] == 0 || *row[level] != scope[level]))
            return false;
    }
    return true;
}

// Rows of every combination of a season, workspace and account of 1, 2 or NULL, without a job
// and with job 1, picked by the filters of every scope.
TEST_F(ScopeFilterRows, PickTheRowsOfTheScope)
{
    // By column (season, workspace, account, job): none, then the ids of its rows.
    std::array<std::array<int, 3>, 4> ids{};
    // The order has to match the first three columns of ids, because the table's index is used for
    // both.
    const std::array<const char*, 3> tables = {"Seasons", "Workspaces", "Accounts"};
    for (std::size_t table = 0; table < tables.size(); ++table)
        for (int code = 1; code <= 2; ++code)
            ids[table][code] = Insert(std::string("INSERT INTO ") + tables[table] + " (Code) VALUES ('" + std::to_string(code) + "')");
    // Only one job is made, so ids[3][2] stays 0 and the loop over jobs below stops at 1.
    ids[3][1] = Insert("INSERT INTO Jobs (JobKey,Name) VALUES ('AAAAAAAA','Spring')");
    auto insert = Connection().Prepare("INSERT INTO Paths (PathID,Type,Path,SeasonID,WorkspaceID,AccountID,JobID) "
                                       "VALUES (?,0,'',?,?,?,?)",
        5);
    // The same rows kept in memory by PathID, so that the rule can be applied to them without the
    // server.
    std::map<int, std::array<std::optional<int>, 4>> rows;
    int id = 0;
    // Index 0 means NULL at each level, which gives 3 * 3 * 3 * 2 = 54 rows with PathID 1 to 54.
    for (int s = 0; s < 3; ++s)
        for (int w = 0; w < 3; ++w)
            for (int a = 0; a < 3; ++a)
                for (int j = 0; j < 2; ++j) {
                    const std::array<std::optional<int>, 4> row = {s ? std::optional<int>(ids[0][s]) : std::nullopt,
                        w ? std::optional<int>(ids[1][w]) : std::nullopt,
                        a ? std::optional<int>(ids[2][a]) : std::nullopt,
                        j ? std::optional<int>(ids[3][j]) : std::nullopt};
                    insert->BindValue(0, sql::Value::FromInt32(++id));
                    // Placeholder 0 is the PathID, hence column + 1. The 0 from value_or only
                    // fills the argument; the flag after it tells that the column has no value.
                    for (int column = 0; column < 4; ++column)
                        insert->BindValue(
                            column + 1, sql::Value::FromInt32(row[column].value_or(0)), row[column].has_value());
                    insert->Execute();
                    rows[id] = row;
                }

    // Each bit of given switches one level on: 5 gives a season and an account but no workspace or
    // job. The workspace uses its second id and the others their first, so rows with the other id
    // must stay out.
    for (int given = 0; given < 16; ++given) {
        const std::int32_t season = given & 1 ? ids[0][1] : 0;
        const std::int32_t workspace = given & 2 ? ids[1][2] : 0;
        const std::int32_t account = given & 4 ? ids[2][1] : 0;
        const std::int32_t job = given & 8 ? ids[3][1] : 0;
        std::set<int> expected;
        // With given 0 only the row that is NULL throughout is expected. With given 15 there are
        // 35: all 27 rows of the job, and 2 * 2 * 2 = 8 without a job whose levels are NULL or the
        // given id.
        for (const auto& [rowId, row] : rows) {
            if (Applies(row.data(), season, workspace, account, job))
                expected.insert(rowId);
        }
        std::set<int> picked;
        auto result = Run("SELECT PathID FROM Paths WHERE " + SqlScopeFilter(season, workspace, account, job));
        while (result->Next()) {
            sql::Value value;
            result->GetColumn(0, &value);
            picked.insert(value.ToInt());
        }
        // Both sides are sets, so the order in which the server returns the rows plays no part.
        EXPECT_EQ(picked, expected) << SqlScopeFilter(season, workspace, account, job);
    }
}

} // namespace
