/*
 * Puts the IStream interface over a global memory block. Each stream has its own seek position but
 * shares the GlobalBlockOwner with its clones, so a write or resize through one is seen by the
 * others, and the block's owner goes with the last of them. Read and CopyTo both take their bytes
 * through readAt, which moves the position. CreateStreamOnHGlobal makes the first stream at
 * position 0; further ones over the same owner come from Clone.
 */
#include "storage/comobject.h"
#include "storage/globalblock.h"
#include "storage/streamsupport.h"

#include <memory>

namespace storage {
namespace {

// A stream over a global memory block. It has no name and no region locks; Commit and
// Revert have nothing to do.
class HGlobalStream final : public ComObject<IStream, IID_IStream> {
public:
    HGlobalStream(std::shared_ptr<GlobalBlockOwner> owner, std::uint64_t position)
        : owner_(std::move(owner)), position_(position)
    {
    }

    HGLOBAL handle() const { return owner_->handle(); }

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (pcbRead)
            *pcbRead = 0;
        if (!pv && cb > 0)
            return STG_E_INVALIDPOINTER;
        // A read that gets fewer bytes than asked still returns S_OK, so the caller has to look at
        // the count.
        const std::size_t n = readAt(static_cast<std::byte*>(pv), cb);
        if (pcbRead)
            *pcbRead = static_cast<ULONG>(n);
        return S_OK;
    }

    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (pcbWritten)
            *pcbWritten = 0;
        if (!pv && cb > 0)
            return STG_E_INVALIDPOINTER;
        // Writes at the seek position, which moves only after success; a failed write can be
        // repeated from the same place.
        const HRESULT hr = owner_->memory().WriteAt(position_, pv, cb);
        if (FAILED(hr))
            return hr;
        position_ += cb;
        if (pcbWritten)
            *pcbWritten = cb;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override
    {
        std::uint64_t target = 0;
        // The target goes into a local first, so a refused seek leaves the position as it was.
        const HRESULT hr = SeekTarget(position_, owner_->memory().Size(), dlibMove, dwOrigin, &target);
        if (FAILED(hr))
            return hr;
        position_ = target;
        if (plibNewPosition)
            plibNewPosition->QuadPart = position_;
        return S_OK;
    }

    // The seek position is not adjusted: after shrinking from 100 bytes to 10, a stream at 50
    // stays at 50.
    HRESULT SetSize(ULARGE_INTEGER libNewSize) override { return owner_->memory().Resize(libNewSize.QuadPart); }

    HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override
    {
        if (!pstm)
            return STG_E_INVALIDPOINTER;
        // Reading through readAt moves this stream's position along with the copy, as CopyTo
        // requires.
        const auto read = [this](std::byte* buffer, std::size_t len) { return readAt(buffer, len); };
        return CopyStreamBytes(read, pstm, cb.QuadPart, pcbRead, pcbWritten);
    }

    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT Stat(STATSTG* pstatstg, DWORD) override
    {
        if (!pstatstg)
            return STG_E_INVALIDPOINTER;
        *pstatstg = STATSTG{};
        pstatstg->type = STGTY_STREAM;
        pstatstg->cbSize.QuadPart = owner_->memory().Size();
        pstatstg->grfMode = STGM_READWRITE;
        return S_OK;
    }

    // The clone takes the position by value: both start at the same byte and then move
    // independently.
    HRESULT Clone(IStream** ppstm) override
    {
        if (!ppstm)
            return STG_E_INVALIDPOINTER;
        *ppstm = new HGlobalStream(owner_, position_);
        return S_OK;
    }

private:
    ~HGlobalStream() override = default;

    std::size_t readAt(std::byte* buffer, std::size_t len)
    {
        const std::size_t n = owner_->memory().ReadAt(position_, buffer, len);
        position_ += n;
        return n;
    }

    // Shared with the clones; the last one to go destroys the owner, which frees the block if it
    // was asked to.
    std::shared_ptr<GlobalBlockOwner> owner_;
    std::uint64_t position_;
};

} // namespace
} // namespace storage

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, bool fDeleteOnRelease, IStream** ppstm)
{
    if (!ppstm)
        return E_INVALIDARG;
    *ppstm = nullptr;
    // The out pointer is set only once both the owner and the stream exist, so it stays null when
    // memory runs out.
    return storage::WrapGivenOrNewBlock(hGlobal, [&](HGLOBAL block) {
        *ppstm = new storage::HGlobalStream(std::make_shared<storage::GlobalBlockOwner>(block, fDeleteOnRelease), 0);
    });
}

HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal)
{
    if (!phglobal)
        return E_INVALIDARG;
    // Recognises only this class; a null pointer or another kind of stream gives null here.
    const auto* stream = dynamic_cast<const storage::HGlobalStream*>(pstm);
    if (!stream)
        return E_INVALIDARG;
    *phglobal = stream->handle();
    return S_OK;
}
