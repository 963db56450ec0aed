#include "imaging/decodebuffers.h"

#include "imaging/imaginglog.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

namespace qyvImage {
namespace {

struct FreeMemory {
    void operator()(uchar* data) const { std::free(data); }
};

struct FreeBuffer {
    std::size_t bytes = 0;
    std::unique_ptr<uchar, FreeMemory> data;
};

// A kept buffer is touched again and again, so it is worth mapping in large pages: a 24
// megapixel picture then spans fewer than fifty of them instead of tens of thousands of small
// ones, and a pass over its pixels misses the address cache that much less.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::unique_ptr<uchar, FreeMemory> NewBuffer(std::size_t bytes)
{
    if (bytes < kLargePage)
        return std::unique_ptr<uchar, FreeMemory>(static_cast<uchar*>(std::malloc(bytes)));
    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    std::unique_ptr<uchar, FreeMemory> data(static_cast<uchar*>(std::aligned_alloc(kLargePage, rounded)));
    if (data && ::madvise(data.get(), rounded, MADV_HUGEPAGE) != 0) {
        // Only advice: the buffer serves as well in small pages.
        qCDebug(lcImaging) << "large pages not taken for a decode buffer:" << std::strerror(errno);
    }
    return data;
}

// The buffers of one time of reuse. An image over a buffer keeps its pool alive, so that it
// can be let go after the reuse ended, on any thread.
struct BufferPool {
    std::mutex lock;
    bool open = true;
    std::size_t keep = 0;
    std::deque<FreeBuffer> unused; // the latest let go last
};

struct Lease {
    std::shared_ptr<BufferPool> pool;
    FreeBuffer buffer;
};

// The pool of the objects living now; they share one.
struct CurrentReuse {
    std::mutex lock;
    std::shared_ptr<BufferPool> pool;
    int users = 0;
};

CurrentReuse& TheCurrentReuse()
{
    static CurrentReuse current;
    return current;
}

void GiveBack(void* info)
{
    const std::unique_ptr<Lease> lease(static_cast<Lease*>(info));
    BufferPool& pool = *lease->pool;
    const std::lock_guard hold(pool.lock);
    if (!pool.open || pool.keep == 0)
        return;
    if (pool.unused.size() == pool.keep)
        pool.unused.pop_front();
    pool.unused.push_back(std::move(lease->buffer));
}

} // namespace

DecodeBufferReuse::DecodeBufferReuse(int keep)
{
    CurrentReuse& current = TheCurrentReuse();
    const std::lock_guard hold(current.lock);
    if (current.users++ == 0)
        current.pool = std::make_shared<BufferPool>();
    const std::lock_guard holdPool(current.pool->lock);
    current.pool->keep = std::max(current.pool->keep, std::size_t(std::max(keep, 0)));
}

DecodeBufferReuse::~DecodeBufferReuse()
{
    CurrentReuse& current = TheCurrentReuse();
    std::shared_ptr<BufferPool> ended;
    {
        const std::lock_guard hold(current.lock);
        if (--current.users > 0)
            return;
        ended = std::move(current.pool);
    }
    std::deque<FreeBuffer> unused;
    {
        const std::lock_guard hold(ended->lock);
        ended->open = false;
        unused.swap(ended->unused);
    }
}

namespace detail {

QImage ReusedDecodeBuffer(QSize size, QImage::Format format)
{
    std::shared_ptr<BufferPool> pool;
    {
        CurrentReuse& current = TheCurrentReuse();
        const std::lock_guard hold(current.lock);
        pool = current.pool;
    }
    if (!pool || size.isEmpty() || format == QImage::Format_Invalid)
        return QImage();
    // Rows as QImage lays out its own: each a whole number of 32-bit words.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    auto lease = std::make_unique<Lease>();
    lease->pool = pool;
    lease->buffer.bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
    {
        const std::lock_guard hold(pool->lock);
        const auto same = std::find_if(pool->unused.rbegin(), pool->unused.rend(),
                                       [&](const FreeBuffer& buffer) { return buffer.bytes == lease->buffer.bytes; });
        if (same != pool->unused.rend()) {
            lease->buffer = std::move(*same);
            pool->unused.erase(std::next(same).base());
        }
    }
    if (!lease->buffer.data) {
        lease->buffer.data = NewBuffer(lease->buffer.bytes);
        if (!lease->buffer.data)
            return QImage();
    }
    QImage image(lease->buffer.data.get(), size.width(), size.height(), bytesPerLine, format, &GiveBack, lease.get());
    if (image.isNull())
        return QImage();
    // The image gives the buffer back when its last copy goes.
    lease.release();
    return image;
}

} // namespace detail

} // namespace qyvImage
