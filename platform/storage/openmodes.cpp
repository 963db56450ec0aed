/*
 * Checks STGM open flags by masking out their access and sharing fields. Both checks first refuse
 * flags outside the allowed set and malformed field values, then apply the sharing and
 * write-access rules of their kind.
 */
#include "storage/openmodes.h"

namespace storage {
namespace {

constexpr DWORD kAccessMask = 0x3;
constexpr DWORD kShareMask = 0x70;

bool ValidAccessAndShare(DWORD grfMode)
{
    // Access values 0 to 2 are read, write and read-write, so 3 names no mode. A sharing field of
    // 0 passes here.
    return (grfMode & kAccessMask) != kAccessMask && (grfMode & kShareMask) <= STGM_SHARE_DENY_NONE;
}

} // namespace

bool HasReadAccess(DWORD grfMode)
{
    // Compared as a field, not tested as a bit, because STGM_READ is 0.
    return (grfMode & kAccessMask) != STGM_WRITE;
}

bool HasWriteAccess(DWORD grfMode)
{
    return (grfMode & kAccessMask) != STGM_READ;
}

HRESULT CheckRootMode(DWORD grfMode, bool create)
{
    const DWORD allowed = kAccessMask | kShareMask | STGM_TRANSACTED | (create ? STGM_CREATE : 0);
    if ((grfMode & ~allowed) != 0 || !ValidAccessAndShare(grfMode))
        return STG_E_INVALIDFLAG;
    if (create && !HasWriteAccess(grfMode))
        return STG_E_INVALIDFLAG;
    if ((grfMode & STGM_TRANSACTED) == 0) {
        const DWORD share = grfMode & kShareMask;
        const bool othersKeptFromWriting = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_WRITE;
        // Direct mode with STGM_SHARE_DENY_WRITE passes for reading but not for writing.
        if (HasWriteAccess(grfMode) ? share != STGM_SHARE_EXCLUSIVE : !othersKeptFromWriting)
            return STG_E_INVALIDFLAG;
    }
    return S_OK;
}

HRESULT CheckElementMode(DWORD grfMode, bool create)
{
    const DWORD allowed = kAccessMask | kShareMask | (create ? STGM_CREATE : 0);
    if ((grfMode & ~allowed) != 0 || !ValidAccessAndShare(grfMode))
        return STG_E_INVALIDFLAG;
    if ((grfMode & kShareMask) != STGM_SHARE_EXCLUSIVE)
        return STG_E_INVALIDFLAG;
    if (create && !HasWriteAccess(grfMode))
        return STG_E_INVALIDFLAG;
    return S_OK;
}

} // namespace storage
