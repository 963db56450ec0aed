#pragma once

#include <QString>
#include <QStringList>

// The application-wide folder lists, one per kind of file ("Images", "Graphics",
// "Backgrounds", "Designs"): entry 0 holds the folders of the application's settings, entry 1
// those of the open SQL job, which its back end writes when the job opens and empties when it
// closes. User-interface thread only.
enum class ImagePathKind {
    Images,
    Graphics,
    Backgrounds,
    Designs,
};

inline constexpr int kApplicationPaths = 0;
inline constexpr int kSqlJobPaths = 1;

// Empty until set. An entry other than 0 and 1 holds nothing and keeps nothing.
QStringList GetImagePaths(ImagePathKind kind, int entry);
void SetImagePaths(ImagePathKind kind, int entry, const QStringList& folders);

// The folders the template catalogue searches for design templates: the application's
// "Designs" list.
QStringList DesignTemplateFolders();

// The single folders the file pickers start in: design template files, design graphics and
// image masks. Each remembers the user's last choice from one run to the next.
enum class ImageFolderKind {
    DesignFiles,
    DesignGraphics,
    ImageMasks,
};

QString GetImageFolder(ImageFolderKind kind);
void SetImageFolder(ImageFolderKind kind, const QString& folder);

// The profile keeps the application's four lists and the three folders in the section
// "Paths": each list in a subsection of its own, the folders as values of the section.
// Loading replaces what is held; a missing section gives empty lists and folders.
void LoadImagePaths();
void SaveImagePaths();

// A list in its subsection: the number of items in "Count", then each item under "Path"
// and its number from 1. Loading takes "Count" items, an absent one as an empty text.
void LoadPathList(QStringList& list, const QString& subsection);
// Saving removes the items a longer list stored before beyond the new count, so that no
// stale folders come back.
void SavePathList(const QStringList& list, const QString& subsection);

// The profile key of a subsection: the section, a backslash, the name.
QString MakeProfileSubsection(const QString& section, const QString& name);

// Same length and the same items in the same order, letter case aside.
bool StringListsEqualNoCase(const QStringList& a, const QStringList& b);
