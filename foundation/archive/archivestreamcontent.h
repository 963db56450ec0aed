#pragma once

#include "foundation/archive/archive.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class IStream;

namespace archive_detail {

// The bytes an ArchiveStreamContent reads from; a base of its own so that they are read
// before the archive over them is made. Room is made without zeroing what the stream fills.
struct StreamBytes {
    explicit StreamBytes(IStream* stream);
    // Room for at least that many bytes, those read kept.
    void Reserve(std::size_t capacity);

    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
};

} // namespace archive_detail

// What a stream holds from its position on, read in one go when the archive is made, and
// read from memory afterwards: a table of many small records costs one stream call, not
// one per field, and its fields are taken from the bytes directly (Archive::SetReadArea).
// It only reads, as an archive over an outside buffer does; the stream is left at its end.
// A failed stream call raises Archive::Exception with its HRESULT.
class ArchiveStreamContent : private archive_detail::StreamBytes, public Archive {
public:
    // Without a stream there is nothing to read: Archive::Exception (E_POINTER).
    explicit ArchiveStreamContent(IStream* stream);
    ArchiveStreamContent(const ArchiveStreamContent&) = delete;
    ArchiveStreamContent& operator=(const ArchiveStreamContent&) = delete;

    std::uint32_t Read(void* destination, std::uint32_t count) override;
    // Refused as on an outside buffer: writes and sizes raise Archive::Exception.
    std::uint32_t Write(const void* source, std::uint32_t count) override;
    // As in memory: any place may be sought, past the end too, where reads give nothing.
    std::uint32_t Seek(std::int32_t offset, int origin) override;
    std::uint32_t SetSize(std::uint32_t length) override;

private:
    // How far the position lies past the end; the bytes before it are the read area's.
    std::uint32_t m_pastEnd = 0;
};
