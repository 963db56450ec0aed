#include "document/sqlbackend/sqljobpath.h"

#include "document/jobpaths.h"

QString MakeSqlJobPath(const QString& name, const QString& key)
{
    QString path = kSqlJobPathPrefix.toString() + name;
    if (!key.isEmpty())
        path += u':' + key;
    return path;
}

std::pair<QString, QString> SplitSqlJobPath(const QString& path)
{
    constexpr int kKeyLength = 8;
    const QString rest = IsSqlJobPath(path) ? path.mid(static_cast<int>(kSqlJobPathPrefix.size())) : path;
    if (rest.size() > kKeyLength && rest.at(rest.size() - kKeyLength - 1) == u':')
        return {rest.left(rest.size() - kKeyLength - 1), rest.right(kKeyLength)};
    return {rest, QString()};
}
