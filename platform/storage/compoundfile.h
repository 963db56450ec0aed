#pragma once

#include "storage/cfbheader.h"
#include "storage/directory.h"
#include "storage/sectorfile.h"
#include "storage/sectortable.h"
#include "storage/interfaces.h"

#include <absl/container/flat_hash_set.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace storage::cfb {

// One open compound file: its header, allocation tables and directory held in memory, its
// stream data read and written through a SectorFile. The storage and stream objects of one
// open share it and address elements by directory id. Failures are thrown as StorageError.
//
// In transacted mode every change goes to sectors the committed state does not use (see
// SectorFile for where they are held) until commit, which writes the new tables and
// directory there too, flushes, and only then writes the header: a commit cut short at any
// point leaves the file with its old content. Revert and a close without commit drop the
// changes.
//
// In direct mode stream data goes to the file as it is written, and the tables and the
// directory follow at commit and at close.
class CompoundFile {
public:
    // Replaces whatever bytes holds by a new, empty compound file and opens it. Version 3
    // (512-byte sectors) is what the storage calls make; version 4 has 4096-byte sectors.
    //
    // publish: what a file made beside the one it replaces does to take that one's place (see
    // FileReplacement). It runs once, after the first commit or, failing that, at close when
    // the file holds a whole committed state; until then the old file stays as it was. As
    // nobody sees the new file before, its commits need not be flushed until that moment.
    static std::shared_ptr<CompoundFile> Create(ILockBytes* bytes, DWORD mode, std::u16string name,
                                                std::function<HRESULT()> publish = {},
                                                std::uint16_t majorVersion = 3);
    // Opens the compound file in bytes (version 3 or 4).
    static std::shared_ptr<CompoundFile> Open(ILockBytes* bytes, DWORD mode, std::u16string name);

    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    const std::u16string& name() const { return name_; }
    bool writable() const { return writable_; }
    std::uint32_t generation() const { return generation_; }

    // STG_E_REVERTED once the file is closed, and for objects opened before the last revert.
    void checkOpen() const;
    void checkCurrent(std::uint32_t generation) const;
    // The same for an object opened on an element, which is also reverted when its element
    // is destroyed: life is what life(sid) said when the object was opened.
    void checkCurrent(std::uint32_t generation, std::uint32_t sid, std::uint32_t life) const;
    std::uint32_t life(std::uint32_t sid) const;

    // The entry; a storage of many children may hold them out of name order, which children()
    // never gives.
    const DirectoryEntry& entry(std::uint32_t sid) const { return entries_[sid]; }
    const std::vector<std::uint32_t>& children(std::uint32_t storage);
    // The child of storage with that name, or NOSTREAM.
    std::uint32_t find(std::uint32_t storage, const std::u16string& name) const;
    std::uint32_t createElement(std::uint32_t storage, const std::u16string& name, EntryType type);
    void destroyElement(std::uint32_t storage, std::uint32_t sid);
    void renameElement(std::uint32_t storage, std::uint32_t sid, const std::u16string& name);
    void setClass(std::uint32_t sid, const std::array<std::uint8_t, 16>& clsid);

    // Which elements have objects open on them: an element is opened once at a time.
    void retain(std::uint32_t sid);
    void release(std::uint32_t sid, std::uint32_t generation, std::uint32_t life);
    bool isOpen(std::uint32_t sid) const;
    bool isOpenWithin(std::uint32_t sid) const;

    std::size_t readStream(std::uint32_t sid, std::uint64_t offset, void* buffer, std::size_t len);
    void writeStream(std::uint32_t sid, std::uint64_t offset, const void* data, std::size_t len);
    void resizeStream(std::uint32_t sid, std::uint64_t size);

    void commit();
    void revert();
    // Direct mode writes what is left; transacted mode drops what was not committed. The
    // file is let go either way.
    void close();

private:
    struct Chain {
        bool mini = false;
        std::vector<std::uint32_t> units;
    };

    CompoundFile(ILockBytes* bytes, DWORD mode, std::u16string name);

