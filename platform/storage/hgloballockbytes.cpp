/*
 * Puts the ILockBytes interface over a global memory block. Reads, writes and resizing go through
 * the MemoryBytes of the GlobalBlockOwner member, which also decides at destruction whether the
 * block is freed. CreateILockBytesOnHGlobal wraps a given or new block, and
 * GetHGlobalFromILockBytes finds the way back from the interface to the handle.
 */
#include "storage/comobject.h"
#include "storage/globalblock.h"

namespace storage {
namespace {

// A byte array over a global memory block, growing it as it is written past its end.
class HGlobalLockBytes final : public ComObject<ILockBytes, IID_ILockBytes> {
public:
    HGlobalLockBytes(HGLOBAL block, bool deleteOnRelease) : owner_(block, deleteOnRelease) {}

    HGLOBAL handle() const { return owner_.handle(); }

    HRESULT ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead) override
    {
        // Cleared first, so that the count is defined on the error return too.
        if (pcbRead)
            *pcbRead = 0;
        if (!pv && cb > 0)
            return STG_E_INVALIDPOINTER;
        const std::size_t n = owner_.memory().ReadAt(ulOffset.QuadPart, pv, cb);
        if (pcbRead)
            *pcbRead = static_cast<ULONG>(n);
        return S_OK;
    }

    HRESULT WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten) override
    {
        if (pcbWritten)
            *pcbWritten = 0;
        if (!pv && cb > 0)
            return STG_E_INVALIDPOINTER;
        // The write counts as all or nothing: success reports the full cb, failure leaves the
        // count at 0.
        const HRESULT hr = owner_.memory().WriteAt(ulOffset.QuadPart, pv, cb);
        if (FAILED(hr))
            return hr;
        if (pcbWritten)
            *pcbWritten = cb;
        return S_OK;
    }

    // The block is the only place the bytes live, so there is nothing to flush.
    HRESULT Flush() override { return S_OK; }
    HRESULT SetSize(ULARGE_INTEGER cb) override { return owner_.memory().Resize(cb.QuadPart); }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT Stat(STATSTG* pstatstg, DWORD) override
    {
        if (!pstatstg)
            return STG_E_INVALIDPOINTER;
        *pstatstg = STATSTG{};
        pstatstg->type = STGTY_LOCKBYTES;
        pstatstg->cbSize.QuadPart = owner_.memory().Size();
        return S_OK;
    }

private:
    ~HGlobalLockBytes() override = default;

    GlobalBlockOwner owner_;
};

} // namespace
} // namespace storage

HRESULT CreateILockBytesOnHGlobal(HGLOBAL hGlobal, bool fDeleteOnRelease, ILockBytes** pplkbyt)
{
    if (!pplkbyt)
        return E_INVALIDARG;
    *pplkbyt = nullptr;
    // If the block is made here and fDeleteOnRelease is false, it outlives the byte array; its
    // handle can be had from GetHGlobalFromILockBytes while the array exists.
    return storage::WrapGivenOrNewBlock(hGlobal, [&](HGLOBAL block) {
        *pplkbyt = new storage::HGlobalLockBytes(block, fDeleteOnRelease);
    });
}

HRESULT GetHGlobalFromILockBytes(ILockBytes* plkbyt, HGLOBAL* phglobal)
{
    if (!phglobal)
        return E_INVALIDARG;
    // The cast gives null both for a null pointer and for another class's byte array, so both end
    // in E_INVALIDARG.
    const auto* bytes = dynamic_cast<const storage::HGlobalLockBytes*>(plkbyt);
    if (!bytes)
        return E_INVALIDARG;
    *phglobal = bytes->handle();
    return S_OK;
}
