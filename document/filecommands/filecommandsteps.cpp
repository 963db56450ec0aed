/*
 * Warns the user when a close failed while passing its answer through unchanged, and moves the
 * working folder along with job files.
 */
#include "document/filecommands/filecommandsteps.h"

#include "document/filecommands/filecommandtexts.h"
#include "document/jobpaths.h"
#include "foundation/errors/messagepresenter.h"
#include "foundation/files/pathtext.h"

#include <QDir>

void SayJobNotClosed()
{
    ShowMessage(JobNotClosedText(), QMessageBox::Warning, QMessageBox::Ok);
}

bool ClosedOrSaidSo(bool closed)
{
    if (!closed)
        SayJobNotClosed();
    return closed;
}

void SetWorkingFolder(const QString& path)
{
    // An empty path, as an untitled job may have, leaves the folder alone.
    if (!path.isEmpty() && IsJobFilePath(path))
        QDir::setCurrent(GetFolderFromPath(path));
}
