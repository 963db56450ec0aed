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