    void load();
    void requireWritable() const;
    void touch(std::uint32_t storage);
    std::vector<std::uint32_t>::const_iterator lowerBound(std::uint32_t storage, const std::u16string& name) const;
    // A storage's children by name, the names compared as CompareNames does. The set holds
    // element ids with their names' hashes and reads the names from the entries, so that no
    // name is copied into it and growing it hashes no name again.
    struct Child {
        std::uint32_t sid;
        std::uint32_t hash;
    };
    // A name looked for, with its hash.
    struct NameProbe {
        explicit NameProbe(const std::u16string& name);
        const std::u16string* name;
        std::uint32_t hash;
    };
    struct ChildHash {
        using is_transparent = void;
        template <typename Hashed>
        std::size_t operator()(const Hashed& hashed) const
        {
            // Abseil's tables take the low bits as a tag and the rest as the place to look.
            return absl::HashOf(hashed.hash);
        }
    };
    struct ChildEqual {
        using is_transparent = void;
        const std::vector<DirectoryEntry>* entries;
        bool operator()(const Child& left, const Child& right) const { return left.sid == right.sid; }
        bool operator()(const Child& child, const NameProbe& probe) const
        {
            return child.hash == probe.hash && CompareNames((*entries)[child.sid].name, *probe.name) == 0;
        }
        bool operator()(const NameProbe& probe, const Child& child) const { return (*this)(child, probe); }
    };
    struct ChildNames {
        explicit ChildNames(const std::vector<DirectoryEntry>& entries)
            : byName(0, ChildHash{}, ChildEqual{&entries})
        {
        }
        absl::flat_hash_set<Child, ChildHash, ChildEqual> byName;
        // Children were appended out of name order since the list was last sorted.
        bool unsorted = false;
    };
    Child hashedChild(std::uint32_t sid) const { return Child{sid, NameProbe(entries_[sid].name).hash}; }
    // The storage's hashed names, made on the first look-up once it holds many children.
    ChildNames* nameIndex(std::uint32_t storage) const;
    void sortChildren(std::uint32_t storage);
    void insertChild(std::uint32_t storage, std::uint32_t sid);
    void removeChild(std::uint32_t storage, std::uint32_t sid);
    void loadChains(std::uint32_t sid);
    void freeElement(std::uint32_t sid);

    // Stream data, in units of sectors or, for a mini chain, of mini sectors.
    Chain& chainOf(std::uint32_t sid);
    SectorTable& tableOf(const Chain& chain) { return chain.mini ? miniFat_ : fat_; }
    std::uint32_t unitSize(const Chain& chain) const { return chain.mini ? kMiniSectorSize : sectors_->sectorSize(); }
    void ensureUnits(std::uint32_t sid, Chain& chain, std::uint64_t count);
    void truncateUnits(std::uint32_t sid, Chain& chain, std::uint64_t count);
    void resize(std::uint32_t sid, std::uint64_t size, bool zeroFill);
    void zeroFill(std::uint32_t sid, Chain& chain, std::uint64_t from, std::uint64_t to);
    void readSpan(Chain& chain, std::uint64_t offset, void* buffer, std::size_t len);
    void writeSpan(std::uint32_t sid, Chain& chain, std::uint64_t offset, const void* data, std::size_t len);
    void copyOnWrite(std::uint32_t sid, Chain& chain, std::uint64_t offset, std::size_t len);

    // Metadata written at commit.
    std::vector<std::byte> readChain(const std::vector<std::uint32_t>& chain);
    std::vector<std::uint32_t> rewriteChain(const std::vector<std::uint32_t>& old, const std::vector<std::byte>& bytes);
    void placeFat();
    void writeFat();
    void publish();
    void dropUncommitted();

    std::u16string name_;
    bool writable_;
    bool transacted_;
    std::uint32_t generation_ = 0;
    bool closed_ = false;
    bool modified_ = false;
    bool creating_ = false;

    ILockBytes* bytes_;
    std::unique_ptr<SectorFile> sectors_;
    Header header_;
    SectorTable fat_{{}, 0};
    SectorTable miniFat_{{}, 0};
    std::vector<DirectoryEntry> entries_;
    std::set<std::uint32_t> unusedEntries_;
    std::unordered_map<std::uint32_t, Chain> chains_;
    // The names of storages with many children, hashed: a job keeps one storage per image, and
    // finding or placing one of thousands by a binary search over scattered entries costs more
    // the more there are. Such a storage takes new children at the end of its list and sorts
    // the list only when it is read in order (listing, copying, writing the directory).
    mutable std::unordered_map<std::uint32_t, ChildNames> nameIndexes_;
    // How often each storage whose names are not hashed was searched (see find).
    mutable std::unordered_map<std::uint32_t, std::uint32_t> unhashedSearches_;
    std::unordered_map<std::uint32_t, int> open_;
    // How often an element id had open objects when its element was destroyed.
    std::unordered_map<std::uint32_t, std::uint32_t> lives_;
    std::function<HRESULT()> publish_;

    // Where the committed tables and directory lie; their sectors are freed at each commit.
    std::vector<std::uint32_t> fatSectors_;
    std::vector<std::uint32_t> difatSectors_;
    std::vector<std::uint32_t> directoryChain_;
    std::vector<std::uint32_t> miniFatChain_;
};

} // namespace storage::cfb
