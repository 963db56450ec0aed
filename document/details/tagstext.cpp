#include "document/details/tagstext.h"

#include "foundation/text/fieldtext.h"

#include <QStringList>

namespace {

constexpr QChar kSeparator = u';';

} // namespace

QString JoinTags(const std::set<QString>& tags)
{
    QStringList parts;
    for (const QString& tag : tags)
        parts.append(QuoteField(tag, kSeparator));
    return parts.join(kSeparator);
}

std::set<QString> SplitTags(const QString& text)
{
    std::set<QString> tags;
    QString rest = text;
    while (!rest.isEmpty()) {
        // The spaces typed after a ";" come before a quote that opens the next tag.
        int start = 0;
        while (start < rest.size() && rest.at(start) == u' ')
            ++start;
        rest.remove(0, start);
        const QString tag = ExtractField(rest, kSeparator).trimmed();
        if (!tag.isEmpty())
            tags.insert(tag);
    }
    return tags;
}
