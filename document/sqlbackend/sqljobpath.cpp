#include "document/sqlbackend/sqljobpath.h"

QString MakeSqlJobPath(const QString& name, const QString& key)
{
    QString path = QStringLiteral("SQL:") + name;
    if (!key.isEmpty())
        path += u':' + key;
    return path;
}
