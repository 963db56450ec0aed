#pragma once

#include "document/sql/sqliteserver.h"
#include "document/sql/sqlserver.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>

// Where an SQL job keeps its bitmaps beside the job database: the reduced renditions of its
// images at the sizes of their image sets, and the bitmaps of its backgrounds, masks and
// graphics. Either a file of its own (an SQLite database, the auxiliary file) or the tables of
// a second MySQL database named after the job database. A store is opened for one use and let
// go of afterwards; its statements are written against the auxiliary file's tables:
//   ImageSizes (Type, Size, Quality)
//   Images (ExtImageID, Filename, Size, Quality, Image)
//   Backgrounds (ExtBackgroundID, Filename, Image)
//   Masks (ExtMaskID, Filename, Image)
//   Graphics (ExtGraphicID, Filename, Bitmap, Vector, Mask)
// The MySQL tables drop the "Ext" of the id columns, and their ImageSizes also has a JobID,
// since one database serves every job. User-interface thread only.
class AuxiliaryStore {
public:
    virtual ~AuxiliaryStore();

    // True for the auxiliary file, false for the MySQL tables.
    virtual bool IsFile() const = 0;
    // Prepares a statement written against the auxiliary file's tables on the store's
    // connection, outside any statement cache.
    virtual std::unique_ptr<sql::PreparedStmt> Prepare(std::string_view statement) = 0;
};

// An auxiliary file and its own connection.
class SqliteAuxiliary final : public AuxiliaryStore {
public:
    explicit SqliteAuxiliary(std::shared_ptr<sql::Sqlite> connection);

    bool IsFile() const override;
    // The text as it is.
    std::unique_ptr<sql::PreparedStmt> Prepare(std::string_view statement) override;

    sql::Sqlite& Connection() const { return *m_connection; }

private:
    std::shared_ptr<sql::Sqlite> m_connection;
};

// The MySQL tables in the database of the name, on the job database's connection.
class MysqlAuxiliary final : public AuxiliaryStore {
public:
    MysqlAuxiliary(std::shared_ptr<sql::Server> server, QString databaseName);

    bool IsFile() const override;
    // Prepares Rewrite of the text.
    std::unique_ptr<sql::PreparedStmt> Prepare(std::string_view statement) override;

    // The statement for the MySQL tables: every "Ext" is dropped from the text and each of
    // the five table names is qualified with the database's name, which comes from the user
    // and is quoted as an identifier (back quotes, inner back quotes doubled).
    std::string Rewrite(std::string_view statement) const;

private:
    std::shared_ptr<sql::Server> m_server;
    QString m_databaseName;
};

// ".auxiliary"
QString AuxiliaryFileExtension();

// The database of the MySQL tables of a job database: its name followed by "_aux".
QString GetAuxiliaryDbName(const QString& jobDatabaseName);

// Opens the auxiliary file at the path: read-only unless writable. A writable open of a file
// that does not exist creates it with the store's tables when create is set. None when the
// file cannot be opened or created; a read-only open, or one without create, never makes a
// file.
std::unique_ptr<SqliteAuxiliary> OpenAuxiliaryFile(const QString& path, bool writable, bool create);
