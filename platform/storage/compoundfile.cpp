/*
 * Loads a compound file's header, FAT, mini FAT and directory into memory, changes them there and
 * writes them back. Create and Open both end with these tables filled; element calls then edit
 * entries_ and the name indexes, and touch() sets modified_, without which commit() returns at
 * once. commit() settles the mini stream, directory and mini FAT before the FAT that records their
 * sectors, and writes the header last. Storage and stream objects share one instance and are told
 * apart by generation_, raised by revert(), and by lives_, raised when an element is destroyed
 * while open; calls with stale values throw or, in release(), do nothing.
 */
#include "storage/compoundfile.h"

#include "storage/chainruns.h"
#include "storage/errors.h"
#include "storage/filetime.h"
#include "storage/openmodes.h"
#include "storage/storagelog.h"

#include <QString>

#include <algorithm>

namespace storage::cfb {
namespace {

constexpr char16_t kRootName[] = u"Root Entry";
// Below this many children a binary search over the sorted list is as quick as hashing.
constexpr std::size_t kIndexedChildren = 64;
// A storage is searched this many times by a binary search before its names are hashed:
// opening a job looks for one or two names among thousands of image storages, which costs
// far less than hashing them all, while a merge that looks up each of them soon gets the
// hash.
constexpr std::uint32_t kSearchesBeforeHashing = 64;

// 32 bits are as many as the children of one storage can use, and keep an entry of the
// children's index at 8 bytes.
std::uint32_t FoldedNameHash(const std::u16string& name)
{
    // Folds the upper half into the lower so that both count: 0x0000000100000003 gives 3 ^ 1 = 2.
    // ChildEqual compares these values before the names, so names that CompareNames finds equal
    // must have the same NameHash or look-ups miss them.
    const std::uint64_t hash = NameHash(name);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::vector<std::uint32_t> DecodeWords(const std::vector<std::byte>& bytes)
{
    // Up to three bytes left over at the end are dropped: 10 bytes give 2 words.
    std::vector<std::uint32_t> words(bytes.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = Get32(bytes.data() + 4 * i);
    return words;
}

std::vector<std::byte> EncodeWords(const std::vector<std::uint32_t>& words, std::size_t count)
{
    // The table is padded with FREESECT up to count words, so that the rest of its last sector
    // reads as free: 130 entries written as 256 words end in 126 free ones.
    std::vector<std::byte> bytes(count * 4);
    for (std::size_t i = 0; i < count; ++i)
        Put32(bytes.data() + 4 * i, i < words.size() ? words[i] : FREESECT);
    return bytes;
}

} // namespace

// Only stores its arguments: bytes is kept as a plain pointer with no AddRef here, and nothing is
// read or written until Create or load() goes on.
CompoundFile::CompoundFile(ILockBytes* bytes, DWORD mode, std::u16string name)
    : name_(std::move(name)), writable_(HasWriteAccess(mode)),
      transacted_((mode & STGM_TRANSACTED) != 0), bytes_(bytes)
{
}

CompoundFile::~CompoundFile()
{
    close();
}

std::shared_ptr<CompoundFile> CompoundFile::Create(ILockBytes* bytes, DWORD mode, std::u16string name,
                                                   std::function<HRESULT()> publish, std::uint16_t majorVersion)
{
    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<CompoundFile> file(new CompoundFile(bytes, mode, std::move(name)));
    file->publish_ = std::move(publish);
    file->header_.majorVersion = majorVersion;
    file->header_.sectorShift = majorVersion == 4 ? 12 : 9;
    Check(bytes->SetSize(ULARGE_INTEGER{0}));
    file->sectors_ = std::make_unique<SectorFile>(bytes, file->header_.sectorSize());
    // One sector fewer than fits the largest file, because the header takes up the first sector's
    // place.
    const std::uint32_t limit = static_cast<std::uint32_t>(kMaxFileSize / file->header_.sectorSize() - 1);
    file->fat_ = SectorTable({}, limit);
    file->miniFat_ = SectorTable({}, static_cast<std::uint32_t>(kMaxFileSize / kMiniSectorSize));
    DirectoryEntry root;
    root.name = kRootName;
    root.type = EntryType::Root;
    // The root must be entry 0: commit() takes the size and chain of the mini stream from
    // entries_[0].
    file->entries_.push_back(root);

    // Even a transacted file starts as a well-formed empty one on disk, so that it opens
    // whatever happens before its first commit.
    file->transacted_ = false;
    // commit() would return without writing if modified_ were false. creating_ keeps this first
    // commit from publishing the file, which would put an empty one in place of the old one too
    // early.
    file->modified_ = true;
    file->creating_ = true;
    file->commit();
    file->creating_ = false;
    file->transacted_ = (mode & STGM_TRANSACTED) != 0;
    // The commit above ran as a direct one and so skipped its own pinning; the empty state it
    // wrote is made the committed state here.
    if (file->transacted_) {
        file->fat_.pinCommitted();
        file->sectors_->setShadowing(true);
    }
    return file;
}

std::shared_ptr<CompoundFile> CompoundFile::Open(ILockBytes* bytes, DWORD mode, std::u16string name)
{
    // If load() throws, modified_ is still false, so the close() run by the destructor writes
    // nothing to the file that could not be read.
    std::shared_ptr<CompoundFile> file(new CompoundFile(bytes, mode, std::move(name)));
    file->load();
    return file;
}

// Serves both Open and revert(). On a revert the existing SectorFile is kept as long as the sector
// size is the same.
void CompoundFile::load()
{
    std::array<std::byte, kHeaderSize> raw{};
    ULONG got = 0;
    Check(bytes_->ReadAt(ULARGE_INTEGER{0}, raw.data(), kHeaderSize, &got));
    Header header;
    Check(ParseHeader(raw.data(), got, header));
    const std::uint32_t sectorSize = header.sectorSize();
    const std::uint32_t perSector = sectorSize / 4;
    if (!sectors_ || sectors_->sectorSize() != sectorSize)
        sectors_ = std::make_unique<SectorFile>(bytes_, sectorSize);
    const std::uint64_t fileSize = sectors_->fileSize();
    // The header's sector is not counted, and a partial last sector counts as a whole one: with
    // 512-byte sectors a file of 1600 bytes has CeilDiv(1088, 512) = 3 sectors, numbered 0 to 2.
    const std::uint64_t fileSectors = fileSize > sectorSize ? CeilDiv(fileSize - sectorSize, sectorSize) : 0;
    const auto inFile = [&](std::uint32_t s) { return s <= MAXREGSECT && s < fileSectors; };

    // The FAT's sectors: the first 109 in the header, the rest in the DIFAT chain (MS-CFB 2.5).
    if (header.fatSectorCount > fileSectors || header.difatSectorCount > fileSectors)
        Fail(STG_E_DOCFILECORRUPT);
    std::vector<std::uint32_t> fatSectors(header.difat.begin(),
                                          header.difat.begin() + std::min(header.fatSectorCount, kHeaderDifatEntries));
    std::vector<std::uint32_t> difatSectors;
    std::uint32_t next = header.firstDifatSector;
    std::vector<std::byte> sector(sectorSize);
    // The count in the header bounds the walk, so a DIFAT chain that loops back on itself ends in
    // an error instead of running on. For 300 FAT sectors of 512 bytes the header gives 109, the
    // first DIFAT sector 127 and the second the last 64.
    while (fatSectors.size() < header.fatSectorCount) {
        if (!inFile(next) || difatSectors.size() >= header.difatSectorCount)
            Fail(STG_E_DOCFILECORRUPT);
        difatSectors.push_back(next);
        sectors_->read(next, 0, sector.data(), sectorSize);
        // The last word of the sector is left out, as it holds the location of the next DIFAT
        // sector.
        for (std::uint32_t i = 0; i + 1 < perSector && fatSectors.size() < header.fatSectorCount; ++i)
            fatSectors.push_back(Get32(sector.data() + 4 * i));
        next = Get32(sector.data() + sectorSize - 4);
    }
    // fatSectorCount was checked against fileSectors above, so a damaged count cannot ask for more
    // memory than the file's own sectors take.
    std::vector<std::byte> fatBytes(std::size_t{header.fatSectorCount} * sectorSize);
    for (std::size_t i = 0; i < fatSectors.size(); ++i) {
        if (!inFile(fatSectors[i]))
            Fail(STG_E_DOCFILECORRUPT);
        sectors_->read(fatSectors[i], 0, fatBytes.data() + i * sectorSize, sectorSize);
    }
    fat_ = SectorTable(DecodeWords(fatBytes), static_cast<std::uint32_t>(kMaxFileSize / sectorSize - 1));
    // The table's own sectors are never handed out, whatever the table says of them.
    for (std::uint32_t s : fatSectors)
        fat_.set(s, FATSECT);
    for (std::uint32_t s : difatSectors)
        fat_.set(s, DIFSECT);

    // The tables are read whole, so their chains must lie in the file.
    const auto chainInFile = [&](std::uint32_t start) {
        std::vector<std::uint32_t> chain = fat_.chain(start);
        if (!std::all_of(chain.begin(), chain.end(), inFile))
            Fail(STG_E_DOCFILECORRUPT);
        return chain;
    };
    std::vector<std::uint32_t> directoryChain = chainInFile(header.firstDirectorySector);
    std::vector<DirectoryEntry> entries = ParseDirectory(readChain(directoryChain), header.majorVersion);

    std::vector<std::uint32_t> miniFatChain;
    if (header.firstMiniFatSector != ENDOFCHAIN && header.firstMiniFatSector != FREESECT)
        miniFatChain = chainInFile(header.firstMiniFatSector);
    // Without a mini FAT the chain is empty, which reads as no bytes and gives an empty table.
    const std::vector<std::byte> miniFatBytes = readChain(miniFatChain);
    miniFat_ = SectorTable(DecodeWords(miniFatBytes), static_cast<std::uint32_t>(kMaxFileSize / kMiniSectorSize));

    // The directory has been parsed by now, so the members that go with it can be replaced. The
    // caches below are keyed by element id and would describe the former entries if they were
    // kept.
    header_ = header;
    entries_ = std::move(entries);
    nameIndexes_.clear();
    unhashedSearches_.clear();
    unusedEntries_.clear();
    // Starts at 1 because the root is not up for reuse. The ids come in rising order, which makes
    // end() the right hint for the set.
    for (std::uint32_t sid = 1; sid < entries_.size(); ++sid) {
        if (entries_[sid].type == EntryType::Unused)
            unusedEntries_.insert(unusedEntries_.end(), sid);
    }
    chains_.clear();
    open_.clear();
    fatSectors_ = std::move(fatSectors);
    difatSectors_ = std::move(difatSectors);
    directoryChain_ = std::move(directoryChain);
    miniFatChain_ = std::move(miniFatChain);
    modified_ = false;
    if (transacted_ && writable_) {
        fat_.pinCommitted();
        sectors_->setShadowing(true);
    }
}

std::vector<std::byte> CompoundFile::readChain(const std::vector<std::uint32_t>& chain)
{
    const std::uint32_t sectorSize = sectors_->sectorSize();
    std::vector<std::byte> out(chain.size() * sectorSize);
    // The walk starts at offset 0 and leaves a sector only at its end, so the offset within the
    // unit is 0 in each run and is ignored. The chain 5, 6, 7, 20 of 512-byte sectors takes two
    // reads: 1536 bytes at sector 5, then 512 at sector 20.
    ForEachRun(chain, sectorSize, 0, out.size(), [&](std::uint32_t first, std::uint64_t, std::size_t done, std::size_t part) {
        sectors_->read(first, 0, out.data() + done, part);
    });
    return out;
}

void CompoundFile::checkOpen() const
{
    if (closed_)
        Fail(STG_E_REVERTED);
}

void CompoundFile::checkCurrent(std::uint32_t generation) const
{
    if (closed_ || generation != generation_)
        Fail(STG_E_REVERTED);
}

void CompoundFile::checkCurrent(std::uint32_t generation, std::uint32_t sid, std::uint32_t life) const
{
    checkCurrent(generation);
    if (life != this->life(sid))
        Fail(STG_E_REVERTED);
}

std::uint32_t CompoundFile::life(std::uint32_t sid) const
{
    // An id with no entry has life 0, so the map holds just the ids whose element was destroyed
    // while objects were open on it.
    const auto it = lives_.find(sid);
    return it == lives_.end() ? 0 : it->second;
}

void CompoundFile::requireWritable() const
{
    // Checked first so that a closed file answers STG_E_REVERTED even when it was opened
    // read-only.
    checkOpen();
    if (!writable_)
        Fail(STG_E_ACCESSDENIED);
}

// The list must be in name order, so this is called only for storages without a name index. The
// iterator is good until the list next changes.
std::vector<std::uint32_t>::const_iterator CompoundFile::lowerBound(std::uint32_t storage,
                                                                    const std::u16string& name) const
{
    const std::vector<std::uint32_t>& children = entries_[storage].children;
    // Elements are mostly made in name order: a name past the last one needs no search.
    if (children.empty() || CompareNames(entries_[children.back()].name, name) < 0)
        return children.end();
    return std::lower_bound(children.begin(), children.end(), name, [&](std::uint32_t sid, const std::u16string& n) {
        return CompareNames(entries_[sid].name, n) < 0;
    });
}

CompoundFile::ChildNames* CompoundFile::nameIndex(std::uint32_t storage) const
{
    // An index once made stays in use when the storage shrinks below kIndexedChildren: its list
    // may be out of name order by then, and a binary search would miss children.
    if (const auto made = nameIndexes_.find(storage); made != nameIndexes_.end())
        return &made->second;
    const std::vector<std::uint32_t>& children = entries_[storage].children;
    if (children.size() < kIndexedChildren)
        return nullptr;
    // The index keeps a pointer to the entries_ vector itself, not to its elements, so it stays
    // valid when entries_ grows and moves them.
    ChildNames& index = nameIndexes_.try_emplace(storage, entries_).first->second;
    index.byName.reserve(children.size());
    for (std::uint32_t child : children)
        index.byName.insert(hashedChild(child));
    return &index;
}

// Keeps a pointer to the caller's string, so a probe must not outlive the name it was made from.
CompoundFile::NameProbe::NameProbe(const std::u16string& name)
    : name(&name)
    , hash(FoldedNameHash(name))
{
}

std::uint32_t CompoundFile::find(std::uint32_t storage, const std::u16string& name) const
{
    // Until its names are hashed a storage keeps its children in name order.
    const auto made = nameIndexes_.find(storage);
    const ChildNames* index = made != nameIndexes_.end() ? &made->second : nullptr;
    // Only storages of 64 children or more are counted. Their first 64 searches are binary ones,
    // and the 65th raises the count past the limit and builds the index.
    if (!index && entries_[storage].children.size() >= kIndexedChildren
        && ++unhashedSearches_[storage] > kSearchesBeforeHashing)
        index = nameIndex(storage);
    if (index) {
        const auto child = index->byName.find(NameProbe(name));
        return child != index->byName.end() ? child->sid : NOSTREAM;
    }
    const auto it = lowerBound(storage, name);
    // lowerBound() gives the first child that does not sort before the name, which may be another
    // name or the end of the list, so equality is still to be checked.
    return it != entries_[storage].children.end() && CompareNames(entries_[*it].name, name) == 0 ? *it : NOSTREAM;
}

// The entry must already carry its name, which decides its place and its hash. A child of the same
// name is not looked for here.
void CompoundFile::insertChild(std::uint32_t storage, std::uint32_t sid)
{
    std::vector<std::uint32_t>& children = entries_[storage].children;
    // With 64 children in the list, adding the 65th builds the index at once, whatever the search
    // count says.
    if (ChildNames* index = nameIndex(storage)) {
        // Comparing with the last child is enough: a sorted list stays sorted when the new name
        // does not sort before its end, and a list already marked unsorted keeps its mark.
        if (!children.empty() && CompareNames(entries_[children.back()].name, entries_[sid].name) > 0)
            index->unsorted = true;
        children.push_back(sid);
        index->byName.insert(hashedChild(sid));
        return;
    }
    children.insert(children.begin() + (lowerBound(storage, entries_[sid].name) - children.cbegin()), sid);
}

// sid must be in the list, since erasing end() is undefined. The entry must still have the name it
// was inserted under, because its hash is worked out anew from the name to find it in the index.
void CompoundFile::removeChild(std::uint32_t storage, std::uint32_t sid)
{
    std::vector<std::uint32_t>& children = entries_[storage].children;
    children.erase(std::find(children.begin(), children.end(), sid));
    if (const auto made = nameIndexes_.find(storage); made != nameIndexes_.end())
        made->second.byName.erase(hashedChild(sid));
}

void CompoundFile::sortChildren(std::uint32_t storage)
{
    const auto made = nameIndexes_.find(storage);
    // Without an index insertChild() puts each child in its place, so such a list needs no
    // sorting.
    if (made == nameIndexes_.end() || !made->second.unsorted)
        return;
    std::vector<std::uint32_t>& children = entries_[storage].children;
    std::sort(children.begin(), children.end(), [this](std::uint32_t left, std::uint32_t right) {
        return CompareNames(entries_[left].name, entries_[right].name) < 0;
    });
    // The index needs no update after a sort, since it holds element ids and not positions in the
    // list.
    made->second.unsorted = false;
}

// The reference points into entries_, so creating an element, which can move the entries, may
// leave it dangling.
const std::vector<std::uint32_t>& CompoundFile::children(std::uint32_t storage)
{
    sortChildren(storage);
    return entries_[storage].children;
}

void CompoundFile::touch(std::uint32_t storage)
{
    entries_[storage].modifiedTime = FileTimeNow();
    modified_ = true;
}

std::uint32_t CompoundFile::createElement(std::uint32_t storage, const std::u16string& name, EntryType type)
{
    requireWritable();
    std::uint32_t sid;
    if (unusedEntries_.empty()) {
        if (entries_.size() >= MAXREGSID)
            Fail(STG_E_DOCFILETOOLARGE);
        sid = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        // The lowest free id is taken first, which fills gaps and leaves unused entries at the
        // end, where commit() can cut them off.
        sid = *unusedEntries_.begin();
        unusedEntries_.erase(unusedEntries_.begin());
    }
    // Taken only after emplace_back, which may move the entries.
    DirectoryEntry& e = entries_[sid];
    e = DirectoryEntry{};
    e.name = name;
    e.type = type;
    if (type == EntryType::Storage)
        e.creationTime = e.modifiedTime = FileTimeNow();

    // Comes after the name is set, as insertChild() reads it from the entry.
    insertChild(storage, sid);
    touch(storage);
    return sid;
}

void CompoundFile::loadChains(std::uint32_t sid)
{
    if (entries_[sid].type == EntryType::Stream) {
        chainOf(sid);
        return;
    }
    for (std::uint32_t child : entries_[sid].children)
        loadChains(child);
}

// Frees a whole subtree, children before their storage. The parent's list is left alone, so the
// caller has to take sid out of it first.
void CompoundFile::freeElement(std::uint32_t sid)
{
    DirectoryEntry& e = entries_[sid];
    if (e.type == EntryType::Stream) {
        // The units go back to their table while the chain and the entry still exist; both are
        // wiped right after.
        truncateUnits(sid, chainOf(sid), 0);
        chains_.erase(sid);
    } else {
        for (std::uint32_t child : e.children)
            freeElement(child);
    }
    entries_[sid] = DirectoryEntry{};
    nameIndexes_.erase(sid);
    unhashedSearches_.erase(sid);
    unusedEntries_.insert(sid);
    // Objects still open on the element answer STG_E_REVERTED from now on, also when the id
    // is given to a new element.
    if (open_.erase(sid) != 0)
        ++lives_[sid];
}

void CompoundFile::destroyElement(std::uint32_t storage, std::uint32_t sid)
{
    requireWritable();
    // A damaged chain fails here, before anything has changed.
    loadChains(sid);
    // Has to come before freeElement(), which clears the name that removeChild() needs.
    removeChild(storage, sid);
    freeElement(sid);
    touch(storage);
}

void CompoundFile::renameElement(std::uint32_t storage, std::uint32_t sid, const std::u16string& name)
{
    requireWritable();
    // The child leaves the index under its old name and returns under the new one. Changing the
    // name first would make the erase look for the wrong hash.
    removeChild(storage, sid);
    entries_[sid].name = name;
    insertChild(storage, sid);
    touch(storage);
}

void CompoundFile::setClass(std::uint32_t sid, const std::array<std::uint8_t, 16>& clsid)
{
    requireWritable();
    entries_[sid].clsid = clsid;
    touch(sid);
}

void CompoundFile::retain(std::uint32_t sid)
{
    ++open_[sid];
}

void CompoundFile::release(std::uint32_t sid, std::uint32_t generation, std::uint32_t life)
{
    // A stale object must not lower the count of a newer one. If element 5 is destroyed while
    // open, its life goes from 0 to 1; when a new element 5 is opened, the old object's release
    // still carries life 0 and is ignored.
    if (closed_ || generation != generation_ || life != this->life(sid))
        return;
    const auto it = open_.find(sid);
    if (it != open_.end() && --it->second == 0)
        open_.erase(it);
}

bool CompoundFile::isOpen(std::uint32_t sid) const
{
    return open_.count(sid) != 0;
}

bool CompoundFile::isOpenWithin(std::uint32_t sid) const
{
    // With nothing open in the file, the walk through the whole subtree is spared.
    if (open_.empty())
        return false;
    if (isOpen(sid))
        return true;
    for (std::uint32_t child : entries_[sid].children) {
        if (isOpenWithin(child))
            return true;
    }
    return false;
}

// bytes must be a whole number of sectors, as the division below drops any remainder. Empty input
// gives an empty chain, which is how a file without mini sectors ends up with no mini FAT.
std::vector<std::uint32_t> CompoundFile::rewriteChain(const std::vector<std::uint32_t>& old,
                                                      const std::vector<std::byte>& bytes)
{
    for (std::uint32_t s : old)
        fat_.set(s, FREESECT);
    const std::uint32_t sectorSize = sectors_->sectorSize();
    std::vector<std::uint32_t> chain;
    for (std::size_t i = 0; i < bytes.size() / sectorSize; ++i) {
        const std::uint32_t s = fat_.allocate();
        if (!chain.empty())
            fat_.set(chain.back(), s);
        chain.push_back(s);
    }
    ForEachRun(chain, sectorSize, 0, chain.size() * sectorSize,
               [&](std::uint32_t first, std::uint64_t, std::size_t done, std::size_t part) {
                   sectors_->write(first, 0, bytes.data() + done, part);
               });
    return chain;
}

void CompoundFile::placeFat()
{
    // The FAT describes its own sectors and those of the DIFAT, so placing them can grow
    // the file and with it the FAT: repeat until the table covers itself.
    for (std::uint32_t s : fatSectors_)
        fat_.set(s, FREESECT);
    for (std::uint32_t s : difatSectors_)
        fat_.set(s, FREESECT);
    fatSectors_.clear();
    difatSectors_.clear();
    const std::uint32_t perSector = sectors_->sectorSize() / 4;
    for (;;) {
        fat_.trimFree();
        // With 128 entries to a FAT sector and 128 sectors in use, the first round asks for one
        // FAT sector. That one is number 128 and makes 129 entries, so the second round adds
        // another; the 130 entries then fit in two and the loop ends.
        const std::uint64_t fatCount = CeilDiv(fat_.size(), perSector);
        // Up to 109 FAT sectors need no DIFAT. With 512-byte sectors, 110 to 236 need one DIFAT
        // sector and 237 need two, as one word of each is kept for the link.
        const std::uint64_t difatCount =
            fatCount > kHeaderDifatEntries ? CeilDiv(fatCount - kHeaderDifatEntries, perSector - 1) : 0;
        if (fatSectors_.size() >= fatCount && difatSectors_.size() >= difatCount)
            return;
        while (fatSectors_.size() < fatCount) {
            const std::uint32_t s = fat_.allocate();
            fat_.set(s, FATSECT);
            fatSectors_.push_back(s);
        }
        while (difatSectors_.size() < difatCount) {
            const std::uint32_t s = fat_.allocate();
            fat_.set(s, DIFSECT);
            difatSectors_.push_back(s);
        }
    }
}

void CompoundFile::writeFat()
{
    const std::uint32_t sectorSize = sectors_->sectorSize();
    const std::uint32_t perSector = sectorSize / 4;
    // Needs placeFat() to have run: the table written here must already mark the sectors it is
    // written to.
    const std::vector<std::byte> fatBytes = EncodeWords(fat_.entries(), fatSectors_.size() * perSector);
    for (std::size_t i = 0; i < fatSectors_.size(); ++i)
        sectors_->write(fatSectors_[i], 0, fatBytes.data() + i * sectorSize, sectorSize);

    // DIFAT sectors (MS-CFB 2.5): perSector - 1 FAT locations, then the next DIFAT sector.
    std::vector<std::byte> sector(sectorSize);
    // Runs on across the DIFAT sectors. With 110 FAT sectors the single DIFAT sector gets
    // fatSectors_[109] in its first slot and FREESECT in the other 126.
    std::size_t listed = kHeaderDifatEntries;
    for (std::size_t d = 0; d < difatSectors_.size(); ++d) {
        for (std::uint32_t i = 0; i + 1 < perSector; ++i, ++listed)
            Put32(sector.data() + 4 * i, listed < fatSectors_.size() ? fatSectors_[listed] : FREESECT);
        Put32(sector.data() + sectorSize - 4, d + 1 < difatSectors_.size() ? difatSectors_[d + 1] : ENDOFCHAIN);
        sectors_->write(difatSectors_[d], 0, sector.data(), sectorSize);
    }

    // Changes the header in memory only; commit() writes it once the sectors it points to are in
    // place.
    header_.fatSectorCount = static_cast<std::uint32_t>(fatSectors_.size());
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        header_.difat[i] = i < fatSectors_.size() ? fatSectors_[i] : FREESECT;
    header_.firstDifatSector = difatSectors_.empty() ? ENDOFCHAIN : difatSectors_.front();
    header_.difatSectorCount = static_cast<std::uint32_t>(difatSectors_.size());
}

void CompoundFile::commit()
{
    checkOpen();
    // This return also skips publish(), which is why dropUncommitted() calls it separately.
    if (!writable_ || !modified_)
        return;
    const std::uint32_t sectorSize = sectors_->sectorSize();

    // The mini stream ends after its last mini sector in use.
    miniFat_.trimFree();
    const std::uint64_t miniStreamSize = std::uint64_t{miniFat_.size()} * kMiniSectorSize;
    // Done before the directory is written, since the root entry records this size. With 100 mini
    // sectors of 64 bytes the stream is 6400 bytes long and keeps CeilDiv(6400, 512) = 13 sectors.
    if (entries_[0].size > miniStreamSize) {
        truncateUnits(0, chainOf(0), CeilDiv(miniStreamSize, sectorSize));
        entries_[0].size = miniStreamSize;
    }

    // Only unused entries at the end can go: an id is a position in the list, so removing one from
    // the middle would renumber those after it.
    while (entries_.size() > 1 && entries_.back().type == EntryType::Unused) {
        unusedEntries_.erase(static_cast<std::uint32_t>(entries_.size() - 1));
        entries_.pop_back();
    }
    // The directory lays each storage's children out as a tree in name order.
    for (const auto& [storage, names] : nameIndexes_)
        sortChildren(storage);
    directoryChain_ = rewriteChain(directoryChain_, SerializeDirectory(entries_, sectorSize));
    header_.firstDirectorySector = directoryChain_.front();
    header_.directorySectorCount = static_cast<std::uint32_t>(directoryChain_.size());

    // Rounded up to whole sectors for rewriteChain(): with 128 words to a sector, 130 entries
    // become 256 words, and none stay 0.
    const std::size_t miniFatWords = CeilDiv(miniFat_.size(), sectorSize / 4) * (sectorSize / 4);
    miniFatChain_ = rewriteChain(miniFatChain_, EncodeWords(miniFat_.entries(), miniFatWords));
    header_.firstMiniFatSector = miniFatChain_.empty() ? ENDOFCHAIN : miniFatChain_.front();
    header_.miniFatSectorCount = static_cast<std::uint32_t>(miniFatChain_.size());

    // Must follow both rewriteChain() calls, whose allocations change the table that is now
    // measured and written.
    placeFat();
    writeFat();

    // Everything the new header refers to reaches the disk before the header does. A file
    // nobody sees yet (it is published later) needs only the flush before it is published.
    const bool hidden = static_cast<bool>(publish_);
    sectors_->publish([this](std::uint32_t s) { return fat_.next(s) != FREESECT; });
    // One sector more than the table has entries, for the header: 10 entries of 512 bytes need
    // 5632 bytes.
    const std::uint64_t needed = (std::uint64_t{fat_.size()} + 1) * sectorSize;
    const std::uint64_t present = sectors_->fileSize();
    if (present < needed)
        sectors_->setFileSize(needed);
    if (!hidden)
        sectors_->flush();
    const auto headerBytes = SerializeHeader(header_);
    sectors_->writeHeader(headerBytes.data(), headerBytes.size());
    if (!(hidden && creating_))
        sectors_->flush();
    // Sectors past the new end belong to the old state alone; cut them only now.
    if (present > needed)
        sectors_->setFileSize(needed);

    // The state just written is now the one a revert returns to, so its sectors are pinned in
    // place of the former ones.
    if (transacted_) {
        fat_.pinCommitted();
        sectors_->setShadowing(true);
    }
    modified_ = false;
    if (!creating_)
        publish();
}

void CompoundFile::publish()
{
    if (!publish_)
        return;
    // If the callback fails, Check throws and publish_ stays set, so close() tries again.
    Check(publish_());
    publish_ = nullptr;
}

void CompoundFile::revert()
{
    checkOpen();
    // In direct mode there is no separate committed state to go back to, so the call does nothing
    // and reports no error.
    if (!transacted_ || !writable_)
        return;
    // The held changes must go first, so that load() reads the committed tables and directory.
    sectors_->discardShadows();
    load();
    // Objects opened before now fail checkCurrent(), and their release() no longer touches open_,
    // which load() has emptied.
    ++generation_;
}

void CompoundFile::dropUncommitted()
{
    // A file that failed to load has nothing to write or drop.
    if (!sectors_)
        return;
    if (writable_ && !transacted_) {
        // What is left to write; the file is put in place only when this succeeds.
        commit();
    } else if (writable_) {
        sectors_->discardShadows();
    }
    // Also reached by a transacted file that was created but not committed since: the empty state
    // written by Create is then what gets published.
    publish();
}

void CompoundFile::close()
{
    if (closed_)
        return;
    // The destructor calls this, and an exception leaving a destructor would end the program.
    try {
        dropUncommitted();
    } catch (const StorageError& e) {
        // A release cannot report: the file keeps what reached it, and a file made to replace
        // another that is not whole is left unpublished.
        qCWarning(lcStorage) << "closing" << QString::fromStdU16String(name_) << "failed:" << Qt::hex << e.code();
    } catch (const std::exception& e) {
        qCWarning(lcStorage) << "closing" << QString::fromStdU16String(name_) << "failed:" << e.what();
    }
    // Reached with the callback still set only after a failure; clearing it lets go of whatever it
    // holds without running it.
    publish_ = nullptr;
    // Set only after dropUncommitted(), because commit() starts with checkOpen() and would refuse
    // to write the remaining changes.
    closed_ = true;
    sectors_.reset();
    bytes_ = nullptr;
    chains_.clear();
    open_.clear();
    // entry() and find() index this list without a check, so callers must pass checkOpen() or
    // checkCurrent() before using them.
    entries_.clear();
    nameIndexes_.clear();
    unhashedSearches_.clear();
}

} // namespace storage::cfb
