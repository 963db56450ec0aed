/*
 * Converts class ids to and from their 16 stored bytes and builds the STATSTG record for a
 * directory entry. The bytes are placed by shifts, so the result does not depend on the host's
 * byte order. ElementStat uses ClsidFromBytes for storages.
 */
#include "storage/elementstat.h"

#include "storage/filetime.h"

namespace storage {

std::array<std::uint8_t, 16> ClsidBytes(const CLSID& clsid)
{
    std::array<std::uint8_t, 16> bytes{};
    // Lowest byte first: a Data1 of 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(clsid.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = static_cast<std::uint8_t>(clsid.Data2 >> (8 * i));
        bytes[6 + i] = static_cast<std::uint8_t>(clsid.Data3 >> (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = clsid.Data4[i];
    return bytes;
}

CLSID ClsidFromBytes(const std::array<std::uint8_t, 16>& bytes)
{
    CLSID clsid{};
    for (int i = 0; i < 4; ++i)
        clsid.Data1 |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    clsid.Data2 = static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8);
    clsid.Data3 = static_cast<std::uint16_t>(bytes[6] | bytes[7] << 8);
    for (int i = 0; i < 8; ++i)
        clsid.Data4[i] = bytes[8 + i];
    return clsid;
}

STATSTG ElementStat(const cfb::DirectoryEntry& entry, DWORD mode, bool withName)
{
    STATSTG stat;
    if (withName)
        stat.pwcsName = entry.name;
    stat.grfMode = mode;
    // A stream returns early with its size; times, class id and state bits are filled in for
    // storages only.
    if (entry.type == cfb::EntryType::Stream) {
        stat.type = STGTY_STREAM;
        stat.cbSize.QuadPart = entry.size;
        return stat;
    }
    stat.type = STGTY_STORAGE;
    stat.mtime = ToFileTime(entry.modifiedTime);
    stat.ctime = ToFileTime(entry.creationTime);
    stat.clsid = ClsidFromBytes(entry.clsid);
    stat.grfStateBits = entry.stateBits;
    return stat;
}

} // namespace storage
