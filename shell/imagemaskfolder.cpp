#include "shell/imagemaskfolder.h"

#include "registry/profile.h"
#include "shell/shelllog.h"

QString& TheImageMaskFolder()
{
    static QString folder;
    return folder;
}

namespace {

// Where the folder is kept: one value of the profile's section for remembered folders.
const QString kSection = QStringLiteral("Paths");
const QString kEntry = QStringLiteral("Image Masks");

} // namespace

void LoadImageMaskFolder()
{
    TheImageMaskFolder() = GetProfileString(kSection, kEntry);
}

void SaveImageMaskFolder()
{
    if (!WriteProfileString(kSection, kEntry, TheImageMaskFolder()))
        qCWarning(lcShell) << "cannot save the mask folder" << TheImageMaskFolder();
}
