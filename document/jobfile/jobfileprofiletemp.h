#pragma once

#include <QFile>
#include <QString>

#include <memory>

namespace jobfile {

// A private temporary file ("~vq" and a number, ".tmp", mode 0600, in the user's temporary
// folder) that holds a changed colour profile of a job file until it is saved. Open for
// reading and writing from its making; closed and deleted with the object.
class ProfileTempFile {
public:
    // Up to three tries; raises CMyException with the system error of the last one.
    static std::unique_ptr<ProfileTempFile> Create();
    ProfileTempFile(const ProfileTempFile&) = delete;
    ProfileTempFile& operator=(const ProfileTempFile&) = delete;
    ~ProfileTempFile();

    QFile& File() { return m_file; }
    QString Path() const { return m_file.fileName(); }
    // Writes all of the bytes; raises CMyException with the system error when that fails.
    void Write(const char* data, qint64 size);
    // Back to the first byte; raises CMyException with the system error when that fails.
    void Rewind();
    // Reads up to size bytes at the current place; the count, 0 at the end. Raises
    // CMyException with the system error when the read fails.
    qint64 Read(char* data, qint64 size);

private:
    explicit ProfileTempFile(const QString& path);

    QFile m_file;
};

} // namespace jobfile
