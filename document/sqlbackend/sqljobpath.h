#pragma once

#include <QString>

// The path that names an SQL job where a file path would stand: "SQL:" + the job's name, then
// ":" + its key when it has one. Only the key identifies the job; the name is for reading.
QString MakeSqlJobPath(const QString& name, const QString& key);
