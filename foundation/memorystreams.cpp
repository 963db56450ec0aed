#include "foundation/memorystreams.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

// The size a write or a resize asks for, when a byte array can hold it.
bool FitsByteArray(std::uint64_t size)
{
    return size <= static_cast<std::uint64_t>(INT_MAX);
}

// Grows the array to the size, the new bytes zero.
bool GrowTo(QByteArray& bytes, std::uint64_t size)
{
    if (!FitsByteArray(size))
        return false;
    try {
        const int old = bytes.size();
        if (size > static_cast<std::uint64_t>(old)) {
            bytes.resize(static_cast<int>(size));
            std::memset(bytes.data() + old, 0, static_cast<std::size_t>(size) - static_cast<std::size_t>(old));
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::uint32_t Low32(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value);
}

} // namespace

CBytes_ILockBytes::CBytes_ILockBytes(QByteArray* bytes)
    : m_bytes(bytes)
{
}

CBytes_ILockBytes::~CBytes_ILockBytes() = default;

HRESULT CBytes_ILockBytes::ReadAt(ULARGE_INTEGER ulOffset, void* pv, ULONG cb, ULONG* pcbRead)
{
    const std::uint32_t offset = Low32(ulOffset.QuadPart);
    const auto size = static_cast<std::uint32_t>(m_bytes->size());
    const ULONG count = offset < size ? std::min<ULONG>(cb, size - offset) : 0;
    if (count > 0)
        std::memcpy(pv, m_bytes->constData() + offset, count);
    if (pcbRead)
        *pcbRead = count;
    return S_OK;
}

HRESULT CBytes_ILockBytes::WriteAt(ULARGE_INTEGER ulOffset, const void* pv, ULONG cb, ULONG* pcbWritten)
{
    const std::uint32_t offset = Low32(ulOffset.QuadPart);
    if (!GrowTo(*m_bytes, std::uint64_t{offset} + cb))
        return E_OUTOFMEMORY;
    if (cb > 0)
        std::memcpy(m_bytes->data() + offset, pv, cb);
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
    const std::uint32_t size = Low32(cb.QuadPart);
    if (size < static_cast<std::uint32_t>(m_bytes->size())) {
        m_bytes->truncate(static_cast<int>(size));
        return S_OK;
    }
    return GrowTo(*m_bytes, size) ? S_OK : E_OUTOFMEMORY;
}

HRESULT CBytes_ILockBytes::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

HRESULT CBytes_ILockBytes::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

HRESULT CBytes_ILockBytes::Stat(STATSTG* pstatstg, DWORD)
{
    if (!pstatstg)
        return STG_E_INVALIDPOINTER;
    *pstatstg = STATSTG();
    pstatstg->type = STGTY_LOCKBYTES;
    pstatstg->cbSize.QuadPart = static_cast<std::uint64_t>(m_bytes->size());
    return S_OK;
}

CBytes_IStream::CBytes_IStream()
    : m_bytes(&m_own)
{
}

CBytes_IStream::CBytes_IStream(QByteArray* bytes)
    : m_bytes(bytes)
{
}

CBytes_IStream::~CBytes_IStream() = default;

HRESULT CBytes_IStream::Read(void* pv, ULONG cb, ULONG* pcbRead)
{
    const auto size = static_cast<std::uint32_t>(m_bytes->size());
    const ULONG count = m_position < size ? std::min<ULONG>(cb, size - m_position) : 0;
    if (count > 0)
        std::memcpy(pv, m_bytes->constData() + m_position, count);
    m_position += count;
    if (pcbRead)
        *pcbRead = count;
    return S_OK;
}

HRESULT CBytes_IStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten)
{
    if (!GrowTo(*m_bytes, std::uint64_t{m_position} + cb))
        return E_OUTOFMEMORY;
    if (cb > 0)
        std::memcpy(m_bytes->data() + m_position, pv, cb);
    m_position += cb;
    if (pcbWritten)
        *pcbWritten = cb;
    return S_OK;
}

HRESULT CBytes_IStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition)
{
    const auto size = static_cast<std::uint32_t>(m_bytes->size());
    std::uint32_t base = 0;
    switch (dwOrigin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = m_position; break;
    case STREAM_SEEK_END: base = size; break;
    default: return STG_E_INVALIDFUNCTION;
    }
    // In 32-bit arithmetic a place before the start wraps beyond the end.
    const std::uint32_t position = base + Low32(static_cast<std::uint64_t>(dlibMove.QuadPart));
    if (position > size)
        return STG_E_INVALIDPOINTER;
    m_position = position;
    if (plibNewPosition)
        plibNewPosition->QuadPart = position;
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
