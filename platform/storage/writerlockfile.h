#pragma once

#include "win/hresult.h"

#include <QByteArray>

#include <memory>

namespace storage {

// Where the file system refuses byte-range locks, a writer keeps other writers out with a
// file beside the one it writes ("<file>.~lock"), made in one step so that of two writers
// only one gets it, and removed again with this object. A writer that crashed leaves it
// behind, and the file can then not be written until it is removed by hand.
class WriterLockFile {
public:
    // STG_E_LOCKVIOLATION when another writer holds the lock file.
    static HRESULT Acquire(const QByteArray& path, std::unique_ptr<WriterLockFile>* out);
    static QByteArray LockPathOf(const QByteArray& path);

    ~WriterLockFile();
    WriterLockFile(const WriterLockFile&) = delete;
    WriterLockFile& operator=(const WriterLockFile&) = delete;

private:
    explicit WriterLockFile(QByteArray lockPath) : lockPath_(std::move(lockPath)) {}

    QByteArray lockPath_;
};

} // namespace storage
