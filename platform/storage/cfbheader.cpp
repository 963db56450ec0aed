/*
 * Converts the 512-byte compound file header between its stored bytes and a Header. ParseHeader
 * checks the signature and the fixed format fields before it hands out a result, and
 * SerializeHeader writes the same fields at the same offsets. Both go through the little-endian
 * accessors, so the host's byte order does not matter.
 */
#include "storage/cfbheader.h"

namespace storage::cfb {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint16_t kMinorVersion = 0x003E;
// Stored little-endian, so the file holds FE and then FF.
constexpr std::uint16_t kByteOrderMark = 0xFFFE;
constexpr std::uint16_t kMiniSectorShift = 6;

// Field offsets of MS-CFB 2.2.
constexpr std::size_t kMinorVersionAt = 0x18;
constexpr std::size_t kMajorVersionAt = 0x1A;
constexpr std::size_t kByteOrderAt = 0x1C;
constexpr std::size_t kSectorShiftAt = 0x1E;
constexpr std::size_t kMiniSectorShiftAt = 0x20;
constexpr std::size_t kDirectorySectorCountAt = 0x28;
constexpr std::size_t kFatSectorCountAt = 0x2C;
constexpr std::size_t kFirstDirectorySectorAt = 0x30;
constexpr std::size_t kTransactionSignatureAt = 0x34;
constexpr std::size_t kMiniStreamCutoffAt = 0x38;
constexpr std::size_t kFirstMiniFatSectorAt = 0x3C;
constexpr std::size_t kMiniFatSectorCountAt = 0x40;
constexpr std::size_t kFirstDifatSectorAt = 0x44;
constexpr std::size_t kDifatSectorCountAt = 0x48;
constexpr std::size_t kDifatAt = 0x4C;

bool HasSignature(const std::byte* bytes, std::size_t length)
{
    if (length < kSignature.size())
        return false;
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (std::to_integer<unsigned char>(bytes[i]) != kSignature[i])
            return false;
    }
    return true;
}

} // namespace

// Separates data that is not a compound file from a damaged one: fewer than 8 bytes or a wrong
// signature gives STG_E_FILEALREADYEXISTS, while 100 bytes with the right signature give
// STG_E_INVALIDHEADER. Counts and sector numbers are returned as stored, not compared with the
// length.
HRESULT ParseHeader(const std::byte* bytes, std::size_t length, Header& header)
{
    if (!HasSignature(bytes, length))
        return STG_E_FILEALREADYEXISTS;
    if (length < kHeaderSize)
        return STG_E_INVALIDHEADER;

    // Filled locally and copied out at the end, so the caller's header is unchanged on failure.
    Header h;
    h.majorVersion = Get16(bytes + kMajorVersionAt);
    h.sectorShift = Get16(bytes + kSectorShiftAt);
    // The shift is the base-2 logarithm of the sector size, and each version allows one: 9 for 512
    // bytes in version 3, 12 for 4096 in version 4.
    const bool knownVersion = (h.majorVersion == 3 && h.sectorShift == 9) || (h.majorVersion == 4 && h.sectorShift == 12);
    if (!knownVersion || Get16(bytes + kByteOrderAt) != kByteOrderMark
        || Get16(bytes + kMiniSectorShiftAt) != kMiniSectorShift
        || Get32(bytes + kMiniStreamCutoffAt) != kMiniStreamCutoff)
        return STG_E_INVALIDHEADER;

    // Version 3 files must leave the directory sector count zero; the directory chain says
    // how long it is, so a stray value is ignored rather than trusted.
    h.directorySectorCount = h.majorVersion == 4 ? Get32(bytes + kDirectorySectorCountAt) : 0;
    h.fatSectorCount = Get32(bytes + kFatSectorCountAt);
    h.firstDirectorySector = Get32(bytes + kFirstDirectorySectorAt);
    h.transactionSignature = Get32(bytes + kTransactionSignatureAt);
    h.firstMiniFatSector = Get32(bytes + kFirstMiniFatSectorAt);
    h.miniFatSectorCount = Get32(bytes + kMiniFatSectorCountAt);
    h.firstDifatSector = Get32(bytes + kFirstDifatSectorAt);
    h.difatSectorCount = Get32(bytes + kDifatSectorCountAt);
    // The table fills the header to its end: 0x4C is 76, and 76 + 109 * 4 = 512, so the length
    // check above covers the last entry.
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        h.difat[i] = Get32(bytes + kDifatAt + 4 * i);
    // Values above MAXREGSECT are markers such as ENDOFCHAIN, not sectors, and a compound file
    // needs a directory for its root entry.
    if (h.firstDirectorySector > MAXREGSECT)
        return STG_E_INVALIDHEADER;
    header = h;
    return S_OK;
}

// Does not validate: the version and sector shift must be a pair ParseHeader accepts, or the
// result cannot be read back. The result is 512 bytes for version 4 too, although its first sector
// takes 4096.
std::array<std::byte, kHeaderSize> SerializeHeader(const Header& header)
{
    // The braces zero the array, which the fields not written below rely on.
    std::array<std::byte, kHeaderSize> bytes{};
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        bytes[i] = static_cast<std::byte>(kSignature[i]);
    // The header class id (0x08) and the reserved fields stay zero.
    Put16(&bytes[kMinorVersionAt], kMinorVersion);
    Put16(&bytes[kMajorVersionAt], header.majorVersion);
    Put16(&bytes[kByteOrderAt], kByteOrderMark);
    Put16(&bytes[kSectorShiftAt], header.sectorShift);
    Put16(&bytes[kMiniSectorShiftAt], kMiniSectorShift);
    Put32(&bytes[kDirectorySectorCountAt], header.majorVersion == 4 ? header.directorySectorCount : 0);
    Put32(&bytes[kFatSectorCountAt], header.fatSectorCount);
    Put32(&bytes[kFirstDirectorySectorAt], header.firstDirectorySector);
    Put32(&bytes[kTransactionSignatureAt], header.transactionSignature);
    Put32(&bytes[kMiniStreamCutoffAt], kMiniStreamCutoff);
    Put32(&bytes[kFirstMiniFatSectorAt], header.firstMiniFatSector);
    Put32(&bytes[kMiniFatSectorCountAt], header.miniFatSectorCount);
    Put32(&bytes[kFirstDifatSectorAt], header.firstDifatSector);
    Put32(&bytes[kDifatSectorCountAt], header.difatSectorCount);
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        Put32(&bytes[kDifatAt + 4 * i], header.difat[i]);
    return bytes;
}

} // namespace storage::cfb
