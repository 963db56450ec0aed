#include "document/sql/sqliteserver.h"

#include "document/sql/sqlitestatement_p.h"
#include "document/sql/sqlmessage.h"

#include <sqlite3.h>

#include <string>

namespace sql {

namespace sqlitedetail {

namespace {

[[noreturn]] void ThrowMessage(int code, const char* text)
{
    const std::string message = "Sqlite Error (" + std::to_string(code) + "): " + (text ? text : "");
    ShowSqlMessage(QString::fromUtf8(message.c_str()));
    throw Sqlite::Error(code, message);
}

} // namespace

void ThrowError(sqlite3* database)
{
    ThrowMessage(sqlite3_errcode(database), sqlite3_errmsg(database));
}

} // namespace sqlitedetail

namespace {

// Opens the file with the flags and sets the file's format. The rollback journal stays
// SQLite's own, a file beside the database while a write runs: a journal kept in memory would
// leave a file that a crash in the middle of a write had half written. The file's schema is
// read once, so that a file that is no database fails here and not at its first use. 0 on
// success; any other result code leaves the handle, if any, for the caller to close.
int OpenSqliteDatabase(const QString& path, int flags, sqlite3** handle)
{
    *handle = nullptr;
    const int initialised = sqlite3_initialize();
    if (initialised != SQLITE_OK)
        sqlitedetail::ThrowMessage(initialised, "sqlite3_initialize failed");
    const QByteArray utf8 = path.toUtf8();
    if (const int opened = sqlite3_open_v2(utf8.constData(), handle, flags, nullptr); opened != SQLITE_OK)
        return opened;
    if (const int format = sqlite3_exec(*handle, "PRAGMA LEGACY_FILE_FORMAT=OFF", nullptr, nullptr, nullptr);
        format != SQLITE_OK)
        return format;
    return sqlite3_exec(*handle, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
}

// The open connection, or none with the handle closed.
sqlite3* OpenHandle(const QString& path, int flags)
{
    sqlite3* handle = nullptr;
    if (OpenSqliteDatabase(path, flags, &handle) == SQLITE_OK)
        return handle;
    sqlite3_close(handle);
    return nullptr;
}

} // namespace

Sqlite::Sqlite(sqlite3* handle)
    : m_handle(handle)
{
}

Sqlite::~Sqlite()
{
    // A statement or result that outlives the connection keeps the file open until it goes.
    sqlite3_close_v2(m_handle);
}

std::unique_ptr<Sqlite> Sqlite::Create(const QString& path)
{
    sqlite3* handle = OpenHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return handle ? std::unique_ptr<Sqlite>(new Sqlite(handle)) : nullptr;
}

std::unique_ptr<Sqlite> Sqlite::Open(const QString& path, bool readOnly)
{
    if (!readOnly) {
        sqlite3* handle = OpenHandle(path, SQLITE_OPEN_READWRITE);
        return handle ? std::unique_ptr<Sqlite>(new Sqlite(handle)) : nullptr;
    }
    sqlite3* handle = nullptr;
    if (OpenSqliteDatabase(path, SQLITE_OPEN_READONLY, &handle) != SQLITE_OK) {
        // A write that a crash cut short left its journal, which only a connection that may
        // write rolls back; until then nobody can read the file.
        const bool hotJournal = handle && sqlite3_extended_errcode(handle) == SQLITE_READONLY_ROLLBACK;
        sqlite3_close(handle);
        handle = nullptr;
        if (hotJournal) {
            sqlite3_close(OpenHandle(path, SQLITE_OPEN_READWRITE));
            handle = OpenHandle(path, SQLITE_OPEN_READONLY);
        }
    }
    return handle ? std::unique_ptr<Sqlite>(new Sqlite(handle)) : nullptr;
}

bool Sqlite::IsSqlite() const
{
    return true;
}

std::string_view Sqlite::BeginStatement() const
{
    return "BEGIN";
}

std::unique_ptr<sql::Result> Sqlite::Query(std::string_view statement)
{
    return Prepare(statement, 0)->Execute();
}

std::unique_ptr<sql::PreparedStmt> Sqlite::Prepare(std::string_view statement, int /*parameterCount*/)
{
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(m_handle, statement.data(), static_cast<int>(statement.size()), &handle, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(handle);
        sqlitedetail::ThrowError(m_handle);
    }
    return std::make_unique<PreparedStmt>(std::make_shared<sqlitedetail::StatementHandle>(m_handle, handle));
}

bool Sqlite::OwnsStatement(const sql::PreparedStmt* statement) const
{
    const auto* own = dynamic_cast<const PreparedStmt*>(statement);
    return own && own->Database() == m_handle;
}

std::int64_t Sqlite::AffectedRows() const
{
    return -1;
}

std::int64_t Sqlite::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

} // namespace sql
