#pragma once

#include "storage/comobject.h"
#include "storage/interfaces.h"

namespace storage {

// The byte array of a compound file kept in a file: positioned reads and writes on a file
// descriptor the object owns. Closing the descriptor also drops the sharing locks taken on
// it (ShareLocks).
class FileLockBytes final : public ComObject<ILockBytes, IID_ILockBytes> {
public:
    explicit FileLockBytes(int fd) : fd_(fd) {}

    HRESULT ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Flush() override;
    HRESULT SetSize(ULARGE_INTEGER cb) override;
    HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

private:
    ~FileLockBytes() override;

    int fd_;
};

// The storage error for a failed open or create of a file (errno value).
HRESULT OpenErrorFromErrno(int error);

// An unnamed temporary file, gone when released: where a transaction keeps the sectors it
// has written until they are committed.
HRESULT CreateScratchLockBytes(ILockBytes** ppLkbyt);

} // namespace storage
