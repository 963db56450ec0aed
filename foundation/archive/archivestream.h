#pragma once

#include "foundation/archive/archive.h"

class IStream;

// An archive over a structured-storage or memory stream. It holds one reference to the
// stream for its lifetime; a failed stream call raises Archive::Exception with its HRESULT.
class ArchiveStream : public Archive {
public:
    // A null stream raises Archive::Exception with E_POINTER.
    explicit ArchiveStream(IStream* stream);
    ArchiveStream(const ArchiveStream&) = delete;
    ArchiveStream& operator=(const ArchiveStream&) = delete;
    ~ArchiveStream() override;

    std::uint32_t Read(void* destination, std::uint32_t count) override;
    std::uint32_t Write(const void* source, std::uint32_t count) override;
    // The origin goes to the stream unchanged; the low 32 bits of the new position return.
    std::uint32_t Seek(std::int32_t offset, int origin) override;
    std::uint32_t SetSize(std::uint32_t length) override;

private:
    IStream* m_stream;
};
