#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Constants and little-endian field access of the compound file binary format (MS-CFB).
namespace storage::cfb {

// Special sector numbers (MS-CFB 2.1).
constexpr std::uint32_t MAXREGSECT = 0xFFFFFFFA;
constexpr std::uint32_t DIFSECT = 0xFFFFFFFC;
constexpr std::uint32_t FATSECT = 0xFFFFFFFD;
constexpr std::uint32_t ENDOFCHAIN = 0xFFFFFFFE;
constexpr std::uint32_t FREESECT = 0xFFFFFFFF;

// Stream ids of the directory (MS-CFB 2.6).
constexpr std::uint32_t MAXREGSID = 0xFFFFFFFA;
constexpr std::uint32_t NOSTREAM = 0xFFFFFFFF;

constexpr std::uint32_t kHeaderSize = 512;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kDirectoryEntrySize = 128;
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kMaxNameLength = 31;

// A file of 512-byte sectors must stay below 2 GB (MS-CFB 2.9); files of 4096-byte sectors
// are held to the same bound so that the range lock sector at 0x7FFFFF00 is never needed.
constexpr std::uint64_t kMaxFileSize = 0x7FFFFF00;

inline std::uint16_t Get16(const std::byte* p)
{
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(p[0]) | std::to_integer<unsigned>(p[1]) << 8);
}

inline std::uint32_t Get32(const std::byte* p)
{
    return static_cast<std::uint32_t>(Get16(p)) | static_cast<std::uint32_t>(Get16(p + 2)) << 16;
}

inline std::uint64_t Get64(const std::byte* p)
{
    return static_cast<std::uint64_t>(Get32(p)) | static_cast<std::uint64_t>(Get32(p + 4)) << 32;
}

inline void Put16(std::byte* p, std::uint16_t v)
{
    p[0] = static_cast<std::byte>(v & 0xFF);
    p[1] = static_cast<std::byte>(v >> 8);
}

inline void Put32(std::byte* p, std::uint32_t v)
{
    Put16(p, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

inline void Put64(std::byte* p, std::uint64_t v)
{
    Put32(p, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    Put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

} // namespace storage::cfb
