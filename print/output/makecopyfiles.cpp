/*
 * Turns one written output file into a numbered set by moving it to the first copy's path and
 * copying that to the rest. The plain overload only builds the bracketed names and passes them to
 * the general one. The first failure ends the work: it is recorded in the back end, and copies
 * already made stay on disk.
 */
#include "print/output/makecopyfiles.h"

#include "foundation/files/filemove.h"
#include "foundation/files/pathtext.h"
#include "print/output/outputfilecopy.h"
#include "print/output/printoutputlog.h"
#include "print/output/printto.h"
#include "win/errnoerror.h"

#include <QFile>

namespace {

QString CopyName(const QString& base, std::int32_t number, const QString& ext)
{
    return base + u'[' + QString::number(number) + QStringLiteral("].") + ext;
}

QString Failed(CPrintTo& backEnd, int error, const QString& target)
{
    qCWarning(lcPrintOutput) << "cannot make the copy file" << target << ":" << error;
    backEnd.RecordError(win::HResultFromErrno(error), false);
    return QString();
}

} // namespace

QString MakeCopyFiles(CPrintTo& backEnd, const QString& path, std::int32_t copies)
{
    const QString base = AddTrailingBackslash(GetFolderFromPath(path)) + GetFileTitleFromPath(path);
    const QString ext = GetFileExtension(path);
    return MakeCopyFiles(backEnd, path, copies, [&](std::int32_t number) { return CopyName(base, number, ext); });
}

QString MakeCopyFiles(CPrintTo& backEnd, const QString& path, std::int32_t copies,
                      const std::function<QString(std::int32_t)>& nameOf)
{
    const QString first = nameOf(1);
    // The first copy takes the written file's place; a file left by an earlier run goes first,
    // as the move never replaces one.
    QFile::remove(first);
    if (const int error = MoveFileNoReplace(path, first))
        return Failed(backEnd, error, first);
    // Copies are taken from the first, since nothing is left at path after the move. With copies
    // at 1 or less the loop does not run.
    for (std::int32_t n = 2; n <= copies; ++n) {
        const QString target = nameOf(n);
        if (const int error = CopyOutputFile(first, target))
            return Failed(backEnd, error, target);
    }
    return first;
}
