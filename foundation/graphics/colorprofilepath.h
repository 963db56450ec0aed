#pragma once

#include <QString>

// Where a colour profile named in a setting lives. A full path stands as it is; a bare file
// name is looked for in the desktop's colour profile folders ("color/icc" under the user's
// data folder, then under each of the system's data folders), and the first folder holding
// it wins. A name with a separator or "..", and an empty text, are refused: a setting must
// not reach outside those folders through a name. False, with path emptied, when the text is
// refused or no folder holds the name.
bool ResolveColorProfilePath(const QString& text, QString& path);
