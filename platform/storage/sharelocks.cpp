#include "storage/sharelocks.h"

#include "storage/storagetypes.h"

#include <array>
#include <cerrno>
#include <fcntl.h>

namespace storage {
namespace {

// One lock byte per kind of access and per kind of denial, far past any data (the locks are
// advisory and cover no content). Each open holds shared locks on the bytes of what it does
// and what it denies; a conflict is another open's lock on the opposite byte.
constexpr off_t kLockBase = 0x7FFFFF00;
constexpr off_t kAccessRead = kLockBase + 1;
constexpr off_t kAccessWrite = kLockBase + 2;
constexpr off_t kDenyRead = kLockBase + 3;
constexpr off_t kDenyWrite = kLockBase + 4;

// Whether another open description holds a lock on the byte.
bool HeldByOther(int fd, off_t at)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = at;
    probe.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// S_OK, STG_E_LOCKVIOLATION when another description's lock is in the way, or S_FALSE when
// the file system keeps no locks.
HRESULT Lock(int fd, off_t at, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = at;
    lock.l_len = 1;
    int result;
    do
        result = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return S_OK;
    return errno == EAGAIN || errno == EACCES ? STG_E_LOCKVIOLATION : S_FALSE;
}

} // namespace

ShareMode ShareModeFromFlags(DWORD grfMode)
{
    ShareMode mode;
    const DWORD access = grfMode & 3;
    mode.write = access == STGM_WRITE || access == STGM_READWRITE;
    const DWORD share = grfMode & 0x70;
    mode.denyRead = share == STGM_SHARE_EXCLUSIVE || share == STGM_SHARE_DENY_READ;
    mode.denyWrite = true;
    return mode;
}

HRESULT AcquireShareLocks(int fd, const ShareMode& mode)
{
    struct Need {
        bool wanted;
        off_t own;
        off_t opposite;
    };
    const std::array<Need, 4> needs = {Need{mode.read, kAccessRead, kDenyRead},
                                       Need{mode.write, kAccessWrite, kDenyWrite},
                                       Need{mode.denyRead, kDenyRead, kAccessRead},
                                       Need{mode.denyWrite, kDenyWrite, kAccessWrite}};
    const auto unlockAll = [&] {
        for (const Need& n : needs) {
            if (n.wanted)
                Lock(fd, n.own, F_UNLCK);
        }
    };
    // Locks first, checks after: of two opens racing for conflicting modes the later check
    // always sees the other's lock, so both may fail but never both succeed.
    for (const Need& n : needs) {
        if (!n.wanted)
            continue;
        const HRESULT hr = Lock(fd, n.own, F_RDLCK);
        if (hr != S_OK) {
            unlockAll();
            return hr;
        }
    }
    for (const Need& n : needs) {
        if (n.wanted && HeldByOther(fd, n.opposite)) {
            unlockAll();
            return STG_E_LOCKVIOLATION;
        }
    }
    return S_OK;
}

} // namespace storage
