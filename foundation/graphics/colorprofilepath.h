#pragma once

#include <QString>
#include <QStringList>

// Where a colour profile named in a setting or a job lives.
//
// The colour folders are "color/icc" under the user's data folder, then under each of the
// system's data folders; the user's comes first, so a profile of the user's own shadows the
// system's, and it is the one the program writes to.

// What ClassifyProfilePath makes of a text.
enum class ProfilePathKind { Invalid = 0, Relative = 1, Absolute = -1 };

// Classifies a profile path text. Both "\" and "/" are separators, as stored jobs and settings
// carry Windows paths. Absolute: a drive with its root ("C:\x"), a network path of two
// separators and a name of at least 5 characters in all ("\\srv\share"), a device path
// ("\\?\x", returned at once and left as it is), or a POSIX path: one "/" and a name. Invalid:
// a text that starts with a colon or with one backslash, a drive without its root ("C:x"), or
// three separators. Anything else, the empty text too, is relative. With normalise the text
// is written back with "/" as its only separator and no runs of them (a network path keeps its
// two leading ones); with trim its trailing separators go.
ProfilePathKind ClassifyProfilePath(QString& text, bool normalise, bool trim);

// Every colour folder, the user's first.
QStringList GetColorFolderPaths();

// The user's colour folder, where the program keeps the profiles it writes. Empty, with a
// warning, when the user has no data folder.
QString GetColorDirectoryPath();

// Resolves a profile text to a path. An absolute text stands as it is; a relative one is looked
// for under each colour folder in turn, and the first folder holding it wins. Refused: an
// invalid or empty text, and a relative text with a ".." step, which could reach outside the
// colour folders. False, with path emptied, when the text is refused or no folder holds it.
bool ResolveColorProfilePath(const QString& text, QString& path);

// The name a profile is shown and stored by: the path under the user's colour folder when the
// file lies in it, else the normalised full path; a relative text stays as it is. False for an
// invalid text.
bool MakeColorProfilePathRelative(QString& text);
