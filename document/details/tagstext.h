#pragma once

#include <QString>

#include <set>

// An object's tags as the user reads and types them: one text with ";" between the tags; a
// tag that holds ";" (or starts with a quote) is shown in double quotes, its quotes doubled.
QString JoinTags(const std::set<QString>& tags);
// The tags of a typed text: each part between ";", or a part in double quotes, which may hold
// ";", with its spaces trimmed; empty parts are no tags.
std::set<QString> SplitTags(const QString& text);
