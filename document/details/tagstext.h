#pragma once

#include <QString>

#include <set>

// An object's tags as the user reads and types them: one text with ";" between the tags.
QString JoinTags(const std::set<QString>& tags);
// The tags of a typed text: each part between ";" with its spaces trimmed; empty parts are
// no tags.
std::set<QString> SplitTags(const QString& text);
