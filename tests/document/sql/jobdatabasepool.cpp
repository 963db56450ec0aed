#include "document/sql/jobdatabasepool.h"

#include "document/sql/testdatabase.h"

#include "document/sql/sqlerror.h"
#include "document/sql/sqllog.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace sqltest {

namespace {

// More databases than tests ever run at once on one server.
constexpr int kPoolSize = 64;
// How often a set-up that keeps losing deadlocks is tried before the test fails.
constexpr int kSetUpAttempts = 5;
constexpr std::int32_t kDeadlock = 1213;
// How long a test waits for another program that is loading the template.
constexpr int kTemplateWaitSeconds = 300;
// Written as the database's comment once the schema script has run through, so that a load
// that was cut short is never taken for a whole one.
constexpr const char* kComplete = "brevanto test pool: complete";

using Row = std::vector<QString>;

std::vector<Row> Select(sql::MySql& connection, const std::string& statement, const std::vector<QString>& parameters = {})
{
    std::unique_ptr<sql::PreparedStmt> prepared;
    std::unique_ptr<sql::Result> result;
    if (parameters.empty()) {
        result = connection.Query(statement);
    } else {
        prepared = connection.Prepare(statement, static_cast<int>(parameters.size()));
        for (std::size_t i = 0; i < parameters.size(); ++i)
            prepared->BindValue(static_cast<int>(i), sql::Value::FromString(parameters[i]));
        result = prepared->Execute();
    }
    std::vector<Row> rows;
    while (result && result->Next()) {
        Row row;
        for (int column = 0; column < result->ColumnCount(); ++column) {
            sql::Value value;
            result->GetColumn(column, &value);
            row.push_back(value.IsNull() ? QString() : value.ToQString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString SelectOne(sql::MySql& connection, const std::string& statement, const std::vector<QString>& parameters)
{
    const std::vector<Row> rows = Select(connection, statement, parameters);
    return rows.empty() || rows.front().empty() ? QString() : rows.front().front();
}

QString AuxiliaryOf(const QString& database)
{
    return database + QStringLiteral("_aux");
}

QString ReadPoolStem()
{
    QFile script(JobDatabaseSchemaPath());
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + JobDatabaseSchemaPath().toStdString());
    const QByteArray digest = QCryptographicHash::hash(script.readAll(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("brevanto_jobdb_") + QString::fromLatin1(digest.left(12));
}

// The script does not change while a test program runs: it is hashed once.
const QString& PoolStem()
{
    static const QString stem = ReadPoolStem();
    return stem;
}

bool Lock(sql::MySql& admin, const QString& name, int waitSeconds)
{
    return SelectOne(admin, "SELECT GET_LOCK(?, " + std::to_string(waitSeconds) + ")", {name}) == QStringLiteral("1");
}

void Unlock(sql::MySql& admin, const QString& name)
{
    Select(admin, "SELECT RELEASE_LOCK(?)", {name});
}

bool IsComplete(sql::MySql& admin, const QString& database)
{
    return SelectOne(admin, "SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?", {database})
        == QLatin1String(kComplete);
}

void Load(const testsupport::MySqlTestServer& server, sql::MySql& admin, const QString& database)
{
    const std::string quoted = admin.QuoteIdentifier(database);
    admin.Query("DROP DATABASE IF EXISTS " + quoted);
    admin.Query("DROP DATABASE IF EXISTS " + admin.QuoteIdentifier(AuxiliaryOf(database)));
    admin.Query("CREATE DATABASE " + quoted + " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    sql::MySql connection;
    if (!ConnectToDatabase(connection, server, database))
        throw std::runtime_error("cannot connect to " + database.toStdString());
    RunSqlScript(connection, JobDatabaseSchemaPath());
    // A statement that changes a database takes no parameters; the comment is a fixed text.
    admin.Query("ALTER DATABASE " + quoted + " COMMENT = '" + kComplete + "'");
}

// A table of the job database or of its auxiliary store, named the same way in every database
// of the pool.
struct TableName {
    bool auxiliary = false;
    QString name;
    bool operator<(const TableName& other) const
    {
        return std::tie(auxiliary, name) < std::tie(other.auxiliary, other.name);
    }
};

struct Table {
    TableName name;
    QString autoIncrement; // empty for a table without a counter
};

class PoolDatabase {
public:
    PoolDatabase(sql::MySql& admin, QString name)
        : m_admin(admin)
        , m_main(std::move(name))
        , m_auxiliary(AuxiliaryOf(m_main))
    {
    }

    std::vector<Table> Tables() const
    {
        std::vector<Table> tables;
        for (const Row& row : Select(m_admin,
                                     "SELECT TABLE_SCHEMA, TABLE_NAME, AUTO_INCREMENT FROM information_schema.TABLES "
                                     "WHERE TABLE_SCHEMA IN (?, ?) AND TABLE_TYPE = 'BASE TABLE' "
                                     "ORDER BY TABLE_SCHEMA, TABLE_NAME",
                                     {m_main, m_auxiliary}))
            tables.push_back({{row[0] == m_auxiliary, row[1]}, row[2]});
        return tables;
    }

    std::string Quoted(const TableName& table) const
    {
        return m_admin.QuoteIdentifier(table.auxiliary ? m_auxiliary : m_main) + "." + m_admin.QuoteIdentifier(table.name);
    }

    // Every definition a test could change, with this database's own names and the counters
    // of ids left out, so that two databases of the same schema give the same text.
    QString Definitions() const
    {
        QString text;
        for (const Table& table : Tables())
            text += Shown("SHOW CREATE TABLE " + Quoted(table.name), 1);
        for (const Row& routine : Select(m_admin,
                                         "SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES "
                                         "WHERE ROUTINE_SCHEMA IN (?, ?) ORDER BY ROUTINE_SCHEMA, ROUTINE_NAME",
                                         {m_main, m_auxiliary}))
            text += Shown("SHOW CREATE " + routine[0].toStdString() + " " + m_admin.QuoteIdentifier(m_main) + "."
                              + m_admin.QuoteIdentifier(routine[1]),
                          2);
        for (const Row& trigger : Select(m_admin,
                                         "SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, "
                                         "ACTION_STATEMENT FROM information_schema.TRIGGERS "
                                         "WHERE TRIGGER_SCHEMA IN (?, ?) ORDER BY TRIGGER_SCHEMA, TRIGGER_NAME",
                                         {m_main, m_auxiliary}))
            text += QStringList(trigger.begin(), trigger.end()).join(QLatin1Char('|')) + QLatin1Char('\n');
        return text;
    }

    // The tables that hold a row.
    std::vector<TableName> Filled(const std::vector<Table>& tables) const
    {
        if (tables.empty())
            return {};
        std::string probe;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (!probe.empty())
                probe += " UNION ALL ";
            probe += "(SELECT " + std::to_string(i) + " FROM " + Quoted(tables[i].name) + " LIMIT 1)";
        }
        std::vector<TableName> filled;
        for (const Row& row : Select(m_admin, probe))
            filled.push_back(tables[row[0].toUInt()].name);
        return filled;
    }

    const QString& Name() const { return m_main; }

private:
    QString Shown(const std::string& statement, int column) const
    {
        const std::vector<Row> rows = Select(m_admin, statement);
        if (rows.empty() || static_cast<int>(rows.front().size()) <= column)
            throw std::runtime_error(statement + " gave nothing");
        static const QRegularExpression counter(QStringLiteral(" AUTO_INCREMENT=\\d+"));
        QString text = rows.front()[column];
        text.remove(counter);
        text.replace(QString::fromStdString(m_admin.QuoteIdentifier(m_auxiliary)), QStringLiteral("`@aux`"));
        text.replace(QString::fromStdString(m_admin.QuoteIdentifier(m_main)), QStringLiteral("`@main`"));
        return text + QLatin1Char('\n');
    }

    sql::MySql& m_admin;
    QString m_main;
    QString m_auxiliary;
};

// The template: a database loaded by the script and never used by a test, against which the
// pool's databases are checked and from which they take the script's rows.
struct Template {
    QString name;
    QString definitions;
    std::map<TableName, QString> autoIncrements;
    std::vector<TableName> filled;
};

const Template& TheTemplate(const testsupport::MySqlTestServer& server, sql::MySql& admin, const QString& stem)
{
    static std::map<QString, Template> loaded;
    if (const auto found = loaded.find(stem); found != loaded.end())
        return found->second;
    const QString name = stem + QStringLiteral("_template");
    if (!Lock(admin, name, kTemplateWaitSeconds))
        throw std::runtime_error("waited too long for another test program to load " + name.toStdString());
    try {
        if (!IsComplete(admin, name))
            Load(server, admin, name);
    } catch (...) {
        Unlock(admin, name);
        throw;
    }
    Unlock(admin, name);

    const PoolDatabase database(admin, name);
    Template made{name, database.Definitions(), {}, {}};
    const std::vector<Table> tables = database.Tables();
    for (const Table& table : tables)
        made.autoIncrements[table.name] = table.autoIncrement;
    made.filled = database.Filled(tables);
    return loaded.emplace(stem, std::move(made)).first->second;
}

// Empties what the test wrote to and puts back the script's own rows. Emptying a table by
// TRUNCATE starts its counter of ids again, as in a new database.
void Reset(sql::MySql& admin, const PoolDatabase& database, const Template& original)
{
    const PoolDatabase source(admin, original.name);
    const std::vector<Table> tables = database.Tables();
    const std::vector<TableName> filled = database.Filled(tables);
    std::set<TableName> stale(filled.begin(), filled.end());
    for (const Table& table : tables) {
        const auto start = original.autoIncrements.find(table.name);
        if (start != original.autoIncrements.end() && start->second != table.autoIncrement)
            stale.insert(table.name);
    }
    admin.Query("SET SESSION foreign_key_checks = 0");
    for (const TableName& table : stale)
        admin.Query("TRUNCATE TABLE " + database.Quoted(table));
    for (const TableName& table : original.filled)
        admin.Query("INSERT INTO " + database.Quoted(table) + " SELECT * FROM " + source.Quoted(table));
    admin.Query("SET SESSION foreign_key_checks = 1");
}

} // namespace

QString TakePooledJobDatabase(const testsupport::MySqlTestServer& server, sql::MySql& admin)
{
    const QString stem = PoolStem();
    for (int i = 0; i < kPoolSize; ++i) {
        const QString name = stem + QStringLiteral("_%1").arg(i);
        if (!Lock(admin, name, 0))
            continue;
        try {
            RefreshPooledJobDatabase(server, admin, name);
        } catch (...) {
            Unlock(admin, name);
            throw;
        }
        return name;
    }
    throw std::runtime_error("every database of the test pool is in use");
}

void RefreshPooledJobDatabase(const testsupport::MySqlTestServer& server, sql::MySql& admin, const QString& name)
{
    // Each attempt looks at the database afresh: one cut short by a deadlock is loaded or
    // reset again as a whole.
    RetryDeadlocks(name, kSetUpAttempts, [&] {
        const Template& original = TheTemplate(server, admin, PoolStem());
        const PoolDatabase database(admin, name);
        if (IsComplete(admin, name) && database.Definitions() == original.definitions)
            Reset(admin, database, original);
        else
            Load(server, admin, name);
    });
}

void RetryDeadlocks(const QString& name, int attempts, const std::function<void()>& step)
{
    for (int attempt = 1;; ++attempt) {
        try {
            step();
            return;
        } catch (const sql::Error& error) {
            if (error.Code() != kDeadlock || attempt >= attempts)
                throw;
            qCWarning(lcSql).nospace() << "Setting up the test database " << name << " lost a deadlock (attempt "
                                       << attempt << " of " << attempts << "), trying again: " << error.what();
        }
    }
}

void ReturnPooledJobDatabase(sql::MySql& admin, const QString& name)
{
    Unlock(admin, name);
}

} // namespace sqltest
