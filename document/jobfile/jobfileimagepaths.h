#pragma once

#include <QString>
#include <QStringList>

// Where the file an image was imported from may be now, for a job kept in a job file. Stored
// paths may be Windows paths of another machine; the places made here use "/".
namespace jobfile {

// The places to look, in order: the stored path itself when it is absolute; each search
// folder (an entry's "@+" standing for the job's title; a bare server and a drive-relative
// entry skipped; a relative one taken from the job's folder) with the file's name; the job's
// folder; then the folder beside the job named after it with "#images". The job's folder and
// title come from jobPath (none for a job never saved).
QStringList ImagePathCandidates(const QString& storedPath, const QString& jobFolder, const QString& jobTitle,
                                const QStringList& searchFolders);

// The same file with the other usual extensions (PNG, JPG, JPEG but its own), each in upper
// and then lower case, since file names here tell case apart.
QStringList ImageFileAlternatives(const QString& storedPath);

} // namespace jobfile
