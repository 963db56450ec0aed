#pragma once

#include <QString>

#include <set>

// The job file keeps an object's tags as one text, the tags joined by TAB.
namespace jobfile {

// The tags in set order; a tag holding a TAB or starting with a double quote is put in
// double quotes with its own quotes doubled, so that it reads back as one tag.
QString JoinTagsText(const std::set<QString>& tags);
// The tags of the text: each TAB-separated field, a quoted one unquoted.
std::set<QString> SplitTagsText(const QString& text);

} // namespace jobfile
