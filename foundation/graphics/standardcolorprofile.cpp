/*
 * Makes the sRGB profile available under its fixed name, writing the standard one only when the
 * lookup finds none.
 */
#include "foundation/graphics/standardcolorprofile.h"

#include "foundation/foundationlog.h"
#include "foundation/graphics/colorprofilepath.h"
#include "icm/profile.h"

#include <QDir>

const char* const kStandardColorProfileName = "sRGB Color Space Profile.icm";

bool InstallStandardColorProfile()
{
    const QString name = QString::fromLatin1(kStandardColorProfileName);
    QString path;
    // A file found under this name ends the work; its contents are not compared or rewritten.
    if (ResolveColorProfilePath(name, path))
        return true;
    const QString folder = GetColorDirectoryPath();
    // mkpath also creates missing parents and succeeds when the folder already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        qCWarning(lcFoundation) << "cannot make the colour folder" << folder;
        return false;
    }
    const std::unique_ptr<icm::Profile> profile = icm::Profile::StandardSrgb();
    return profile && profile->Save(QDir(folder).filePath(name));
}
