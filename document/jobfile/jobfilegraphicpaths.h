#pragma once

#include <QString>
#include <QStringList>

namespace jobfile {

// Where the picture file of a graphic kept by reference may be, in the order to look: the
// name itself when it is absolute; then for the name's file part, and then for the whole
// name when that differs: each search path with it ("@+" standing for the job's title and
// "@\" for the job's folder, both skipped for an untitled job; a bare or incomplete server
// path and a drive-relative path skipped; a relative path taken from the job's folder, never
// for an untitled job), then, unless the job is untitled, the job's folder, and the folders
// beside the job named after its title with "#graphics" and with "#images". Stored names may
// be Windows paths; the places made here use "/".
QStringList GraphicPathCandidates(const QString& name, const QString& jobFolder, const QString& jobTitle,
                                  bool untitled, const QStringList& searchPaths);

} // namespace jobfile
