#include "document/jobfile/jobfiletags.h"

#include "foundation/text/fieldtext.h"

#include <QStringList>

namespace jobfile {
namespace {

constexpr QChar kSeparator = u'\t';
constexpr QChar kQuote = u'"';

QString StoredTag(const QString& tag)
{
    if (!tag.contains(kSeparator) && !tag.startsWith(kQuote))
        return tag;
    QString doubled = tag;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

} // namespace

QString JoinTagsText(const std::set<QString>& tags)
{
    QStringList parts;
    for (const QString& tag : tags)
        parts.append(StoredTag(tag));
    return parts.join(kSeparator);
}

std::set<QString> SplitTagsText(const QString& text)
{
    std::set<QString> tags;
    QString rest = text;
    while (!rest.isEmpty())
        tags.insert(ExtractField(rest, kSeparator));
    return tags;
}

} // namespace jobfile
