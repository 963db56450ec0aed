#pragma once

#include "com/unknown.h"
#include "storage/storagetypes.h"

// The structured-storage interfaces. Every pointer a call hands out carries a reference the
// receiver gives back with Release. Sizes and offsets are 64-bit; byte counts of one call
// are 32-bit. Every call returns an HRESULT; out values are written only on success unless a
// call says otherwise.

// A byte array a compound file lives in: a file, or memory.
class ILockBytes : public IUnknown {
public:
    virtual HRESULT ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
    virtual HRESULT Flush() = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER cb) = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
    virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;

protected:
    ~ILockBytes() override = default;
};

// A sequence of bytes with a seek pointer.
class IStream : public IUnknown {
public:
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
    virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
    // Copies up to cb bytes from this stream's seek pointer to pstm's; both pointers advance.
    virtual HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                           ULARGE_INTEGER* pcbWritten) = 0;
    virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
    virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
    // A second stream over the same bytes with its own seek pointer, starting where this one is.
    virtual HRESULT Clone(IStream** ppstm) = 0;

protected:
    ~IStream() override = default;
};

// Walks the elements of a storage. Next returns S_OK when it filled celt records and S_FALSE
// when fewer were left.
class IEnumSTATSTG : public IUnknown {
public:
    virtual HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) = 0;
    virtual HRESULT Skip(ULONG celt) = 0;
    virtual HRESULT Reset() = 0;

protected:
    ~IEnumSTATSTG() override = default;
};

// A folder of named streams and storages. Element names are at most 31 UTF-16 characters,
// none of '/', '\\', ':' or '!', and are compared without regard to case. Child elements are
// opened with STGM_SHARE_EXCLUSIVE, and at most once at a time.
class IStorage : public IUnknown {
public:
    virtual HRESULT CreateStream(const char16_t* pwcsName, DWORD grfMode, IStream** ppstm) = 0;
    virtual HRESULT OpenStream(const char16_t* pwcsName, DWORD grfMode, IStream** ppstm) = 0;
    virtual HRESULT CreateStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstg) = 0;
    virtual HRESULT OpenStorage(const char16_t* pwcsName, DWORD grfMode, IStorage** ppstg) = 0;
    // Copies every element and the class id of this storage into pstgDest, replacing
    // streams of the same name there and merging into storages of the same name.
    virtual HRESULT CopyTo(IStorage* pstgDest) = 0;
    virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
    virtual HRESULT Revert() = 0;
    // The elements in the format's order: shorter names first, then by upper-cased name.
    virtual HRESULT EnumElements(IEnumSTATSTG** ppenum) = 0;
    virtual HRESULT DestroyElement(const char16_t* pwcsName) = 0;
    virtual HRESULT RenameElement(const char16_t* pwcsOldName, const char16_t* pwcsNewName) = 0;
    virtual HRESULT SetClass(REFCLSID clsid) = 0;
    virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;

protected:
    ~IStorage() override = default;
};

constexpr IID IID_ILockBytes = {0x0000000A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_IEnumSTATSTG = {0x0000000D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
