#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

// Points the user's and the system's data folders ("user" and "system" under a fresh folder)
// away from the real ones for the life of the object, so that no test finds or writes the
// user's own colour profiles; the variables' earlier values come back afterwards.
class TemporaryDataFolders {
public:
    TemporaryDataFolders()
        : m_home(qgetenv("XDG_DATA_HOME"))
        , m_dirs(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("user"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_folder.filePath(QStringLiteral("system"))));
    }
    ~TemporaryDataFolders()
    {
        qputenv("XDG_DATA_HOME", m_home);
        qputenv("XDG_DATA_DIRS", m_dirs);
    }
    TemporaryDataFolders(const TemporaryDataFolders&) = delete;
    TemporaryDataFolders& operator=(const TemporaryDataFolders&) = delete;

    QString filePath(const QString& relative) const { return m_folder.filePath(relative); }

    // Writes the bytes to the file at the path under the fresh folder; its full path.
    QString Put(const QString& relative, const QByteArray& bytes = {}) const
    {
        const QString path = filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_home;
    QByteArray m_dirs;
};
