/*
 * Gives each test a MySQL database of its own, with helpers to fill and query it. A TestDatabase
 * first opens an administrative connection, then creates an empty database or takes one from the
 * pool, and its destructor drops the one or returns the other. The fixtures build on this: SetUp
 * chooses the content, SetUpDatabase makes the database and then a second connection to it, and
 * the query helpers use that second connection, so they work only once SetUp has succeeded.
 */
#include "document/sql/testdatabase.h"

#include "document/sql/jobdatabasepool.h"
#include "document/sql/mysqllibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <sstream>

namespace sqltest {

namespace {

// The process id keeps parallel test processes apart, and the random number keeps databases within
// one process apart. Process 4711 drawing 255 gives brevanto_test_4711_00000000000000ff.
QString UniqueDatabaseName()
{
    return QStringLiteral("brevanto_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank or empty text has no first character to keep, and substr would throw when given npos.
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

TestDatabase::TestDatabase(const testsupport::MySqlTestServer& server, Content content)
    : m_server(server)
    , m_content(content)
{
    InitSqlLibrary();
    if (!ConnectToDatabase(m_admin, server, QString())) {
        ADD_FAILURE() << "cannot connect to the test server";
        return;
    }
    try {
        if (content == Content::JobSchema) {
            m_name = TakePooledJobDatabase(server, m_admin);
        } else {
            m_name = UniqueDatabaseName();
            // Without IF NOT EXISTS a name clash fails here instead of letting two tests share a
            // database.
            m_admin.Query("CREATE DATABASE " + m_admin.QuoteIdentifier(m_name)
                          + " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
        }
        // Set last, so that the destructor touches only a database that was really created or
        // taken.
        m_ready = true;
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

TestDatabase::~TestDatabase()
{
    if (!m_ready)
        return;
    // An exception that left the destructor would end the whole test program, so a failed cleanup
    // is reported as a test failure instead.
    try {
        if (m_content == Content::JobSchema) {
            ReturnPooledJobDatabase(m_admin, m_name);
            return;
        }
        m_admin.Query("DROP DATABASE " + m_admin.QuoteIdentifier(m_name));
        // The schema script makes the auxiliary bitmap store's database beside it.
        m_admin.Query("DROP DATABASE IF EXISTS " + m_admin.QuoteIdentifier(m_name + QStringLiteral("_aux")));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

bool TestDatabase::Connect(sql::MySql& connection) const
{
    return ConnectToDatabase(connection, m_server, m_name);
}

bool ConnectToDatabase(sql::MySql& connection, const testsupport::MySqlTestServer& server, const QString& database)
{
    return connection.Connect(FromStd(server.host), server.port, FromStd(server.user), FromStd(server.password),
                              database);
}

std::vector<std::string> SplitSqlScript(const std::string& script)
{
    std::vector<std::string> statements;
    std::string delimiter = ";";
    std::string statement;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.rfind("--", 0) == 0)
            continue;
        // Recognised only between statements. The trimmed line still contains the blank after the
        // word, so some text must follow it and the delimiter never becomes empty.
        if (statement.empty() && trimmed.rfind("DELIMITER ", 0) == 0) {
            delimiter = Trimmed(trimmed.substr(10));
            continue;
        }
        statement += line;
        statement += '\n';
        // After "DELIMITER $$" a body line such as "SET x = 1;" does not end the statement, but
        // "END$$" does, and is stored as "END".
        if (trimmed.size() >= delimiter.size()
            && trimmed.compare(trimmed.size() - delimiter.size(), delimiter.size(), delimiter) == 0) {
            const std::string text = Trimmed(statement);
            statements.push_back(Trimmed(text.substr(0, text.size() - delimiter.size())));
            statement.clear();
        }
    }
    // A last statement may lack its delimiter.
    if (!Trimmed(statement).empty())
        statements.push_back(Trimmed(statement));
    return statements;
}

void RunSqlScript(sql::Server& connection, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    for (const std::string& statement : SplitSqlScript(file.readAll().toStdString()))
        connection.Query(statement);
}

QString JobDatabaseSchemaPath()
{
    return QStringLiteral(BREVANTO_JOBDB_SCHEMA);
}

void DatabaseTest::SetUp()
{
    SetUpDatabase(Content::Empty);
}

void DatabaseTest::SetUpDatabase(Content content)
{
    BREVANTO_REQUIRE_MYSQL_SERVER(server);
    m_database = std::make_unique<TestDatabase>(server, content);
    // A failed assertion leaves only this function, so a derived SetUp that goes on afterwards
    // must check for failure or skipping itself.
    ASSERT_TRUE(m_database->IsReady());
    m_connection = std::make_unique<sql::MySql>();
    ASSERT_TRUE(m_database->Connect(*m_connection));
}

void DatabaseTest::TearDown()
{
    // The test's connection closes before its database is dropped or goes back to the pool. Both
    // pointers may be null here after a skipped set-up.
    m_connection.reset();
    m_database.reset();
}

std::unique_ptr<sql::Result> DatabaseTest::Run(const std::string& statement)
{
    return m_connection->Query(statement);
}

std::int32_t DatabaseTest::Insert(const std::string& statement)
{
    m_connection->Query(statement);
    return static_cast<std::int32_t>(m_connection->LastInsertId());
}

void DatabaseTest::CreateScratchTable(const std::string& name, const std::string& columns, const std::string& options)
{
    // The columns must not declare a primary key or an AUTO_INCREMENT column, since MySQL allows
    // one of each per table and ScratchKey is both.
    Run("CREATE TABLE " + name + " (" + columns + ", ScratchKey INT NOT NULL AUTO_INCREMENT INVISIBLE, "
        "PRIMARY KEY (ScratchKey))" + (options.empty() ? "" : " " + options));
}

std::string DatabaseTest::Scalar(const std::string& statement)
{
    return Run(statement)->ScalarValue(false).ToStringA();
}

int DatabaseTest::Count(const std::string& statement)
{
    // Throws when Scalar returns empty text, so NULL or a missing row does not pass for 0.
    return std::stoi(Scalar(statement));
}

void JobDatabaseTest::SetUp()
{
    // Replaces the base SetUp rather than extending it, so no empty database is made first.
    SetUpDatabase(Content::JobSchema);
}

} // namespace sqltest
