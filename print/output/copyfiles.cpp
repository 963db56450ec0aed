/*
 * Turns one written file into numbered copies by renaming it to copy 1 and copying that for the
 * rest.
 */
#include "print/output/copyfiles.h"

#include "foundation/files/filemove.h"
#include "print/output/printoutputlog.h"
#include "print/output/printto.h"
#include "win/errnoerror.h"

#include <QFile>

namespace {

// Works on its own copy of the path and replaces each occurrence of the code: "a#copy#.bmp" with 2
// gives "a2.bmp".
QString CopyPath(QString path, std::int32_t number)
{
    return path.replace(QLatin1String(kCopyNumberCode), QString::number(number));
}

} // namespace

QString MakeCopyFiles(CPrintTo& backEnd, const QString& path, std::int32_t copies)
{
    const QString first = CopyPath(path, 1);
    // The move below refuses an existing target, so an old copy 1 has to go first.
    if (QFile::exists(first) && !QFile::remove(first)) {
        qCWarning(lcPrintOutput, "%s could not be replaced", qUtf8Printable(first));
        backEnd.RecordLastError();
        return QString();
    }
    if (const int error = MoveFileNoReplace(path, first); error != 0) {
        qCWarning(lcPrintOutput, "%s could not be renamed to %s", qUtf8Printable(path), qUtf8Printable(first));
        backEnd.RecordError(win::HResultFromErrno(error), false);
        return QString();
    }
    // With copies at 1 or less the loop does not run. QFile::copy does not overwrite, hence the
    // removal first; a failure leaves the copies already made in place.
    for (std::int32_t i = 2; i <= copies; ++i) {
        const QString copy = CopyPath(path, i);
        if ((QFile::exists(copy) && !QFile::remove(copy)) || !QFile::copy(first, copy)) {
            qCWarning(lcPrintOutput, "%s could not be copied to %s", qUtf8Printable(first), qUtf8Printable(copy));
            backEnd.RecordLastError();
            return QString();
        }
    }
    return first;
}
