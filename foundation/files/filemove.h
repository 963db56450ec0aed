#pragma once

#include <QString>

// Moves the file to the target path, never replacing a file there: in one step where both lie
// on one file system, else by a copy (which refuses an existing target) and the removal of
// the source. 0, or the errno of the failure (EEXIST for an existing target); a failed move
// leaves the source where it was.
int MoveFileNoReplace(const QString& source, const QString& target);
// Gives the file the permissions any new file of the user gets: read and write for all, less
// what the process's umask takes away. For a file that began as a private temporary file
// and becomes the user's own. 0, or the errno of the failure.
int GiveNewFileMode(const QString& path);
