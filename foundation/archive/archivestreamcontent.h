#pragma once

#include "foundation/archive/archivememory.h"

#include <cstdint>
#include <vector>

class IStream;

namespace archive_detail {

// The bytes an ArchiveStreamContent reads from; a base of its own so that they are read
// before the archive over them is made.
struct StreamBytes {
    explicit StreamBytes(IStream* stream);
    std::vector<std::uint8_t> bytes;
};

} // namespace archive_detail

// What a stream holds from its position on, read in one go when the archive is made, and
// read from memory afterwards: a table of many small records costs one stream call, not
// one per field. It only reads, as an archive over an outside buffer does; the stream is
// left at its end. A failed stream call raises Archive::Exception with its HRESULT.
class ArchiveStreamContent : private archive_detail::StreamBytes, public ArchiveMemory {
public:
    // A null stream raises Archive::Exception with E_POINTER.
    explicit ArchiveStreamContent(IStream* stream);
    ArchiveStreamContent(const ArchiveStreamContent&) = delete;
    ArchiveStreamContent& operator=(const ArchiveStreamContent&) = delete;
};
