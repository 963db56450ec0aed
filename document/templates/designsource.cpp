/*
 * Builds the descriptions of where a template's storage lives and decides whether two of them mean
 * the same place. Each factory starts from a default DesignSource and sets only the members its
 * kind uses, so the type tells a reader which members count. IsSame relies on that: it compares
 * the types first and then just the members that belong to the type.
 */
#include "document/templates/designsource.h"

#include <QFile>

#include <sys/stat.h>

namespace {

bool SameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    // When either path cannot be examined, as for a file not yet written, the plain text decides;
    // otherwise device and inode do, so two links to one file count as one.
    if (::stat(QFile::encodeName(first).constData(), &a) != 0 || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return first == second;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameParameters(const std::vector<sql::Value>& first, const std::vector<sql::Value>& second)
{
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The type is compared beside the text, so two values that print alike but have different
        // types are unequal.
        if (first[i].GetType() != second[i].GetType() || first[i].ToStdString() != second[i].ToStdString())
            return false;
    }
    return true;
}

} // namespace

DesignSource DesignSource::File(const QString& path)
{
    DesignSource source;
    source.type = kFile;
    source.path = path;
    return source;
}

DesignSource DesignSource::Database(std::shared_ptr<sql::Server> connection, const QString& table,
                                    const QString& condition, std::vector<sql::Value> parameters, const QString& column)
{
    DesignSource source;
    source.type = kDatabase;
    source.connection = std::move(connection);
    source.table = table;
    source.condition = condition;
    source.parameters = std::move(parameters);
    source.column = column;
    return source;
}

DesignSource DesignSource::Resource(const QString& name, const QString& resourceType)
{
    DesignSource source;
    source.type = kResource;
    source.path = name;
    source.resourceType = resourceType;
    return source;
}

DesignSource DesignSource::Bytes(const QByteArray& bytes)
{
    DesignSource source;
    source.type = kBytes;
    source.bytes = bytes;
    return source;
}

bool DesignSource::IsSame(const DesignSource& other) const
{
    if (type != other.type)
        return false;
    switch (type) {
    case kNone:
        return true;
    case kFile:
        return SameFile(path, other.path);
    case kDatabase:
        // Connections match by pointer: two separate connections to one database count as
        // different sources.
        return connection == other.connection && table.compare(other.table, Qt::CaseInsensitive) == 0
            && condition.compare(other.condition, Qt::CaseInsensitive) == 0
            && column.compare(other.column, Qt::CaseInsensitive) == 0 && SameParameters(parameters, other.parameters);
    case kResource:
        return path == other.path && resourceType == other.resourceType;
    case kBytes:
        break;
    }
    return bytes == other.bytes;
}
