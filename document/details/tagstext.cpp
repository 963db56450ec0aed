#include "document/details/tagstext.h"

#include <QStringList>

QString JoinTags(const std::set<QString>& tags)
{
    return QStringList(tags.begin(), tags.end()).join(u';');
}

std::set<QString> SplitTags(const QString& text)
{
    std::set<QString> tags;
    for (const QString& part : text.split(u';')) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty())
            tags.insert(tag);
    }
    return tags;
}
