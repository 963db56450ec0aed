#pragma once

#include <QString>

#include <utility>

// The path that names an SQL job where a file path would stand: "SQL:" + the job's name, then
// ":" + its key when it has one. Only the key identifies the job; the name is for reading.
QString MakeSqlJobPath(const QString& name, const QString& key);

// The name and the key of an SQL path, with or without its "SQL:" prefix: the last 8
// characters are the key when the character before them is ':', the text before that ':' the
// name; otherwise the whole text is the name and the key is empty.
std::pair<QString, QString> SplitSqlJobPath(const QString& path);
