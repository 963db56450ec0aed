#include "document/sql/auxiliarystore.h"

#include "document/sql/sqltransaction.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The tables of a new auxiliary file. The Ext columns hold the ids of the objects in the job
// database. ImageSizes belongs to the one job of the file, so it has no job column.
constexpr std::array<std::string_view, 9> kAuxiliarySchema = {
    "CREATE TABLE ImageSizes (ImageSizeID INTEGER PRIMARY KEY ON CONFLICT FAIL AUTOINCREMENT,"
    "Type INTEGER NOT NULL,Size INTEGER UNSIGNED NOT NULL,Quality INTEGER UNSIGNED NOT NULL)",
    "CREATE UNIQUE INDEX ImageSizes_TypeSize ON ImageSizes (Type,Size)",
    "CREATE TABLE Images (ImageID INTEGER PRIMARY KEY ON CONFLICT FAIL AUTOINCREMENT,"
    "ExtImageID INTEGER UNSIGNED NOT NULL,Filename CHAR(255) COLLATE NOCASE NOT NULL,"
    "Size INTEGER UNSIGNED NOT NULL,Quality INTEGER UNSIGNED NOT NULL,Image BLOB NOT NULL)",
    "CREATE UNIQUE INDEX Images_ExtImageID_Size ON Images (ExtImageID,Size)",
    "CREATE INDEX Images_Size ON Images (Size)",
    "CREATE TABLE Backgrounds (BackgroundID INTEGER PRIMARY KEY ON CONFLICT FAIL AUTOINCREMENT,"
    "ExtBackgroundID INTEGER UNSIGNED NOT NULL,Filename CHAR(255) COLLATE NOCASE NOT NULL,Image BLOB NOT NULL)",
    "CREATE TABLE Masks (MaskID INTEGER PRIMARY KEY ON CONFLICT FAIL AUTOINCREMENT,"
    "ExtMaskID INTEGER UNSIGNED NOT NULL,Filename CHAR(255) COLLATE NOCASE NOT NULL,Image BLOB NOT NULL)",
    // One row per mask: a second write of a mask replaces its row.
    "CREATE UNIQUE INDEX Masks_ExtMaskID ON Masks (ExtMaskID)",
    "CREATE TABLE Graphics (GraphicID INTEGER PRIMARY KEY ON CONFLICT FAIL AUTOINCREMENT,"
    "ExtGraphicID INTEGER UNSIGNED NOT NULL,Filename CHAR(255) COLLATE NOCASE NOT NULL,"
    "Bitmap BLOB DEFAULT NULL,Vector BLOB DEFAULT NULL,Mask BLOB DEFAULT NULL)",
};

// The table names a store statement uses; a name that holds another comes first.
constexpr std::array<std::string_view, 5> kTableNames = {"ImageSizes", "Images", "Backgrounds", "Masks", "Graphics"};

// Makes the tables in one transaction, so that a file is either ready or removed again.
void CreateTables(sql::Sqlite& connection)
{
    sql::Transaction transaction(connection);
    for (const std::string_view statement : kAuxiliarySchema)
        connection.Query(statement);
    transaction.Commit();
}

std::unique_ptr<SqliteAuxiliary> CreateAuxiliaryFile(const QString& path)
{
    std::shared_ptr<sql::Sqlite> connection = sql::Sqlite::Create(path);
    if (!connection)
        return nullptr;
    try {
        CreateTables(*connection);
    } catch (...) {
        connection.reset();
        QFile::remove(path);
        throw;
    }
    return std::make_unique<SqliteAuxiliary>(std::move(connection));
}

} // namespace

AuxiliaryStore::~AuxiliaryStore() = default;

SqliteAuxiliary::SqliteAuxiliary(std::shared_ptr<sql::Sqlite> connection)
    : m_connection(std::move(connection))
{
}

bool SqliteAuxiliary::IsFile() const
{
    return true;
}

std::unique_ptr<sql::PreparedStmt> SqliteAuxiliary::Prepare(std::string_view statement)
{
    return m_connection->Prepare(statement, -1);
}

MysqlAuxiliary::MysqlAuxiliary(std::shared_ptr<sql::Server> server, QString databaseName)
    : m_server(std::move(server))
    , m_databaseName(std::move(databaseName))
{
}

bool MysqlAuxiliary::IsFile() const
{
    return false;
}

std::unique_ptr<sql::PreparedStmt> MysqlAuxiliary::Prepare(std::string_view statement)
{
    return m_server->Prepare(Rewrite(statement), -1);
}

std::string MysqlAuxiliary::Rewrite(std::string_view statement) const
{
    std::string text;
    for (std::size_t at = 0; at < statement.size();) {
        const std::size_t next = statement.find("Ext", at);
        text.append(statement.substr(at, next - at));
        at = next == std::string_view::npos ? statement.size() : next + 3;
    }
    // One pass over the text, so that a database name holding a table name is not qualified
    // again.
    const std::string qualifier = m_server->QuoteIdentifier(m_databaseName) + '.';
    std::string rewritten;
    for (std::size_t at = 0; at < text.size();) {
        const auto table = std::find_if(kTableNames.begin(), kTableNames.end(),
            [&](std::string_view name) { return text.compare(at, name.size(), name) == 0; });
        if (table == kTableNames.end()) {
            rewritten += text[at++];
            continue;
        }
        rewritten += qualifier;
        rewritten += *table;
        at += table->size();
    }
    return rewritten;
}

QString AuxiliaryFileExtension()
{
    return QStringLiteral(".auxiliary");
}

QString GetAuxiliaryDbName(const QString& jobDatabaseName)
{
    return jobDatabaseName + QStringLiteral("_aux");
}

std::unique_ptr<SqliteAuxiliary> OpenAuxiliaryFile(const QString& path, bool writable, bool create)
{
    if (!writable) {
        std::shared_ptr<sql::Sqlite> connection = sql::Sqlite::Open(path, true);
        return connection ? std::make_unique<SqliteAuxiliary>(std::move(connection)) : nullptr;
    }
    if (std::shared_ptr<sql::Sqlite> connection = sql::Sqlite::Open(path, false))
        return std::make_unique<SqliteAuxiliary>(std::move(connection));
    if (!create || QFileInfo::exists(path))
        return nullptr;
    return CreateAuxiliaryFile(path);
}
