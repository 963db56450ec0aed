/*
 * Stands for a profile as a file on disk, either one named by a text or a temporary copy filled
 * from a reader. The copy changes owner on the way: the streamer deletes it until Keep is called,
 * and from then on the profile must. The descriptions are read only when asked for, so a profile
 * can be built over a file that turns out to be missing. Failures are logged and thrown through
 * Throw.
 */
#include "render/colorprofile.h"

#include "render/iccdescriptions.h"
#include "render/renderlog.h"

#include "foundation/errors/myexception.h"
#include "foundation/files/filesystem.h"
#include "foundation/graphics/colorprofilepath.h"
#include "win/win32error.h"

#include <QDir>
#include <QFile>

namespace {

[[noreturn]] void Throw(DWORD error, const QString& what)
{
    qCWarning(lcRender) << what;
    throw CMyException(HRESULT_FROM_WIN32(error), what);
}

// The temporary file a stored profile is copied into; it deletes the file unless a profile
// took it over.
class ProfileStreamer : public ColorProfile::ProfileStream {
public:
    ProfileStreamer()
    {
        MakeTempFileName(QString(), QStringLiteral("ICM"), 0, m_path);
        if (m_path.isEmpty())
            Throw(ERROR_PATH_NOT_FOUND, QStringLiteral("cannot make a temporary colour profile file"));
        m_file.setFileName(m_path);
        // The copy may come from a job the user alone may read.
        if (!m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || !m_file.open(QIODevice::WriteOnly)) {
            // The text is saved first because the removal may replace it. The file is removed here
            // since a destructor does not run for an object whose constructor throws.
            const QString error = m_file.errorString();
            m_file.remove();
            Throw(ERROR_ACCESS_DENIED, QStringLiteral("cannot write the temporary colour profile %1: %2").arg(m_path, error));
        }
    }
    ~ProfileStreamer()
    {
        m_file.close();
        // A failed removal is only logged, as a destructor must not throw.
        if (!m_kept && !QFile::remove(m_path))
            qCWarning(lcRender) << "cannot remove the temporary colour profile" << m_path;
    }
    ProfileStreamer(const ProfileStreamer&) = delete;
    ProfileStreamer& operator=(const ProfileStreamer&) = delete;

    void write(const char* data, std::uint32_t size) override
    {
        // A short write counts as a failure too, not just the -1 of an error.
        if (m_file.write(data, size) != qint64(size))
            Throw(ERROR_HANDLE_EOF, QStringLiteral("cannot write the temporary colour profile %1: %2").arg(m_path, m_file.errorString()));
    }

    // Closes the file for a profile that keeps it.
    const QString& Keep()
    {
        // Flushed first so that a late write error is noticed. Until m_kept is set the destructor
        // still deletes the file, so a throw here leaves nothing behind.
        if (!m_file.flush())
            Throw(ERROR_HANDLE_EOF, QStringLiteral("cannot write the temporary colour profile %1").arg(m_path));
        m_file.close();
        m_kept = true;
        return m_path;
    }

private:
    QString m_path;
    QFile m_file;
    bool m_kept = false;
};

} // namespace

ColorProfile::ColorProfile(const QString& text)
    : m_path(text)
    , m_name(text)
{
    QString classified = text;
    const ProfilePathKind kind = ClassifyProfilePath(classified, false, false);
    if (kind == ProfilePathKind::Invalid)
        Throw(ERROR_INVALID_NAME, QStringLiteral("invalid colour profile path %1").arg(text));
    if (kind == ProfilePathKind::Relative) {
        QString found;
        // A name that no folder holds still gets a full path in the user's folder. The missing
        // file shows up later, when GetDescriptions tries to open it.
        m_path = ResolveColorProfilePath(text, found) ? found : QDir(GetColorDirectoryPath()).filePath(text);
        return;
    }
    // Shortens only the name; m_path keeps the full path for opening the file.
    if (!MakeColorProfilePathRelative(m_name))
        Throw(ERROR_INVALID_NAME, QStringLiteral("invalid colour profile path %1").arg(text));
}

ColorProfile::ColorProfile(ProfileReader& reader)
{
    // If the reader or Keep throws, this local's destructor removes the partial copy.
    ProfileStreamer streamer;
    reader.stream(streamer);
    m_path = streamer.Keep();
    m_name = m_path;
    m_copy = std::make_unique<QFile>(m_path);
    if (!m_copy->open(QIODevice::ReadOnly)) {
        const QString error = m_copy->errorString();
        m_copy.reset();
        // Keep has ended the streamer's duty and this object's destructor will not run after the
        // throw, so the file is removed by hand.
        QFile::remove(m_path);
        Throw(ERROR_ACCESS_DENIED, QStringLiteral("cannot hold the temporary colour profile %1: %2").arg(m_path, error));
    }
}

ColorProfile::~ColorProfile()
{
    // Only a profile made from a reader holds a copy; a file named by a text is left on disk.
    if (!m_copy)
        return;
    m_copy->close();
    if (!m_copy->remove())
        qCWarning(lcRender) << "cannot remove the temporary colour profile" << m_path << m_copy->errorString();
}

const std::array<QString, 4>& ColorProfile::GetDescriptions()
{
    if (m_descriptions)
        return *m_descriptions;
    iccFileReader file;
    if (!file.Open(m_path))
        Throw(ERROR_FILE_NOT_FOUND, QStringLiteral("cannot open the colour profile %1").arg(m_path));
    iccReadDesc texts;
    if (ReadIccProfile(file, qyv::IccHostByteOrder, texts) < 0)
        Throw(ERROR_PROFILE_NOT_FOUND, QStringLiteral("no readable colour profile in %1").arg(m_path));
    // Stored only after a successful read, so after a failure the next call tries again.
    m_descriptions = texts.Texts();
    return *m_descriptions;
}
