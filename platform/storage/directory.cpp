#include "storage/directory.h"

#include "storage/errors.h"

#include <QChar>

#include <algorithm>
#include <bit>

namespace storage::cfb {
namespace {

// Field offsets of a directory entry (MS-CFB 2.6.1).
constexpr std::size_t kNameAt = 0x00;
constexpr std::size_t kNameLengthAt = 0x40;
constexpr std::size_t kTypeAt = 0x42;
constexpr std::size_t kColorAt = 0x43;
constexpr std::size_t kLeftAt = 0x44;
constexpr std::size_t kRightAt = 0x48;
constexpr std::size_t kChildAt = 0x4C;
constexpr std::size_t kClsidAt = 0x50;
constexpr std::size_t kStateBitsAt = 0x60;
constexpr std::size_t kCreationTimeAt = 0x64;
constexpr std::size_t kModifiedTimeAt = 0x6C;
constexpr std::size_t kStartSectorAt = 0x74;
constexpr std::size_t kSizeAt = 0x78;

constexpr std::uint8_t kRed = 0;
constexpr std::uint8_t kBlack = 1;

struct Links {
    std::uint32_t left = NOSTREAM;
    std::uint32_t right = NOSTREAM;
    std::uint32_t child = NOSTREAM;
    std::uint8_t color = kBlack;
};

char16_t Upper(char16_t unit)
{
    // Names are compared on every lookup: the common ASCII case without the Unicode tables.
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
    return static_cast<char16_t>(QChar::toUpper(static_cast<char32_t>(unit)));
}

DirectoryEntry ParseEntry(const std::byte* p, std::uint16_t majorVersion, Links& links)
{
    DirectoryEntry e;
    const std::uint8_t type = std::to_integer<std::uint8_t>(p[kTypeAt]);
    switch (type) {
    case 0:
        return e;
    case 1:
        e.type = EntryType::Storage;
        break;
    case 2:
        e.type = EntryType::Stream;
        break;
    case 5:
        e.type = EntryType::Root;
        break;
    default:
        Fail(STG_E_DOCFILECORRUPT);
    }
    // Some writers count a name one character too long, or more; what the field can hold
    // is read, as other readers do: the first 31 characters.
    const std::uint16_t nameBytes = std::min<std::uint16_t>(Get16(p + kNameLengthAt), 2 * (kMaxNameLength + 1));
    if (nameBytes % 2 != 0)
        Fail(STG_E_DOCFILECORRUPT);
    std::size_t length = 0;
    while (length + 1 < nameBytes / 2u && Get16(p + kNameAt + 2 * length) != 0)
        ++length;
    e.name.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        e.name[i] = Get16(p + kNameAt + 2 * i);
    links.left = Get32(p + kLeftAt);
    links.right = Get32(p + kRightAt);
    links.child = Get32(p + kChildAt);
    for (std::size_t i = 0; i < e.clsid.size(); ++i)
        e.clsid[i] = std::to_integer<std::uint8_t>(p[kClsidAt + i]);
    e.stateBits = Get32(p + kStateBitsAt);
    e.creationTime = Get64(p + kCreationTimeAt);
    e.modifiedTime = Get64(p + kModifiedTimeAt);
    e.startSector = Get32(p + kStartSectorAt);
    // Some writers of version 3 files leave garbage in the high half of the size; the
    // format's advice is to ignore it.
    e.size = majorVersion == 3 ? Get32(p + kSizeAt) : Get64(p + kSizeAt);
    return e;
}

// Collects the children of one storage from its tree, in order. pending is room for the walk,
// handed from storage to storage: a job holds tens of thousands of small ones. The walk meets
// the entries in name order, scattered over the directory: it checks their types in a table
// of its own, which stays in the cache where the entries do not.
void CollectTree(std::vector<DirectoryEntry>& entries, const std::vector<Links>& links,
                 const std::vector<EntryType>& types, std::vector<bool>& reached, std::uint32_t storage,
                 std::vector<std::uint32_t>& pending)
{
    std::vector<std::uint32_t> children;
    pending.clear();
    std::uint32_t node = links[storage].child;
    while (node != NOSTREAM || !pending.empty()) {
        while (node != NOSTREAM) {
            if (node >= entries.size() || reached[node])
                Fail(STG_E_DOCFILECORRUPT);
            const EntryType type = types[node];
            if (type != EntryType::Storage && type != EntryType::Stream)
                Fail(STG_E_DOCFILECORRUPT);
            reached[node] = true;
            pending.push_back(node);
            node = links[node].left;
        }
        node = pending.back();
        pending.pop_back();
        children.push_back(node);
        node = links[node].right;
    }
    // Readers of other writers' files must not rely on their trees being ordered; a tree in
    // order, as this program writes them, needs only the one look that finds it so.
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        return CompareNames(entries[a].name, entries[b].name) < 0;
    };
    const auto inOrder = [&] {
        for (std::size_t i = 1; i < children.size(); ++i) {
            if (!less(children[i - 1], children[i]))
                return false;
        }
        return true;
    };
    if (!inOrder()) {
        std::stable_sort(children.begin(), children.end(), less);
        // Sorted, a pair out of strict order can only be two children of one name.
        if (!inOrder())
            Fail(STG_E_DOCFILECORRUPT);
    }
    entries[storage].children = std::move(children);
}

// Lays out sorted children [lo, hi) as a tree balanced by size and returns its root. Such
// a tree has all its empty links on the two deepest levels, so colouring the deepest level
// red, unless it is full, satisfies the red-black rules (MS-CFB 2.6.4).
std::uint32_t LayOutTree(const std::vector<std::uint32_t>& children, std::size_t lo, std::size_t hi,
                         unsigned depth, unsigned redDepth, std::vector<Links>& links)
{
    if (lo >= hi)
        return NOSTREAM;
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::uint32_t sid = children[mid];
    links[sid].left = LayOutTree(children, lo, mid, depth + 1, redDepth, links);
    links[sid].right = LayOutTree(children, mid + 1, hi, depth + 1, redDepth, links);
    links[sid].color = depth == redDepth ? kRed : kBlack;
    return sid;
}

void SerializeEntry(const DirectoryEntry& e, const Links& links, std::byte* p)
{
    Put32(p + kLeftAt, NOSTREAM);
    Put32(p + kRightAt, NOSTREAM);
    Put32(p + kChildAt, NOSTREAM);
    if (e.type == EntryType::Unused)
        return;
    for (std::size_t i = 0; i < e.name.size(); ++i)
        Put16(p + kNameAt + 2 * i, e.name[i]);
    Put16(p + kNameLengthAt, static_cast<std::uint16_t>(2 * (e.name.size() + 1)));
    p[kTypeAt] = static_cast<std::byte>(e.type);
    p[kColorAt] = static_cast<std::byte>(links.color);
    Put32(p + kLeftAt, links.left);
    Put32(p + kRightAt, links.right);
    Put32(p + kChildAt, links.child);
    if (e.type == EntryType::Stream) {
        // Streams carry no class id and no times; storages carry no data.
        Put32(p + kStartSectorAt, e.size == 0 ? ENDOFCHAIN : e.startSector);
        Put64(p + kSizeAt, e.size);
        return;
    }
    for (std::size_t i = 0; i < e.clsid.size(); ++i)
        p[kClsidAt + i] = static_cast<std::byte>(e.clsid[i]);
    Put32(p + kStateBitsAt, e.stateBits);
    if (e.type == EntryType::Root) {
        // The root keeps no creation time; its data is the mini stream.
        Put64(p + kModifiedTimeAt, e.modifiedTime);
        Put32(p + kStartSectorAt, e.size == 0 ? ENDOFCHAIN : e.startSector);
        Put64(p + kSizeAt, e.size);
    } else {
        Put64(p + kCreationTimeAt, e.creationTime);
        Put64(p + kModifiedTimeAt, e.modifiedTime);
    }
}

} // namespace

