#pragma once

#include <QString>

// Path texts. These helpers work on the text alone and never touch the file system. Stored
// jobs carry Windows paths ("D:\Jobs\Spring.qzh"), so "\" and "/" both separate elements and
// a drive prefix ("C:") is kept as text; where a helper also stops at ":" it says so.
// Separators these helpers add are "/", which every helper here reads back.

// Each of " \ / : | > < ? * becomes "_".
QString MakeValidFileName(const QString& text);

// The part after the last "/", ":" or "\" that is not the last character, so a trailing
// separator stays with the last element ("C:\dir\" gives "dir\"); the whole path without one.
QString GetFileNameFromPath(const QString& path);

// The last element (after the last "/", ":" or "\") without the part from its last dot on;
// a dot that opens the whole path does not count.
QString GetFileTitleFromPath(const QString& path);

// The characters after the last dot of the last element ("jpg" for "photo.jpg"); empty
// without a dot in the last element.
QString GetFileExtension(const QString& path);

// The part before the last "/", ":" or "\" ("C:" for "C:\x"); empty when no separator
// follows the first character.
QString GetFolderFromPath(const QString& path);

// Makes the path ready for a name to be appended: adds "/" unless there is already a
// separator of either kind at the end. An empty path stays empty, as it means "no folder".
QString AddTrailingBackslash(const QString& path);

// The path without one trailing "/" or "\".
QString RemoveTrailingBackslash(const QString& path);

// Folder and name with exactly one separator between them: a folder ending with "/", ":" or
// "\" and a name starting with "/" or "\" lose the name's first character; without either,
// "/" goes between. An empty folder gives the name, an empty name the folder.
QString JoinPath(const QString& folder, const QString& name);
