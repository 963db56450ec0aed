/*
 * Turns a set of tags into one TAB-joined text and back; QuoteField protects each tag on the way
 * out so that ExtractField can split the text again.
 */
#include "document/jobfile/jobfiletags.h"

#include "foundation/text/fieldtext.h"

#include <QStringList>

namespace jobfile {
namespace {

constexpr QChar kSeparator = u'\t';

} // namespace

QString JoinTagsText(const std::set<QString>& tags)
{
    QStringList parts;
    for (const QString& tag : tags)
        parts.append(QuoteField(tag, kSeparator));
    return parts.join(kSeparator);
}

std::set<QString> SplitTagsText(const QString& text)
{
    std::set<QString> tags;
    QString rest = text;
    // Relies on ExtractField taking each field off the front of the rest; repeated tags collapse
    // in the set.
    while (!rest.isEmpty())
        tags.insert(ExtractField(rest, kSeparator));
    return tags;
}

} // namespace jobfile
