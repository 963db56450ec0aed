#include "storage/comobject.h"
#include "storage/globalblock.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace storage {
namespace {

// A byte array over a global memory block, growing it as it is written past its end.
class HGlobalLockBytes final : public ComObject<ILockBytes, IID_ILockBytes> {
public:
    HGlobalLockBytes(HGLOBAL block, bool deleteOnRelease) : owner_(block, deleteOnRelease) {}

    HGLOBAL handle() const { return owner_.handle(); }

    HRESULT ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead) override
    {
        if (pcbRead)
            *pcbRead = 0;
        if (!pv && cb > 0)
            return STG_E_INVALIDPOINTER;
        const std::vector<std::byte>& bytes = owner_.bytes();
        if (ulOffset.QuadPart >= bytes.size() || cb == 0)
            return S_OK;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(cb, bytes.size() - ulOffset.QuadPart));
        std::memcpy(pv, bytes.data() + ulOffset.QuadPart, n);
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
        std::vector<std::byte>& bytes = owner_.bytes();
        const std::uint64_t end = ulOffset.QuadPart + cb;
        if (end > bytes.size()) {
            const HRESULT hr = ResizeBlock(bytes, end);
            if (FAILED(hr))
                return hr;
        }
        if (cb > 0)
            std::memcpy(bytes.data() + ulOffset.QuadPart, pv, cb);
        if (pcbWritten)
            *pcbWritten = cb;
        return S_OK;
    }

    HRESULT Flush() override { return S_OK; }
    HRESULT SetSize(ULARGE_INTEGER cb) override { return ResizeBlock(owner_.bytes(), cb.QuadPart); }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

    HRESULT Stat(STATSTG* pstatstg, DWORD) override
    {
        if (!pstatstg)
            return STG_E_INVALIDPOINTER;
        *pstatstg = STATSTG{};
        pstatstg->type = STGTY_LOCKBYTES;
        pstatstg->cbSize.QuadPart = owner_.bytes().size();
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
    const bool made = !hGlobal;
    if (made) {
        hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!hGlobal)
            return E_OUTOFMEMORY;
    }
    try {
        *pplkbyt = new storage::HGlobalLockBytes(hGlobal, fDeleteOnRelease);
    } catch (const std::bad_alloc&) {
        if (made)
            GlobalFree(hGlobal);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT GetHGlobalFromILockBytes(ILockBytes* plkbyt, HGLOBAL* phglobal)
{
    if (!phglobal)
        return E_INVALIDARG;
    const auto* bytes = dynamic_cast<const storage::HGlobalLockBytes*>(plkbyt);
    if (!bytes)
        return E_INVALIDARG;
    *phglobal = bytes->handle();
    return S_OK;
}
