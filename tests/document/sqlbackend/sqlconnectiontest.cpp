// The SQL back end's statement cache: numbered placeholders, reuse, eviction by age and
// preparing again after a reconnect, on the test server.

#include "document/sql/casename.h"
#include "document/sql/testdatabase.h"
#include "document/sqlbackend/sqlconnection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using sql::Value;

struct ExpandCase {
    const char* name;
    std::string statement;
    std::string expanded;
};

class NumberedPlaceholders : public ::testing::TestWithParam<ExpandCase> {};

// "?:n" turns into n placeholders parted by commas, and the digits go with it: "(?:2)" becomes
// "(?,?)". A count of 0, or no digits at all, leaves nothing in its place, and a plain "?" is
// untouched.
TEST_P(NumberedPlaceholders, BecomeThatManyPlaceholders)
{
    EXPECT_EQ(ExpandNumberedPlaceholders(GetParam().statement), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberedPlaceholders,
    ::testing::Values(ExpandCase{"Eleven", "VALUES(?:11)", "VALUES(?,?,?,?,?,?,?,?,?,?,?)"},
        ExpandCase{"One", "IN (?:1)", "IN (?)"}, ExpandCase{"Zero", "SELECT 1?:0 FROM t", "SELECT 1 FROM t"},
        ExpandCase{"NoDigits", "SELECT ?:, 2", "SELECT , 2"}, ExpandCase{"TwoPairs", "(?:2),(?:2)", "(?,?),(?,?)"},
        ExpandCase{"PlainPlaceholders", "WHERE a=? AND b=?", "WHERE a=? AND b=?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cache gets its time from the member now instead of a real clock.
class StatementCache : public sqltest::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server = std::make_shared<sql::MySql>();
        ASSERT_TRUE(Database().Connect(*server));
        // The lambda reads now at each call, so a test moves the clock by assigning to it.
        connection = std::make_unique<SqlConnection>(server, [this] { return now; });
    }

    std::shared_ptr<sql::MySql> server;
    std::unique_ptr<SqlConnection> connection;
    std::uint32_t now = 1000;
};

TEST_F(StatementCache, PreparesTheExpandedTextOnTheServer)
{
    CreateScratchTable("t", "c1 INT, c2 INT, c3 INT, c4 INT, c5 INT, c6 INT, c7 INT, c8 INT, c9 INT, c10 INT, c11 INT");
    const auto insert = connection->Prepare("INSERT INTO t VALUES(?:11)", 11);
    for (int i = 0; i < 11; ++i)
        insert->BindValue(i, Value::FromInt32(i + 1));
    insert->Execute();
    // Column n holds n, so 1 + 11 = 12 shows that the first and the last placeholder both got
    // their values.
    EXPECT_EQ(Run("SELECT c1+c11 FROM t")->ScalarValue(true).ToInt(), 12);
    EXPECT_EQ(connection->Prepare("SELECT COUNT(*)?:0 FROM t", 0)->Execute()->ScalarValue(true).ToInt(), 1);
}

TEST_F(StatementCache, GivesTheSameStatementForTheSameText)
{
    const auto first = connection->Prepare("SELECT 1", 0);
    EXPECT_EQ(connection->Prepare("SELECT 1", 0), first);
    EXPECT_NE(connection->Prepare("SELECT  1", 0), first) << "texts are compared exactly";
}

// One run of the eviction test: when each statement was last used, the time at which one more is
// prepared, and the statement that has to go.
struct EvictionCase {
    const char* name;
    // The tick at which each of the 64 texts "SELECT <n>" is prepared, by n; those not named
    // get 1000 + n.
    std::map<int, std::uint32_t> ticks;
    std::uint32_t now;
    int evicted;
};

class StatementCacheEviction : public StatementCache, public ::testing::WithParamInterface<EvictionCase> {};

TEST_P(StatementCacheEviction, DropsTheStatementUsedLongestAgo)
{
    const EvictionCase& c = GetParam();
    // Weak pointers leave the cache as the only owner, so a statement expires exactly when the
    // cache drops it. Shared pointers would keep evicted statements alive and hide the eviction.
    std::map<int, std::weak_ptr<sql::PreparedStmt>> cached;
    for (int n = 1; n <= 64; ++n) {
        const auto tick = c.ticks.find(n);
        now = tick == c.ticks.end() ? 1000u + static_cast<std::uint32_t>(n) : tick->second;
        cached[n] = connection->Prepare("SELECT " + std::to_string(n), 0);
    }
    // Using a text again makes it young.
    now = 5000;
    // In the first case this lifts "SELECT 3" from tick 1, the oldest, to 5000. That leaves
    // "SELECT 40" with tick 2 as the one to drop; without the renewed use, 3 would go.
    connection->Prepare("SELECT 3", 0);

    now = c.now;
    // The cache is full with 64 texts, so the 65th pushes one out. The loop below checks every
    // earlier statement, which also shows that no more than one went.
    const auto newest = connection->Prepare("SELECT 65", 0);
    for (const auto& [n, statement] : cached)
        EXPECT_EQ(statement.expired(), n == c.evicted) << "SELECT " << n;
}

INSTANTIATE_TEST_SUITE_P(Cases, StatementCacheEviction,
    ::testing::Values(EvictionCase{"LeastRecentlyUsed", {{3, 1}, {40, 2}}, 6000, 40},
        // "SELECT 10" comes before "SELECT 7" in text order.
        EvictionCase{"FirstInTextOrderAmongEqualTicks", {{7, 5}, {10, 5}, {12, 5}}, 6000, 10},
        // After the tick count wrapped around, no statement is older than now.
        EvictionCase{"FirstInTextOrderAfterTheTicksWrapped", {}, 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementCache, PreparesAgainAfterAReconnectAndDropsEveryStaleStatement)
{
    // Holding the old statement keeps its address in use, so a new statement cannot land there and
    // compare equal by chance. The other one is held weakly, to see whether the cache lets go of
    // it.
    const auto select = connection->Prepare("SELECT 1", 0);
    const std::weak_ptr<sql::PreparedStmt> other = connection->Prepare("SELECT 2", 0);
    ASSERT_FALSE(other.expired());

    server->Close();
    ASSERT_TRUE(Database().Connect(*server));
    // Asking for one text after the reconnect is enough to clear all statements of the old
    // connection, including "SELECT 2", which is not asked for again.
    const auto again = connection->Prepare("SELECT 1", 0);
    EXPECT_NE(again, select);
    EXPECT_TRUE(server->OwnsStatement(again.get()));
    EXPECT_EQ(again->Execute()->ScalarValue(true).ToInt(), 1);
    EXPECT_TRUE(other.expired()) << "the other stale statement left the cache too";
}

TEST_F(StatementCache, AFailedPrepareCachesNothing)
{
    EXPECT_THROW(connection->Prepare("SELEC 1", 0), sql::MySql::Error);
    // The second call has to throw as well: had the failed text left an entry behind, it would be
    // answered from the cache.
    EXPECT_THROW(connection->Prepare("SELEC 1", 0), sql::MySql::Error);
}

TEST_F(StatementCache, TellsTheLastInsertedId)
{
    EXPECT_EQ(connection->LastInsertId(), QString()) << "nothing inserted yet";
    Run("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, v INT)");
    // For an insert of several rows MySQL reports the id of the first one, so a single row is
    // inserted afterwards to have one clear last id. Both statements go straight to the server,
    // and the connection still tells the id because it shares that session.
    auto insert = server->Prepare("INSERT INTO t (v) VALUES (1),(2)", 0);
    insert->Execute();
    insert = server->Prepare("INSERT INTO t (v) VALUES (3)", 0);
    insert->Execute();
    EXPECT_EQ(connection->LastInsertId(), Run("SELECT id FROM t WHERE v=3")->ScalarValue(true).ToQString());
}

} // namespace
