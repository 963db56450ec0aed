/*
 * Splits the text into items and the items into pairs before it decodes anything, because a comma
 * or equals sign decoded earlier would be taken for a separator.
 */
#include "foundation/text/keyvaluelist.h"

#include "foundation/text/xmltext.h"

#include <QStringList>

QMap<QString, QString> ParseKeyValueList(const QString& text)
{
    QMap<QString, QString> values;
    for (const QString& item : text.split(u',')) {
        const QStringList parts = item.split(u'=');
        if (parts.size() != 2)
            continue;
        QString key = parts[0];
        key.replace(QStringLiteral("&equals;"), QStringLiteral("="));
        QString value = parts[1];
        value.replace(QStringLiteral("&comma;"), QStringLiteral(","));
        values.insert(key, UnescapeXmlText(value));
    }
    return values;
}
