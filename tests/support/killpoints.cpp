/*
 * Stands in for the C library's file-changing calls and passes them on as raw system calls, since
 * calling the library function by name would come back here. Before it reaches the kernel, each
 * call asks one shared counter whether the process is to die at it. Arm resets that counter;
 * before it and after Disarm, calls pass uncounted.
 */
#include "support/killpoints.h"

#include <csignal>
#include <fcntl.h>
#include <limits>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

bool g_armed = false;
int g_killAt = -1;
double g_writtenPart = 0;
int g_changes = 0;

bool DiesHere()
{
    // The count moves only while armed, and its old value is compared, so killAt 0 hits the first
    // change.
    return g_armed && g_changes++ == g_killAt;
}

void DieHere()
{
    if (DiesHere())
        ::raise(SIGKILL);
}

} // namespace

namespace killpoints {

void Arm(int killAt, double writtenPart)
{
    g_killAt = killAt < 0 ? std::numeric_limits<int>::max() : killAt;
    g_writtenPart = writtenPart;
    g_changes = 0;
    g_armed = true;
}

int Disarm()
{
    g_armed = false;
    return g_changes;
}

} // namespace killpoints

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) noexcept
{
    if (DiesHere()) {
        constexpr off_t kPage = 4096;
        // Offset 0, count 10000 and part 0.5 give 5000, cut to 4096 bytes. Offset 5000 and count
        // 1000 give 5500, cut to 4096, which lies before the start, so nothing is written.
        const off_t end = (offset + static_cast<off_t>(count * g_writtenPart)) / kPage * kPage;
        if (end > offset)
            ::syscall(SYS_pwrite64, fd, buffer, static_cast<size_t>(end - offset), offset);
        ::raise(SIGKILL);
    }
    return ::syscall(SYS_pwrite64, fd, buffer, count, offset);
}

extern "C" int ftruncate(int fd, off_t length) noexcept
{
    DieHere();
    return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

extern "C" int fdatasync(int fd) noexcept
{
    DieHere();
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd) noexcept
{
    DieHere();
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    DieHere();
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
