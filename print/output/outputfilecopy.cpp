/*
 * Copies a file through the standard library's non-throwing form, so that a failure comes back as
 * the error code's number.
 */
#include "print/output/outputfilecopy.h"

#include <QFile>

#include <filesystem>
#include <system_error>

int CopyOutputFile(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
    return error.value();
}
