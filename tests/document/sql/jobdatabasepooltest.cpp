// The pool of job databases: whatever a test did to its database, the next test finds it as the
// schema script leaves a new one.

#include "document/sql/casename.h"
#include "document/sql/jobdatabasepool.h"
#include "document/sql/sqlerror.h"
#include "document/sql/testdatabase.h"
#include "support/categorylog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ChangeCase {
    const char* name;
    // "@aux" stands for the auxiliary store's database.
    std::vector<std::string> statements;
};

class PooledJobDatabase : public sqltest::JobDatabaseTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    std::string Text(sql::MySql& connection, const std::string& statement)
    {
        return connection.Query(statement)->ScalarValue(true).ToQString().toStdString();
    }
};

TEST_P(PooledJobDatabase, IsAsTheScriptLeavesItAgainWhateverTheTestDid)
{
    const std::string columns = "SELECT COUNT(*) FROM information_schema.COLUMNS "
                                "WHERE TABLE_SCHEMA IN (DATABASE(), CONCAT(DATABASE(), '_aux'))";
    const std::string settings = "SELECT GROUP_CONCAT(KeyName, '=', IntegerValue ORDER BY KeyName) FROM Settings";
    const std::string columnsBefore = Text(Connection(), columns);
    const std::string settingsBefore = Text(Connection(), settings);
    const std::string auxiliary = Connection().QuoteIdentifier(Database().Name() + QStringLiteral("_aux"));
    for (std::string statement : GetParam().statements) {
        if (const auto at = statement.find("@aux"); at != std::string::npos)
            statement.replace(at, 4, auxiliary);
        Run(statement);
    }

    sqltest::RefreshPooledJobDatabase(Database().Server(), Database().Admin(), Database().Name());

    // A database loaded again is a new one, which the old connection no longer uses.
    sql::MySql connection;
    ASSERT_TRUE(Database().Connect(connection));
    EXPECT_EQ(Text(connection, columns), columnsBefore);
    EXPECT_EQ(Text(connection, settings), settingsBefore);
    EXPECT_EQ(Text(connection, "SELECT COUNT(*) FROM Seasons"), "0");
    EXPECT_EQ(Text(connection, "SELECT COUNT(*) FROM " + auxiliary + ".Masks"), "0");
    EXPECT_EQ(Text(connection, "SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA=DATABASE()"), "0");
    EXPECT_EQ(Text(connection, "SELECT LENGTH(RandomUserKey())"), "8");

    // The counter of ids starts again where a new table's does.
    connection.Query("CREATE TEMPORARY TABLE FirstId (id INT AUTO_INCREMENT PRIMARY KEY)");
    connection.Query("INSERT INTO FirstId () VALUES ()");
    connection.Query("INSERT INTO Seasons (Code) VALUES ('S')");
    EXPECT_EQ(Text(connection, "SELECT SeasonID FROM Seasons"), Text(connection, "SELECT id FROM FirstId"));
}

INSTANTIATE_TEST_SUITE_P(Changes, PooledJobDatabase,
    ::testing::Values(ChangeCase{"Nothing", {}},
        ChangeCase{"RowsInBothDatabases",
            {"INSERT INTO Seasons (Code) VALUES ('S')",
                "INSERT INTO @aux.Masks (MaskID,Filename,Image) VALUES (1,'mask.png','x')"}},
        ChangeCase{"ARowWrittenAndDeletedAgain",
            {"INSERT INTO Seasons (Code) VALUES ('S'),('T')", "DELETE FROM Seasons"}},
        ChangeCase{"TheSchemaLevelChanged", {"UPDATE Settings SET IntegerValue=1"}},
        ChangeCase{"TheSchemaLevelDeleted", {"DELETE FROM Settings"}},
        ChangeCase{"AColumnAdded", {"ALTER TABLE Seasons ADD COLUMN Extra INT NULL"}},
        // A pre-order's lines hang off it: they go first.
        ChangeCase{"ATableDropped", {"DROP TABLE PreOrderItems", "DROP TABLE PreOrders"}},
        ChangeCase{"AnAuxiliaryTableDropped", {"DROP TABLE @aux.Masks"}},
        ChangeCase{"TheFunctionDropped", {"DROP FUNCTION RandomUserKey"}},
        ChangeCase{"ATriggerAdded",
            {"CREATE TRIGGER Upper BEFORE INSERT ON Seasons FOR EACH ROW SET NEW.Code = UPPER(NEW.Code)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A set-up that loses deadlocks -----------------------------------------------------------

struct DeadlockCase {
    const char* name;
    // The error code each attempt of the step fails with, in turn; past the list it succeeds.
    std::vector<std::int32_t> failures;
    int attemptsRun;
    // The code that passes on; none when the set-up succeeds.
    std::optional<std::int32_t> passedOn;
};

class SetUpDeadlock : public ::testing::TestWithParam<DeadlockCase> {};

TEST_P(SetUpDeadlock, IsTriedAgainAFewTimesEachTimeLogged)
{
    constexpr int kAttempts = 3;
    const CategoryLog log("brevanto.sql");
    int attempts = 0;
    std::optional<std::int32_t> passedOn;
    try {
        sqltest::RetryDeadlocks(QStringLiteral("pool_7"), kAttempts, [&] {
            const std::size_t attempt = static_cast<std::size_t>(attempts++);
            if (attempt < GetParam().failures.size())
                throw sql::Error(GetParam().failures[attempt], "failure " + std::to_string(attempt + 1));
        });
    } catch (const sql::Error& error) {
        passedOn = error.Code();
    }
    EXPECT_EQ(attempts, GetParam().attemptsRun);
    EXPECT_EQ(passedOn, GetParam().passedOn);
    // Every deadlock tried again leaves a line that names the database.
    const int retried = GetParam().attemptsRun - 1;
    ASSERT_EQ(log.Kept().size(), retried);
    for (const QString& line : log.Kept())
        EXPECT_TRUE(line.contains(QStringLiteral("pool_7")) && line.contains(QStringLiteral("deadlock"))) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SetUpDeadlock,
    ::testing::Values(DeadlockCase{"SucceedsAtOnce", {}, 1, std::nullopt},
        DeadlockCase{"SucceedsAfterTwoDeadlocks", {1213, 1213}, 3, std::nullopt},
        DeadlockCase{"GivesUpAfterTheLastAttempt", {1213, 1213, 1213, 1213}, 3, 1213},
        DeadlockCase{"PassesAnotherFailureOnAtOnce", {1146}, 1, 1146},
        DeadlockCase{"PassesAFailureAfterADeadlockOn", {1213, 1062}, 2, 1062}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
