#pragma once

#include "storage/directory.h"
#include "storage/storagetypes.h"

#include <array>
#include <cstdint>

namespace storage {

// Class ids as the format stores them: the GUID's fields little-endian (MS-CFB 2.6.1).
std::array<std::uint8_t, 16> ClsidBytes(const CLSID& clsid);
CLSID ClsidFromBytes(const std::array<std::uint8_t, 16>& bytes);

// What Stat and the enumerator report of a directory entry opened (or openable) with mode.
STATSTG ElementStat(const cfb::DirectoryEntry& entry, DWORD mode, bool withName);

} // namespace storage
