#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class CPrintTo;

// For output that makes one file per copy: the file at path becomes "name[1].ext" beside it
// and is copied to "name[2].ext" … "name[copies].ext" (an earlier file of each name is
// replaced), so that no file keeps the plain name. The path of the first copy, or an empty
// text once the system's error is recorded in the back end's run.
QString MakeCopyFiles(CPrintTo& backEnd, const QString& path, std::int32_t copies);
// The same with the copies named by nameOf (the path of copy n, from 1).
QString MakeCopyFiles(CPrintTo& backEnd, const QString& path, std::int32_t copies,
                      const std::function<QString(std::int32_t)>& nameOf);
