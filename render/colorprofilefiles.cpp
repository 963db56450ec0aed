/*
 * Finds profile files by listing the colour folders, by looking up the standard profile, or by
 * asking the user. The functions share no state. The two that give a single path put it in the
 * caller's string and tell by their result whether there is one.
 */
#include "render/colorprofilefiles.h"

#include "render/renderlog.h"

#include "foundation/graphics/colorprofilepath.h"
#include "foundation/graphics/standardcolorprofile.h"
#include "icm/profile.h"
#include "shell/fileopendialog.h"

#include <QFileInfo>
#include <QPaintDevice>

QStringList EnumColorProfileNames(std::uint32_t dataColorSpace)
{
    QStringList names;
    for (const QString& path : icm::ListProfiles(GetColorFolderPaths(), dataColorSpace)) {
        const QString name = QFileInfo(path).fileName();
        // Case is ignored: once "A.icc" is listed, "a.icc" from a later folder is dropped.
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

int AddIcmProfileName(const QString& name, QStringList& names)
{
    names.append(name);
    return 1;
}

bool GetDeviceColorProfile(const QPaintDevice& device, QString& path)
{
    if (ResolveColorProfilePath(QString::fromLatin1(kStandardColorProfileName), path))
        return true;
    qCWarning(lcRender) << "no sRGB profile for the device of type" << device.devType();
    return false;
}

bool BrowseColorProfile(QString& path, QWidget* parent)
{
    // Classification works on a copy, so a cancelled dialog leaves the caller's path as it was.
    QString current = path;
    const bool absolute = ClassifyProfilePath(current, false, false) == ProfilePathKind::Absolute;
    CFileOpenDialog dialog(QStringLiteral("Browse for Color Profile"), absolute ? QString() : GetColorDirectoryPath(),
        parent, QStringLiteral("Color Profiles (*.icm;*.icc)|*.icm;*.icc||"));
    if (!path.isEmpty())
        dialog.selectFile(path);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    path = dialog.GetPathName();
    return true;
}
