#pragma once

#include "document/sql/mysqlserver.h"
#include "support/mysqltestserver.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace sqltest {

// What a test's database holds when the test begins.
enum class Content {
    // Nothing: a database made for the test alone, with a name no other test uses, dropped
    // when the test ends with the auxiliary store's database that the schema makes beside it.
    Empty,
    // The job database schema as its script leaves a new database: one of the pool of such
    // databases (see jobdatabasepool.h), held for the test alone while it runs.
    JobSchema,
};

// A database on the test server that no other test uses while this one runs, so that tests
// can run in parallel.
class TestDatabase {
public:
    // Failures are reported to the running test and leave IsReady false.
    explicit TestDatabase(const testsupport::MySqlTestServer& server, Content content = Content::Empty);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool IsReady() const { return m_ready; }
    const QString& Name() const { return m_name; }
    const testsupport::MySqlTestServer& Server() const { return m_server; }

    // Opens the connection on this database.
    bool Connect(sql::MySql& connection) const;
    // A connection of the test's own, with no database selected.
    sql::MySql& Admin() { return m_admin; }

private:
    testsupport::MySqlTestServer m_server;
    QString m_name;
    sql::MySql m_admin;
    Content m_content;
    bool m_ready = false;
};

// Opens the connection on the database of the test server.
bool ConnectToDatabase(sql::MySql& connection, const testsupport::MySqlTestServer& server, const QString& database);

// The statements of a script as the command-line client reads them: lines beginning with
// "--" are comments, "DELIMITER x" changes the delimiter, and a statement ends where a line
// ends with the delimiter.
std::vector<std::string> SplitSqlScript(const std::string& script);
// Runs every statement of the script file; a failing statement throws its sql::Error.
void RunSqlScript(sql::Server& connection, const QString& path);
QString JobDatabaseSchemaPath();

// A test with an empty database on the test server and a connection to it; skipped when
// there is no test server.
class DatabaseTest : public ::testing::Test {
public:
    // What the server holds, read past the code under test (also from the tests' event sinks):
    // the first column of the result as text, empty when it is NULL or there is no row; and
    // that text as a number.
    std::string Scalar(const std::string& statement);
    int Count(const std::string& statement);

protected:
    void SetUp() override;
    void TearDown() override;
    // Sets up with a database of the given content.
    void SetUpDatabase(Content content);

    sql::MySql& Connection() { return *m_connection; }
    TestDatabase& Database() { return *m_database; }
    // Runs a statement that must succeed and returns its result.
    std::unique_ptr<sql::Result> Run(const std::string& statement);
    // Runs an INSERT that must succeed and returns the id the server gave its (first) row. No
    // test may take ids for granted: a cluster steps them by its number of nodes.
    std::int32_t Insert(const std::string& statement);
    // Makes a scratch table of the columns (and the table options). A cluster copies rows by
    // their primary keys and refuses a table without one, so the table gets a key of its own
    // after the columns: the invisible column ScratchKey, which neither "SELECT *" nor an
    // INSERT without a column list sees.
    void CreateScratchTable(const std::string& name, const std::string& columns, const std::string& options = "");
private:
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<sql::MySql> m_connection;
};

// The same with the job database schema loaded and none but its own rows.
class JobDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override;
};

} // namespace sqltest
