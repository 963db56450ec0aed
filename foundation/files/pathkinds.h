#pragma once

#include <QString>

// What kind of path a text is, for the searches of image, background and graphic files. Both
// "/" and "\" count as separators, since stored jobs carry Windows paths while the paths this
// program makes are POSIX ones. The helpers look at the text only.

// A drive path with its root ("C:\x"), a path of two leading separators ("\\server\share",
// "//x"), or a POSIX path from the root ("/home/x": one "/" not followed by another).
// False for fewer than 3 characters, except a POSIX path.
bool IsAbsolutePath(const QString& path);

// A drive followed by anything but a separator ("C:x", also "C:" alone).
bool IsDriveRelativePath(const QString& path);

// Two separators and a bare server name, with nothing or a second pair of separators after
// it; "\\server\share" is not accepted, as the file searches skip what this accepts and keep
// it for IsAbsolutePath.
bool IsUncPath(const QString& path);

// A path that begins with "." and then the end, "/" or "\" loses the dot and every separator
// that follows it (".\x" gives "x"); any other path stays as it is.
QString StripDotPrefix(const QString& path);
