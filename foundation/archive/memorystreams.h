#pragma once

#include "storage/comobject.h"
#include "storage/interfaces.h"
#include "storage/memorybytes.h"

#include <QByteArray>

#include <cstdint>

// COM objects over a byte array in memory, for code that speaks ILockBytes or IStream
// (structured storage, the imaging engine's load and save, design templates): blobs of the
// databases are read and written through them, and objects are saved into memory to digest
// their saved form. Each starts with the one reference its creator holds and deletes itself
// with the last Release. Offsets, sizes and moves are 32-bit: one beyond 32 bits is refused
// with STG_E_INVALIDFUNCTION, never cut to its low bits. No locking: one thread at a time.

// A byte array for compound files in memory, over an array somebody else owns, which it
// grows as it is written and never frees.
class CBytes_ILockBytes : public storage::ComObject<ILockBytes, IID_ILockBytes> {
public:
    explicit CBytes_ILockBytes(QByteArray* bytes);

    // Copies what there is from the offset; nothing at or beyond the end.
    HRESULT ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead) override;
    // Grows the array as far as the write reaches, a gap before the offset zero-filled;
    // E_OUTOFMEMORY, nothing written, when it cannot grow.
    HRESULT WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Flush() override;
    HRESULT SetSize(ULARGE_INTEGER cb) override;
    HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    // The type STGTY_LOCKBYTES and the array's size; no name.
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;

protected:
    ~CBytes_ILockBytes() override;

private:
    storage::ByteArrayBytes m_memory;
};

// A stream over a byte array: a caller's, which must outlive the stream, or one of its own,
// empty at first, whose bytes the creator takes afterwards. Writing grows the array; the
// stream cannot seek past its end.
class CBytes_IStream : public storage::ComObject<IStream, IID_IStream> {
public:
    CBytes_IStream();
    explicit CBytes_IStream(QByteArray* bytes);

    // The bytes of the array in use.
    const QByteArray& GetBytes() const { return *m_bytes; }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
    // STG_E_INVALIDFUNCTION for an unknown origin or a move beyond 32 bits,
    // STG_E_INVALIDPOINTER for a place before the start or beyond the end; the position is
    // kept on either.
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    // Does nothing: the array keeps its size.
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
    // These are not offered: E_NOTIMPL.
    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
    HRESULT Clone(IStream** ppstm) override;

protected:
    ~CBytes_IStream() override;

private:
    QByteArray m_own;
    QByteArray* m_bytes;
    storage::ByteArrayBytes m_memory;
    std::uint32_t m_position = 0;
};

// A stream over its own array into which objects are saved to digest their saved form
// (MD5OfByteArray of its bytes); a class of its own so that the saving code can tell it.
class CMD5_IStream : public CBytes_IStream {
public:
    CMD5_IStream() = default;

protected:
    ~CMD5_IStream() override = default;
};
