#pragma once

#include "storage/comobject.h"
#include "storage/compoundfile.h"
#include "storage/interfaces.h"

#include <cstdint>
#include <memory>

namespace storage {

// A stream of a compound file, with its own seek pointer. Region locks are not offered
// (STG_E_INVALIDFUNCTION); Commit and Revert have nothing to do, since a stream's writes go
// straight to its storage.
class StreamObject final : public ComObject<IStream, IID_IStream> {
public:
    StreamObject(std::shared_ptr<cfb::CompoundFile> file, std::uint32_t sid, DWORD mode, std::uint64_t position = 0);

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override;
    HRESULT Commit(DWORD grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
    HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
    HRESULT Clone(IStream** ppstm) override;

private:
    ~StreamObject() override;

    std::shared_ptr<cfb::CompoundFile> file_;
    std::uint32_t sid_;
    DWORD mode_;
    std::uint32_t generation_;
    std::uint32_t life_;
    std::uint64_t position_;
};

} // namespace storage
