// Opening MySQL connections on the test server: the session set-up, the failures the user
// is told about, the reconnect after a dropped connection, and the program's shared
// connection.

#include "document/sql/casename.h"
#include "document/sql/mysqllibrary.h"
#include "document/sql/sqlmessagecapture.h"
#include "document/sql/testdatabase.h"
#include "document/sql/valueprinter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <thread>
#include <vector>

namespace {

using sql::Value;

// fromStdString decodes UTF-8, so names and passwords with characters outside ASCII reach Connect
// unchanged.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

using Connections = sqltest::DatabaseTest;

TEST_F(Connections, SetUpTheSessionForTheProgram)
{
    // The first five columns are in the order of the expected array below. DATABASE() comes last
    // and is checked on its own, because its value depends on the test database.
    auto row = Connection().Query("SELECT @@session.wait_timeout, @@session.sql_mode, @@character_set_client, "
                                  "@@character_set_connection, @@character_set_results, DATABASE()");
    ASSERT_TRUE(row->Next());
    const char* expected[] = {"2147483", "STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION", "utf8mb4", "utf8mb4", "utf8mb4"};
    for (int i = 0; i < 5; ++i) {
        Value value;
        row->GetColumn(i, &value);
        EXPECT_EQ(value.ToQString(), QString::fromUtf8(expected[i])) << "column " << i;
    }
    Value database;
    row->GetColumn(5, &database);
    // The server's view of the current database and the name kept by the connection object must
    // agree.
    EXPECT_EQ(database.ToQString(), Database().Name());
    EXPECT_EQ(Connection().DatabaseName(), Database().Name());
    EXPECT_TRUE(Connection().IsConnected());
}

// The value has four characters for a column of three. Without STRICT_TRANS_TABLES the server
// would store "abc" and only warn; with it, Execute throws.
TEST_F(Connections, StrictModeRefusesWhatWouldBeCut)
{
    CreateScratchTable("t", "v VARCHAR(3)");
    auto insert = Connection().Prepare("INSERT INTO t VALUES (?)", 1);
    insert->BindValue(0, Value::FromString(QStringLiteral("abcd")));
    EXPECT_THROW(insert->Execute(), sql::MySql::Error);
}

// One attempt to connect. A null messageStart marks the case that must succeed; otherwise both
// message ends must be set, since both are compared.
struct FailureCase {
    const char* name;
    bool unknownDatabase;
    bool wrongPassword;
    const char* messageStart;
    // Only the two ends are compared, because the server's text between them names things such as
    // the account and the host.
    const char* messageEnd;
};

class ConnectFailures : public sqltest::DatabaseTest, public ::testing::WithParamInterface<FailureCase> {};

// Creates an account for the test, tries to connect while messages are captured, then checks that
// the state of the connection fits the outcome.
TEST_P(ConnectFailures, TellTheUserAndLeaveTheConnectionClosed)
{
    const FailureCase& c = GetParam();
    const auto& server = Database().Server();
    // Taken from the end of the database name, which ties the account to this test's database.
    // With 9 + 16 = 25 characters at most it keeps within MySQL's limit of 32 for user names.
    const std::string user = "brevanto_" + Database().Name().right(16).toStdString();
    // Contains a character beyond the Basic Multilingual Plane, so the login works only if the
    // connection encodes the password as the CREATE USER statement did.
    const std::string password = "right 😀 pass";
    Database().Admin().Query("CREATE USER '" + user + "'@'%' IDENTIFIED BY '" + password + "'");
    Database().Admin().Query("GRANT ALL ON " + Database().Admin().QuoteIdentifier(Database().Name()) + ".* TO '" + user
                             + "'@'%'");

    // Declared outside the block below, so that it can still be examined once the capture has
    // ended.
    sql::MySql connection;
    {
        const sqltest::SqlMessageCapture capture;
        // Only an account that may see every database learns that one does not exist.
        const bool connected = c.unknownDatabase
            ? connection.Connect(Q(server.host), server.port, Q(server.user), Q(server.password),
                                 Database().Name() + QStringLiteral("_missing"))
            : connection.Connect(Q(server.host), server.port, Q(user),
                                 c.wrongPassword ? QStringLiteral("wrong") : Q(password), Database().Name());
        EXPECT_EQ(connected, !c.messageStart);
        if (c.messageStart) {
            // Must stop the test on failure, as front() below needs at least one message. A failed
            // attempt tells the user exactly once.
            ASSERT_EQ(capture.Texts().size(), 1u);
            const QString& message = capture.Texts().front();
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.messageStart))) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.messageEnd))) << message.toStdString();
        } else {
            EXPECT_TRUE(capture.Texts().empty());
        }
    }
    EXPECT_EQ(connection.IsConnected(), !c.messageStart);
    if (c.messageStart) {
        // After a failed Connect, a query throws instead of trying to open a session by itself.
        EXPECT_THROW(connection.Query("SELECT 1"), sql::MySql::Error);
    }
    // Accounts belong to the server and not to a database, so removing the test database would
    // leave this one behind.
    Database().Admin().Query("DROP USER '" + user + "'@'%'");
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, ConnectFailures,
    ::testing::Values(FailureCase{"RightPasswordWithUnicode", false, false, nullptr, nullptr},
                      FailureCase{"UnknownDatabase", true, false, "Database does not exist.", "Database does not exist."},
                      FailureCase{"WrongPassword", false, true, "Failed to connect to database: Error: Access denied",
                                  "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Connect reports a missing client library by returning false with one message, and the same
// object can connect once the library is back.
TEST_F(Connections, NoSessionWithoutTheClientLibrary)
{
    ShutdownSql();
    sql::MySql connection;
    {
        const sqltest::SqlMessageCapture capture;
        EXPECT_FALSE(Database().Connect(connection));
        EXPECT_EQ(capture.Texts(), std::vector<QString>{QStringLiteral("Unable to create a MySQL Session")});
    }
    // Needed for more than the next line: the library is shared by the whole process, and later
    // tests rely on it.
    EXPECT_TRUE(InitSqlLibrary());
    EXPECT_TRUE(Database().Connect(connection));
}

TEST_F(Connections, ReconnectAfterTheServerDroppedTheConnection)
{
    // Prepared before the connection drops, to see afterwards that the new session does not count
    // it as its own.
    auto statement = Connection().Prepare("SELECT 1", 0);
    ASSERT_TRUE(Connection().OwnsStatement(statement.get()));
    // The server gives each session its own id, so a different id later proves that a new session
    // was opened.
    const std::int64_t before = Connection().Query("SELECT CONNECTION_ID()")->ScalarValue(true).ToInt64();

    sql::MySql& admin = Database().Admin();
    admin.Query("KILL " + std::to_string(before));
    // KILL returns before the session is gone; wait for the server to let it go.
    auto stillThere = admin.Prepare("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=?", 1);
    // Bound once for the whole loop, because bindings stay in place from one execution to the
    // next.
    stillThere->BindValue(0, Value::FromInt64(before));
    // The loop has no body: each round asks the server again. The upper bound keeps a session that
    // never ends from hanging the test.
    for (int attempt = 0; attempt < 100000 && stillThere->Execute()->ScalarValue(true).ToInt() != 0; ++attempt) {
    }

    auto row = Connection().Query("SELECT CONNECTION_ID(), @@session.wait_timeout, @@session.sql_mode, DATABASE()");
    ASSERT_TRUE(row->Next());
    Value id;
    Value timeout;
    Value mode;
    Value database;
    row->GetColumn(0, &id);
    row->GetColumn(1, &timeout);
    row->GetColumn(2, &mode);
    row->GetColumn(3, &database);
    // The query above reconnected without a call to Connect. A fresh session starts with the
    // server's defaults, so the timeout, the mode and the database are right only if the set-up
    // was repeated.
    EXPECT_NE(id.ToInt64(), before);
    EXPECT_EQ(timeout.ToInt(), 2147483);
    EXPECT_EQ(mode.ToQString(), QStringLiteral("STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION"));
    EXPECT_EQ(database.ToQString(), Database().Name());

    // Prepared statements end with their session on the server, so the old one is disowned
    // although its object still exists.
    EXPECT_FALSE(Connection().OwnsStatement(statement.get()));
    auto again = Connection().Prepare("SELECT 1", 0);
    EXPECT_TRUE(Connection().OwnsStatement(again.get()));
    EXPECT_EQ(again->Execute()->ScalarValue(true).ToInt(), 1);
}

// Uses no fixture, since it has to start without an application object to see GetSqlServer return
// an empty pointer.
TEST(SharedConnection, BelongsToTheApplicationsThreadOnly)
{
    EXPECT_FALSE(GetSqlServer()) << "there is no application object yet";
    // QCoreApplication keeps references to argc and argv, so these variables must outlive it and
    // are declared first.
    int argc = 1;
    char name[] = "document_sql_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);

    const std::shared_ptr<sql::MySql> shared = GetSqlServer();
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->IsConnected());
    // Repeated calls on this thread give the same object, not a new connection each time.
    EXPECT_EQ(GetSqlServer(), shared);
    bool emptyElsewhere = false;
    // The join comes before the flag is read, so the two threads never touch it at the same time.
    std::thread([&] { emptyElsewhere = !GetSqlServer(); }).join();
    EXPECT_TRUE(emptyElsewhere);
}

TEST(SharedConnection, IsClosedAtShutdown)
{
    BREVANTO_REQUIRE_MYSQL_SERVER(server);
    const sqltest::TestDatabase database(server);
    ASSERT_TRUE(database.IsReady());
    int argc = 1;
    char name[] = "document_sql_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);

    const std::shared_ptr<sql::MySql> shared = GetSqlServer();
    ASSERT_TRUE(database.Connect(*shared));
    SetConnectedDatabaseName(database.Name());
    EXPECT_EQ(GetConnectedDatabaseName(), database.Name());
    // The local pointer keeps the object alive through the shutdown, which lets the next line see
    // that the session itself was closed.
    ShutdownSql();
    EXPECT_FALSE(shared->IsConnected());
    // Brings the client library back for the tests that follow in this process.
    EXPECT_TRUE(InitSqlLibrary());
}

} // namespace
