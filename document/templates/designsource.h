#pragma once

#include "document/sql/sqlvalue.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace sql {
class Server;
}

// Where a template's storage lives: a file, a blob in a database row, a resource built into
// the program (a Qt resource path), or bytes in memory. Copied by value.
struct DesignSource {
    enum Type : int {
        kNone = 0,
        kFile = 1,
        kDatabase = 2,
        kResource = 3,
        kBytes = 4,
    };

    static DesignSource File(const QString& path);
    // The blob of column in the first row of table that condition selects. Table and column
    // are names; the condition is fixed text with "?" for each of the parameters, which are
    // bound, never written into it.
    static DesignSource Database(std::shared_ptr<sql::Server> connection, const QString& table,
                                 const QString& condition, std::vector<sql::Value> parameters, const QString& column);
    static DesignSource Resource(const QString& name, const QString& resourceType = {});
    static DesignSource Bytes(const QByteArray& bytes);

    // Files: the same file on disk (device and inode), or equal paths when either is
    // missing. Databases: the same connection, table, condition and column alike ignoring
    // case and equal parameters. Resources: equal names and types. Byte arrays: equal bytes.
    bool IsSame(const DesignSource& other) const;

    Type type = kNone;
    // The file's path or the resource's name.
    QString path;
    std::shared_ptr<sql::Server> connection;
    QString table;
    QString condition;
    std::vector<sql::Value> parameters;
    QString column;
    // Kept for callers that name one; resources are found by name alone.
    QString resourceType;
    QByteArray bytes;
};