int CompareNames(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const char16_t ua = Upper(a[i]);
        const char16_t ub = Upper(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return 0;
}

std::size_t NameHash(const std::u16string& name)
{
    // FNV-1a over the upper-cased units.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char16_t unit : name)
        hash = (hash ^ Upper(unit)) * 1099511628211ull;
    return static_cast<std::size_t>(hash);
}

bool IsValidName(const std::u16string& name)
{
    return !name.empty() && name.size() <= kMaxNameLength
        && name.find_first_of(u"/\\:!") == std::u16string::npos;
}

std::vector<DirectoryEntry> ParseDirectory(const std::vector<std::byte>& bytes, std::uint16_t majorVersion)
{
    const std::size_t count = bytes.size() / kDirectoryEntrySize;
    std::vector<DirectoryEntry> entries;
    entries.reserve(count);
    std::vector<Links> links(count);
    std::vector<EntryType> types(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries.push_back(ParseEntry(bytes.data() + i * kDirectoryEntrySize, majorVersion, links[i]));
        types[i] = entries.back().type;
    }
    if (count == 0 || entries[0].type != EntryType::Root)
        Fail(STG_E_DOCFILECORRUPT);

    std::vector<bool> reached(count, false);
    reached[0] = true;
    std::vector<std::uint32_t> storages{0};
    std::vector<std::uint32_t> pending;
    while (!storages.empty()) {
        const std::uint32_t storage = storages.back();
        storages.pop_back();
        CollectTree(entries, links, types, reached, storage, pending);
        for (std::uint32_t child : entries[storage].children) {
            if (types[child] == EntryType::Storage)
                storages.push_back(child);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!reached[i])
            entries[i] = DirectoryEntry{};
    }
    return entries;
}

std::vector<std::byte> SerializeDirectory(const std::vector<DirectoryEntry>& entries, std::uint32_t sectorSize)
{
    std::vector<Links> links(entries.size());
    for (const DirectoryEntry& e : entries) {
        if (!e.isStorage() || e.children.empty())
            continue;
        const std::size_t n = e.children.size();
        const unsigned height = static_cast<unsigned>(std::bit_width(n));
        const bool full = std::has_single_bit(n + 1);
        const unsigned redDepth = full ? height : height - 1;
        const std::uint32_t root = LayOutTree(e.children, 0, n, 0, redDepth, links);
        links[&e - entries.data()].child = root;
    }
    const std::size_t perSector = sectorSize / kDirectoryEntrySize;
    const std::size_t entrySlots = (entries.size() + perSector - 1) / perSector * perSector;
    std::vector<std::byte> bytes(entrySlots * kDirectoryEntrySize);
    const DirectoryEntry unused;
    for (std::size_t i = 0; i < entrySlots; ++i) {
        const bool used = i < entries.size();
        SerializeEntry(used ? entries[i] : unused, used ? links[i] : Links{}, bytes.data() + i * kDirectoryEntrySize);
    }
    return bytes;
}

} // namespace storage::cfb
