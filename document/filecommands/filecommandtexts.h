#pragma once

#include <QString>
#include <QStringList>

// The texts the file commands show that have no entry in the string table.

// Delete's question before an SQL job goes.
QString DeleteJobQuestion();
// Delete's refusal of a job holding what its backup cannot carry, named in what.
QString BackupCannotCarryText(const QStringList& what);
// The title of Delete's dialog for the backup file.
QString BackupFileTitle();
// Shown when the open job refused to close, so that a command stopped short of replacing it.
QString JobNotClosedText();
// Shown before a recent-file entry whose job did not open is taken off the list.
QString RecentEntryDroppedText(const QString& name);
