/*
 * Owns one MYSQL handle and runs plain and prepared statements on it. Connect sets up a fresh
 * handle and stores it only once the server has accepted it; from then on a non-null handle is
 * what counts as connected. Query hands the stored rows to a Result, while Prepare wraps the
 * statement handle in a shared PreparedStmtImpl together with the connection's thread id, which
 * OwnsStatement later compares.
 */
#include "document/sql/mysqlserver.h"

#include "document/sql/mysqlerror_p.h"
#include "document/sql/mysqllibrary_p.h"
#include "document/sql/mysqlqueryresult_p.h"
#include "document/sql/mysqlstatement_p.h"
#include "document/sql/sqlmessage.h"

#include <mysql.h>
#include <mysqld_error.h>

namespace sql {

namespace {

// Run by the library after the connect and after every automatic reconnect, in this order.
constexpr const char* kInitCommands[] = {
    "set @@session.wait_timeout=2147483",
    "set @@session.sql_mode='STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION'",
};

// utf8mb4, not the three-byte utf8: every character a user can type is stored.
constexpr const char* kCharacterSet = "utf8mb4";

constexpr unsigned long kClientFlags = CLIENT_INTERACTIVE | CLIENT_REMEMBER_OPTIONS;

} // namespace

class MySql::Private {
public:
    MYSQL* handle = nullptr;
    QString databaseName;

    void Close()
    {
        if (handle)
            mysql_close(handle);
        handle = nullptr;
    }
};

MySql::MySql()
    : d(std::make_unique<Private>())
{
}

MySql::~MySql()
{
    // Private has no destructor of its own, so the handle must be closed here.
    d->Close();
}

bool MySql::Connect(const QString& host, unsigned int port, const QString& user, const QString& password,
                    const QString& database)
{
    d->Close();
    MYSQL* handle = mysqldetail::IsSqlLibraryReady() ? mysql_init(nullptr) : nullptr;
    if (!handle) {
        ShowSqlMessage(QStringLiteral("Unable to create a MySQL Session"));
        return false;
    }
    // The options must be set before mysql_real_connect, which applies them; each
    // MYSQL_INIT_COMMAND call adds to a list instead of replacing the command before it.
    const my_bool reconnect = 1;
    mysql_options(handle, MYSQL_OPT_RECONNECT, &reconnect);
    mysql_options(handle, MYSQL_SET_CHARSET_NAME, kCharacterSet);
    for (const char* command : kInitCommands)
        mysql_options(handle, MYSQL_INIT_COMMAND, command);

    const QByteArray hostBytes = host.toUtf8();
    const QByteArray userBytes = user.toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    const QByteArray databaseBytes = database.toUtf8();
    if (mysql_real_connect(handle, hostBytes.constData(), userBytes.constData(), passwordBytes.constData(),
                           database.isEmpty() ? nullptr : databaseBytes.constData(), port, nullptr, kClientFlags)) {
        d->handle = handle;
        d->databaseName = database;
        return true;
    }

    // The error text belongs to the handle, so the message is built before mysql_close frees it.
    const QString message = mysql_errno(handle) == ER_BAD_DB_ERROR
        ? QStringLiteral("Database does not exist.")
        : QStringLiteral("Failed to connect to database: Error: %1\n").arg(QString::fromUtf8(mysql_error(handle)));
    mysql_close(handle);
    ShowSqlMessage(message);
    return false;
}

bool MySql::IsConnected() const
{
    return d->handle != nullptr;
}

void MySql::Close()
{
    d->Close();
}

QString MySql::DatabaseName() const
{
    return d->databaseName;
}

std::unique_ptr<sql::Result> MySql::Query(std::string_view statement)
{
    if (!d->handle)
        mysqldetail::ThrowNotConnected(statement);
    if (mysql_real_query(d->handle, statement.data(), static_cast<unsigned long>(statement.size())))
        mysqldetail::ThrowConnectionError(d->handle, statement);
    // Taken before mysql_store_result, which replaces the count with the number of stored rows: an
    // UPDATE that changed 3 rows gives 3, a SELECT gives -1 here.
    const auto rowCount = static_cast<std::int32_t>(mysql_affected_rows(d->handle));
    MYSQL_RES* rows = mysql_store_result(d->handle);
    // A null result is normal for a statement without a row set; a non-zero field count means that
    // rows were due and storing them failed.
    if (!rows && mysql_field_count(d->handle) != 0)
        mysqldetail::ThrowConnectionError(d->handle, statement);
    return std::make_unique<Result>(rows, rowCount);
}

std::unique_ptr<sql::PreparedStmt> MySql::Prepare(std::string_view statement, int parameterCount)
{
    if (!d->handle)
        mysqldetail::ThrowNotConnected(statement);
    MYSQL_STMT* handle = mysql_stmt_init(d->handle);
    if (!handle)
        mysqldetail::ThrowConnectionError(d->handle, statement);
    if (mysql_stmt_prepare(handle, statement.data(), static_cast<unsigned long>(statement.size()))) {
        try {
            // The error is read from the statement handle, so the handle is closed only after the
            // exception has been built.
            mysqldetail::ThrowPrepareError(handle, statement);
        } catch (...) {
            mysql_stmt_close(handle);
            throw;
        }
    }
    auto impl = std::make_shared<PreparedStmtImpl>(handle, mysql_thread_id(d->handle), parameterCount);
    return std::make_unique<PreparedStmt>(std::move(impl));
}

bool MySql::OwnsStatement(const sql::PreparedStmt* statement) const
{
    const auto* own = dynamic_cast<const PreparedStmt*>(statement);
    // A reconnect changes the thread id: a statement prepared under id 41 is no longer owned once
    // the connection has id 57. A null statement, or one of another connection kind, fails the
    // cast.
    return own && d->handle && own->Impl().ThreadId() == mysql_thread_id(d->handle);
}

std::int64_t MySql::AffectedRows() const
{
    return d->handle ? static_cast<std::int64_t>(mysql_affected_rows(d->handle)) : -1;
}

std::int64_t MySql::LastInsertId() const
{
    return d->handle ? static_cast<std::int64_t>(mysql_insert_id(d->handle)) : 0;
}

} // namespace sql
