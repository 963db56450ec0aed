#include "foundation/archive/archivememory.h"

#include "win/win32error.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Reading an archive that has no memory at all: the system's "invalid user buffer".
constexpr DWORD kErrorInvalidUserBuffer = 1784;

} // namespace

ArchiveMemory::ArchiveMemory(std::uint32_t granule)
    : m_granule(std::max<std::uint32_t>(granule, 1))
{
}

ArchiveMemory::ArchiveMemory(const void* buffer, std::uint32_t size)
    : m_external(true)
    // Never written through: every write to an outside buffer is refused.
    , m_block(static_cast<std::uint8_t*>(const_cast<void*>(buffer)))
    , m_capacity(size)
    , m_length(size)
    , m_granule(std::numeric_limits<std::uint32_t>::max())
{
}

ArchiveMemory::ArchiveMemory(const ArchiveMemory& other)
    : Archive(other)
    , m_external(other.m_external)
    , m_capacity(other.m_capacity)
    , m_length(other.m_length)
    , m_position(other.m_position)
    , m_granule(other.m_granule)
{
    if (m_external || !other.m_block) {
        m_block = other.m_block;
        return;
    }
    // Sized to what was written, not to the other's spare room: records carry small streams
    // in whole granules, and thousands of copied records would otherwise hold mostly empty
    // blocks. A write past the end grows the block by granules as usual.
    m_capacity = std::max<std::uint32_t>(m_length, 1);
    m_block = static_cast<std::uint8_t*>(std::malloc(m_capacity));
    if (!m_block)
        throw std::bad_alloc();
    std::memcpy(m_block, other.m_block, m_length);
}

ArchiveMemory& ArchiveMemory::operator=(const ArchiveMemory& other)
{
    if (this == &other)
        return *this;
    ArchiveMemory copy(other);
    Swap(copy);
    return *this;
}

ArchiveMemory::ArchiveMemory(ArchiveMemory&& other) noexcept
    : Archive(other)
    , m_external(std::exchange(other.m_external, false))
    , m_block(std::exchange(other.m_block, nullptr))
    , m_capacity(std::exchange(other.m_capacity, 0))
    , m_length(std::exchange(other.m_length, 0))
    , m_position(std::exchange(other.m_position, 0))
    , m_granule(std::exchange(other.m_granule, kGranule))
{
}

ArchiveMemory& ArchiveMemory::operator=(ArchiveMemory&& other) noexcept
{
    ArchiveMemory taken(std::move(other));
    Swap(taken);
    return *this;
}

void ArchiveMemory::Replace(const void* data, std::uint32_t size)
{
    auto* block = static_cast<std::uint8_t*>(std::malloc(std::max<std::uint32_t>(size, 1)));
    if (!block)
        throw std::bad_alloc();
    if (size > 0)
        std::memcpy(block, data, size);
    if (m_external)
        m_granule = kGranule;
    else
        std::free(m_block);
    m_external = false;
    m_block = block;
    m_capacity = std::max<std::uint32_t>(size, 1);
    m_length = size;
    m_position = 0;
}

void ArchiveMemory::Swap(ArchiveMemory& other) noexcept
{
    std::swap(m_external, other.m_external);
    std::swap(m_block, other.m_block);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_length, other.m_length);
    std::swap(m_position, other.m_position);
    std::swap(m_granule, other.m_granule);
}

ArchiveMemory::~ArchiveMemory()
{
    if (!m_external)
        std::free(m_block);
}

std::uint32_t ArchiveMemory::Read(void* destination, std::uint32_t count)
{
    if (!m_block)
        throw Exception(HRESULT_FROM_WIN32(kErrorInvalidUserBuffer), __FILE__, __LINE__);
    if (count == 0 || m_position >= m_length)
        return 0;
    const std::uint32_t n = std::min(m_length - m_position, count);
    std::memcpy(destination, m_block + m_position, n);
    m_position += n;
    return n;
}

std::uint32_t ArchiveMemory::Write(const void* source, std::uint32_t count)
{
    if (count == 0)
        return 0;
    // The outside buffer is somebody else's, handed in to be read: it is never written, so a
    // failed write leaves it exactly as it was.
    if (m_external)
        throw Exception(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), __FILE__, __LINE__);
    const std::uint64_t end = std::uint64_t{m_position} + count;
    if (end > m_capacity)
        Reallocate(RoundToGranules(end));
    if (m_position > m_length)
        ZeroGap(m_length, m_position);
    std::memcpy(m_block + m_position, source, count);
    m_position = static_cast<std::uint32_t>(end);
    m_length = std::max(m_length, m_position);
    return count;
}

std::uint32_t ArchiveMemory::Seek(std::int32_t offset, int origin)
{
    const auto step = static_cast<std::uint32_t>(offset);
    switch (origin) {
    case Begin:
        m_position = step;
        break;
    case Current:
        m_position += step;
        break;
    case End:
        m_position = m_length + step;
        break;
    default:
        throw std::invalid_argument("Archive Origin");
    }
    return m_position;
}

std::uint32_t ArchiveMemory::SetSize(std::uint32_t length)
{
    if (m_external)
        throw Exception(E_UNEXPECTED, __FILE__, __LINE__);
    // An emptied archive keeps one granule, so that it still reads (nothing) rather than fail
    // as an archive without memory does.
    const std::uint32_t wanted = std::max(RoundToGranules(length), m_granule);
    if (!m_block || m_capacity != wanted)
        Reallocate(wanted);
    if (length > m_length)
        ZeroGap(m_length, length);
    m_length = length;
    return length;
}

void ArchiveMemory::Reallocate(std::uint32_t capacity)
{
    auto* block = static_cast<std::uint8_t*>(std::realloc(m_block, capacity));
    if (!block)
        throw std::bad_alloc();
    m_block = block;
    m_capacity = capacity;
}

std::uint32_t ArchiveMemory::RoundToGranules(std::uint64_t size) const
{
    const std::uint64_t rounded = (size + m_granule - 1) / m_granule * m_granule;
    if (rounded > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    return static_cast<std::uint32_t>(rounded);
}

void ArchiveMemory::ZeroGap(std::uint32_t from, std::uint32_t to)
{
    std::memset(m_block + from, 0, to - from);
}
