#pragma once

#include "storage/cfbformat.h"
#include "win/hresult.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace storage::cfb {

// The compound file header (MS-CFB 2.2): where the FAT, the directory, the mini FAT and the
// DIFAT begin, and the first 109 FAT sector locations.
struct Header {
    std::uint16_t majorVersion = 3;
    std::uint16_t sectorShift = 9;
    std::uint32_t directorySectorCount = 0;
    std::uint32_t fatSectorCount = 0;
    std::uint32_t firstDirectorySector = ENDOFCHAIN;
    std::uint32_t transactionSignature = 0;
    std::uint32_t firstMiniFatSector = ENDOFCHAIN;
    std::uint32_t miniFatSectorCount = 0;
    std::uint32_t firstDifatSector = ENDOFCHAIN;
    std::uint32_t difatSectorCount = 0;
    std::array<std::uint32_t, kHeaderDifatEntries> difat;

    Header() { difat.fill(FREESECT); }

    std::uint32_t sectorSize() const { return 1u << sectorShift; }
};

// Reads a header from the first bytes of a file. A file that does not start with the
// signature is not a compound file (STG_E_FILEALREADYEXISTS, as the storage calls report
// it); one that has the signature but fields of no known version gives STG_E_INVALIDHEADER.
HRESULT ParseHeader(const std::byte* bytes, std::size_t length, Header& header);

std::array<std::byte, kHeaderSize> SerializeHeader(const Header& header);

} // namespace storage::cfb
