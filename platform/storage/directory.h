#pragma once

#include "storage/cfbformat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace storage::cfb {

// Object types of a directory entry (MS-CFB 2.6.1).
enum class EntryType : std::uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

// One directory entry. On disk the children of a storage form a red-black tree through the
// sibling links; in memory each storage keeps the ids of its children, which the directory
// must be given in name order (a storage of many children sorts them only when they are
// read in order), and the tree is laid out again when the directory is written.
struct DirectoryEntry {
    std::u16string name;
    EntryType type = EntryType::Unused;
    std::array<std::uint8_t, 16> clsid{};
    std::uint32_t stateBits = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t modifiedTime = 0;
    std::uint32_t startSector = ENDOFCHAIN;
    std::uint64_t size = 0;
    std::vector<std::uint32_t> children;

    bool isStorage() const { return type == EntryType::Storage || type == EntryType::Root; }
};

// The format's name order (MS-CFB 2.6.4): a shorter name comes first; names of one length
// compare by their upper-cased UTF-16 code units.
int CompareNames(const std::u16string& a, const std::u16string& b);

// A hash of the name that names CompareNames takes as equal share.
std::size_t NameHash(const std::u16string& name);

// Whether a name may name an element: 1 to 31 code units, none of '/', '\\', ':', '!'.
bool IsValidName(const std::u16string& name);

// Parses the directory stream into entries with their children lists. The first entry must
// be the root; every tree must be well formed (ids in range, no entry reached twice, no two
// children of one name): STG_E_DOCFILECORRUPT otherwise. Entries no tree reaches are
// returned as unused.
std::vector<DirectoryEntry> ParseDirectory(const std::vector<std::byte>& bytes, std::uint16_t majorVersion);

// The directory stream for the entries: each storage's children as a balanced red-black
// tree, unused entries as the format gives them, padded to whole sectors of sectorSize.
std::vector<std::byte> SerializeDirectory(const std::vector<DirectoryEntry>& entries, std::uint32_t sectorSize);

} // namespace storage::cfb
