/*
 * Passes archive operations straight to a COM stream, which holds the bytes and the position, and
 * turns its failing results into exceptions through Check.
 */
#include "foundation/archive/archivestream.h"

#include "storage/interfaces.h"

namespace {

void Check(HRESULT hr, int line)
{
    if (FAILED(hr))
        throw Archive::Exception(hr, __FILE__, line);
}

} // namespace

ArchiveStream::ArchiveStream(IStream* stream)
    : m_stream(stream)
{
    if (!m_stream)
        throw Exception(E_POINTER, __FILE__, __LINE__);
    // Taken only after the null check: a constructor that throws runs no destructor, so references
    // stay balanced.
    m_stream->AddRef();
}

ArchiveStream::~ArchiveStream()
{
    m_stream->Release();
}

std::uint32_t ArchiveStream::Read(void* destination, std::uint32_t count)
{
    ULONG read = 0;
    // S_FALSE is not a failure, so a short read returns its smaller count.
    Check(m_stream->Read(destination, count, &read), __LINE__);
    return read;
}

std::uint32_t ArchiveStream::Write(const void* source, std::uint32_t count)
{
    ULONG written = 0;
    Check(m_stream->Write(source, count, &written), __LINE__);
    return written;
}

std::uint32_t ArchiveStream::Seek(std::int32_t offset, int origin)
{
    LARGE_INTEGER move;
    // Sign-extended, so -4 moves back four bytes from the origin.
    move.QuadPart = offset;
    ULARGE_INTEGER position;
    Check(m_stream->Seek(move, static_cast<DWORD>(origin), &position), __LINE__);
    return static_cast<std::uint32_t>(position.QuadPart);
}

std::uint32_t ArchiveStream::SetSize(std::uint32_t length)
{
    // Zero-extended: a length of 2 GB or more is a length, not a request for exabytes.
    ULARGE_INTEGER size;
    size.QuadPart = length;
    Check(m_stream->SetSize(size), __LINE__);
    return length;
}
