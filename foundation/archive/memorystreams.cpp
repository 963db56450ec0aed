/*
 * Presents a QByteArray through two COM interfaces, one addressed by offset and one with a
 * position of its own. Both pass reads and writes to a ByteArrayBytes over the array, and report
 * counts only where the caller gave a pointer for them. The stream's position moves by what was
 * read or written, and Seek accepts only places from zero to the array's current size.
 */
#include "foundation/archive/memorystreams.h"

#include <cstdint>

namespace {

constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

bool Fits32(std::uint64_t value)
{
    return value <= kMax32;
}

} // namespace

CBytes_ILockBytes::CBytes_ILockBytes(QByteArray* bytes)
    : m_memory(bytes)
{
}

CBytes_ILockBytes::~CBytes_ILockBytes() = default;

HRESULT CBytes_ILockBytes::ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead)
{
    if (!Fits32(ulOffset.QuadPart))
        return STG_E_INVALIDFUNCTION;
    // The count falls short of cb when the array ends first; the result is still S_OK, so a caller
    // has to look at pcbRead.
    const auto count = static_cast<ULONG>(m_memory.ReadAt(ulOffset.QuadPart, pv, cb));
    if (pcbRead)
        *pcbRead = count;
    return S_OK;
}

HRESULT CBytes_ILockBytes::WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten)
{
    if (!Fits32(ulOffset.QuadPart))
        return STG_E_INVALIDFUNCTION;
    if (const HRESULT hr = m_memory.WriteAt(ulOffset.QuadPart, pv, cb); FAILED(hr))
        return hr;
    if (pcbWritten)
        *pcbWritten = cb;
    return S_OK;
}

HRESULT CBytes_ILockBytes::Flush()
{
    return S_OK;
}

HRESULT CBytes_ILockBytes::SetSize(ULARGE_INTEGER cb)
{
    return Fits32(cb.QuadPart) ? m_memory.Resize(cb.QuadPart) : STG_E_INVALIDFUNCTION;
}

// Accepts any region without recording it, so a lock keeps nobody out.
HRESULT CBytes_ILockBytes::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

HRESULT CBytes_ILockBytes::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

// The structure is cleared before it is filled, so the fields not set here, the name pointer among
// them, read as zero.
HRESULT CBytes_ILockBytes::Stat(STATSTG* pstatstg, DWORD)
{
    if (!pstatstg)
        return STG_E_INVALIDPOINTER;
    *pstatstg = STATSTG();
    pstatstg->type = STGTY_LOCKBYTES;
    pstatstg->cbSize.QuadPart = m_memory.Size();
    return S_OK;
}

// m_memory is built from m_bytes, and members are initialised in the order of their declaration,
// so m_bytes must stay declared before m_memory.
CBytes_IStream::CBytes_IStream()
    : m_bytes(&m_own)
    , m_memory(m_bytes)
{
}

CBytes_IStream::CBytes_IStream(QByteArray* bytes)
    : m_bytes(bytes)
    , m_memory(m_bytes)
{
}

CBytes_IStream::~CBytes_IStream() = default;

HRESULT CBytes_IStream::Read(void* pv, ULONG cb, ULONG* pcbRead)
{
    const auto count = static_cast<ULONG>(m_memory.ReadAt(m_position, pv, cb));
    // Advances by the bytes delivered, not by cb, so a short read leaves the position at the end.
    m_position += count;
    if (pcbRead)
        *pcbRead = count;
    return S_OK;
}

HRESULT CBytes_IStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten)
{
    // The array never holds more than 2^31 bytes, so a position it reached stays 32-bit.
    if (const HRESULT hr = m_memory.WriteAt(m_position, pv, cb); FAILED(hr))
        return hr;
    m_position += cb;
    if (pcbWritten)
        *pcbWritten = cb;
    return S_OK;
}

HRESULT CBytes_IStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition)
{
    const auto size = static_cast<std::int64_t>(m_memory.Size());
    std::int64_t base = 0;
    switch (dwOrigin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = m_position; break;
    case STREAM_SEEK_END: base = size; break;
    default: return STG_E_INVALIDFUNCTION;
    }
    const std::int64_t move = dlibMove.QuadPart;
    // Bounding the move before it is added keeps the 64-bit sum from overflowing.
    if (move > static_cast<std::int64_t>(kMax32) || move < -static_cast<std::int64_t>(kMax32))
        return STG_E_INVALIDFUNCTION;
    const std::int64_t position = base + move;
    // With 100 bytes, -30 from the end gives 70 and +1 gives 101, which is refused; exactly 100 is
    // allowed, and a Write there appends.
    if (position < 0 || position > size)
        return STG_E_INVALIDPOINTER;
    m_position = static_cast<std::uint32_t>(position);
    if (plibNewPosition)
        plibNewPosition->QuadPart = m_position;
    return S_OK;
}

HRESULT CBytes_IStream::SetSize(ULARGE_INTEGER)
{
    return S_OK;
}

HRESULT CBytes_IStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return E_NOTIMPL;
}

HRESULT CBytes_IStream::Commit(DWORD)
{
    return E_NOTIMPL;
}

HRESULT CBytes_IStream::Revert()
{
    return E_NOTIMPL;
}

HRESULT CBytes_IStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CBytes_IStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CBytes_IStream::Stat(STATSTG*, DWORD)
{
    return E_NOTIMPL;
}

HRESULT CBytes_IStream::Clone(IStream**)
{
    return E_NOTIMPL;
}
