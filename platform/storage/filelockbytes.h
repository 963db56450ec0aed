#pragma once

#include "storage/comobject.h"
#include "storage/interfaces.h"
#include "storage/writerlockfile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace storage {

// The byte array of a compound file kept in a file: positioned reads and writes on a file
// descriptor the object owns. Closing the descriptor also drops the sharing locks taken on
// it (ShareLocks), and the lock file of a file system without locks goes with the object.
// Offsets past what a file can address are refused (STG_E_INVALIDFUNCTION).
class FileLockBytes final : public ComObject<ILockBytes, IID_ILockBytes> {
public:
    explicit FileLockBytes(int fd, std::unique_ptr<WriterLockFile> writerLock = nullptr)
        : fd_(fd), writerLock_(std::move(writerLock))
    {
    }

    HRESULT ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Flush() override;
    HRESULT SetSize(ULARGE_INTEGER cb) override;
    HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

    // Writes head and then tail from offset in one system call where it can, so that
    // bytes held back from one write go out with the next without being copied to it.
    HRESULT WriteAtPair(std::uint64_t offset, const std::byte* head, std::size_t headLen, const std::byte* tail,
                        std::size_t tailLen);

private:
    ~FileLockBytes() override;

    int fd_;
    std::unique_ptr<WriterLockFile> writerLock_;
};

// The storage error for a failed open or create of a file (errno value).
HRESULT OpenErrorFromErrno(int error);

// An unnamed temporary file, gone when released: where a transaction keeps the sectors it
// has written until they are committed.
HRESULT CreateScratchLockBytes(ILockBytes** ppLkbyt);

} // namespace storage
