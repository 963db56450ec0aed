#include "document/sqlbackend/sqljobpath.h"

QString MakeSqlJobPath(const QString& name, const QString& key)
{
    QString path = QStringLiteral("SQL:") + name;
    if (!key.isEmpty())
        path += u':' + key;
    return path;
}

std::pair<QString, QString> SplitSqlJobPath(const QString& path)
{
    constexpr int kKeyLength = 8;
    const QString rest = path.startsWith(QLatin1String("SQL:")) ? path.mid(4) : path;
    if (rest.size() > kKeyLength && rest.at(rest.size() - kKeyLength - 1) == u':')
        return {rest.left(rest.size() - kKeyLength - 1), rest.right(kKeyLength)};
    return {rest, QString()};
}
