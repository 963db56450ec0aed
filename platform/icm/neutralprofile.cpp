#include "icm/neutralprofile.h"

#include "icm/icmlog.h"
#include "icm/profile.h"

#include <QDir>
#include <QTemporaryFile>

#include <memory>

namespace icm {

QString NeutralProfilePath()
{
    // Held open to the end so that the file stays as long as a context may name it; the
    // temporary file removes itself when the program ends.
    static std::unique_ptr<QTemporaryFile> file;
    if (file)
        return file->fileName();
    CalibratedRgb neutral;
    neutral.endPoints.fill(1.0);
    neutral.gammas.fill(1.0);
    const std::unique_ptr<Profile> profile = Profile::WrittenFromCalibratedRgb(neutral);
    const QByteArray bytes = profile ? profile->Bytes() : QByteArray();
    if (bytes.isEmpty())
        return {};
    auto made = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("ICMXXXXXX")));
    if (!made->open() || !made->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || made->write(bytes) != bytes.size() || !made->flush()) {
        qCWarning(lcIcm) << "cannot write the neutral colour profile" << made->errorString();
        return {};
    }
    file = std::move(made);
    return file->fileName();
}

} // namespace icm
