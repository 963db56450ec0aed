#include "document/images/imageslist.h"

#include "document/images/imagegid.h"
#include "foundation/archive/objectidmap.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"
#include "foundation/records/keyedruns.h"
#include "foundation/text/nocaseorder.h"
#include "win/hresult.h"

#include <absl/container/flat_hash_set.h>
#include <absl/hash/hash.h>

#include <algorithm>
#include <map>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

// A record given back to the pool it came from.
struct PooledDelete {
    std::pmr::memory_resource* pool;
    void operator()(ImageRecord* record) const { std::pmr::polymorphic_allocator<ImageRecord>(pool).delete_object(record); }
};
using RecordPtr = std::unique_ptr<ImageRecord, PooledDelete>;

bool RefersToFile(const ImageRecord& record)
{
    return (record.Flags & ImageRecord::kHasImageFile) != 0;
}

// The keys of the file-name and file-title lookups: parts of the path for a record that
// refers to a file, else the stored text as a whole.
QString FileNameKey(const ImageRecord& record)
{
    return RefersToFile(record) ? GetFileNameFromPath(record.FilePath) : record.FilePath;
}

QString FileTitleKey(const ImageRecord& record)
{
    return RefersToFile(record) ? GetFileTitleFromPath(record.FilePath) : record.FilePath;
}

// One kind's records by file name and by file title, without case. The records of one text
// are given in number order, however the index came about.
class FileNameIndexes {
public:
    void Enter(const ImageRecord& record)
    {
        m_names[NoCaseKey(FileNameKey(record))].push_back(&record);
        m_titles[NoCaseKey(FileTitleKey(record))].push_back(&record);
    }

    // Before the record goes: the index holds its address.
    void Erase(const ImageRecord& record)
    {
        EraseFromRun(m_names, NoCaseKey(FileNameKey(record)), &record);
        EraseFromRun(m_titles, NoCaseKey(FileTitleKey(record)), &record);
    }

    // The ids of the file name, else those of the file title.
    QList<CObjectID> Find(const QString& name) const
    {
        const std::u32string key = NoCaseKey(name);
        for (const Index* index : {&m_names, &m_titles}) {
            if (const auto entry = index->find(key); entry != index->end())
                return InNumberOrder(entry->second);
        }
        return {};
    }

private:
    using Index = std::unordered_map<std::u32string, std::vector<const ImageRecord*>>;

    static QList<CObjectID> InNumberOrder(std::vector<const ImageRecord*> records)
    {
        std::stable_sort(records.begin(), records.end(),
                         [](const ImageRecord* left, const ImageRecord* right) { return left->Number < right->Number; });
        QList<CObjectID> ids;
        for (const ImageRecord* record : records)
            ids.append(record->ImageID);
        return ids;
    }

    Index m_names;
    Index m_titles;
};

// The first record numbered the same or higher. Images mostly arrive numbered past the last
// one, which needs no search through the records.
std::vector<RecordPtr>::const_iterator PlaceOf(const std::vector<RecordPtr>& positions, std::int32_t number)
{
    if (positions.empty() || positions.back()->Number < number)
        return positions.end();
    return std::lower_bound(positions.begin(), positions.end(), number,
                            [](const RecordPtr& listed, std::int32_t wanted) { return listed->Number < wanted; });
}

// Records by one of their members, hashed (Hash spreads it over every bit, as Abseil's tables
// want). A key met again keeps pointing at its first record. The set holds the records'
// addresses with their keys' hashes, so that growing it reads no record again. A key that is
// a word to copy (a number, an implicitly shared text) is kept beside the address: a probe then
// compares keys without reading the record, which for a job of thousands of images lies far
// from the index and would cost a cache miss of its own. A std::string would be a copy of its
// own, so a global id is compared through its record.
template <typename Key, auto KeyOfRecord, typename Hash, typename Equal = std::equal_to<Key>>
class RecordIndex {
public:
    void Enter(ImageRecord& record)
    {
        const Key& key = KeyOfRecord(record);
        m_records.insert(Entry{&record, Hash{}(key), Kept(key)});
    }

    ImageRecord* Find(const Key& key) const
    {
        const auto found = m_records.find(Probe{&key, Hash{}(key)});
        return found != m_records.end() ? found->record : nullptr;
    }

    // Before the record goes; nothing when the key points at another record.
    void Erase(const ImageRecord& record)
    {
        const Key& key = KeyOfRecord(record);
        if (const auto found = m_records.find(Probe{&key, Hash{}(key)});
            found != m_records.end() && found->record == &record)
            m_records.erase(found);
    }

private:
    static constexpr bool kKeyBeside = !std::is_same_v<Key, std::string>;
    struct NotKept {
    };
    using KeptKey = std::conditional_t<kKeyBeside, Key, NotKept>;

    static KeptKey Kept(const Key& key)
    {
        if constexpr (kKeyBeside)
            return key;
        else
            return NotKept{};
    }

    struct Entry {
        ImageRecord* record;
        std::size_t hash;
        [[no_unique_address]] KeptKey key;
    };
    struct Probe {
        const Key* key;
        std::size_t hash;
    };
    struct KeyHash {
        using is_transparent = void;
        template <typename Hashed>
        std::size_t operator()(const Hashed& hashed) const
        {
            return hashed.hash;
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        static const Key& KeyOf(const Entry& entry)
        {
            if constexpr (kKeyBeside)
                return entry.key;
            else
                return KeyOfRecord(*entry.record);
        }
        static const Key& KeyOf(const Probe& probe) { return *probe.key; }
        template <typename Left, typename Right>
        bool operator()(const Left& left, const Right& right) const
        {
            return left.hash == right.hash && Equal{}(KeyOf(left), KeyOf(right));
        }
    };

    absl::flat_hash_set<Entry, KeyHash, KeyEqual> m_records;
};

const std::int32_t& NumberOf(const ImageRecord& record)
{
    return record.Number;
}

const CObjectID& IdOf(const ImageRecord& record)
{
    return record.ImageID;
}

const QString& KeyOf(const ImageRecord& record)
{
    return record.ImageKey;
}

// Derived on the way into the list, so never empty for a record with an id.
const std::string& GidOf(const ImageRecord& record)
{
    return record.ImageGID;
}

// Spread over every bit, as Abseil's tables want their hashes.
struct TextHash {
    std::size_t operator()(const QString& text) const { return absl::HashOf(qHash(text)); }
};

[[noreturn]] void ThrowUnknown(const char* file, int line)
{
    throw CMyException(E_INVALIDARG, "E_INVALIDARG", file, line);
}

} // namespace

// The look-ups are never walked in order, so they are hashed: a merge or import of thousands
// of images looks each one up several times, and a search through a tree of that many
// scattered records costs more the more there are.
struct CImagesList::Data {
    // The records side by side in large blocks rather than each where the heap has room among
    // the texts and tables of its image: a job of thousands of images that looks at each in
    // turn then reads neighbouring memory, not one scattered page per image. Declared first, so
    // that the records go before it does.
    std::pmr::unsynchronized_pool_resource pool;
    struct Kind {
        std::vector<RecordPtr> positions; // ascending number
        RecordIndex<std::int32_t, NumberOf, absl::Hash<std::int32_t>> numbers;
        // Made by the first search by file name and kept from then on: adding thousands of
        // images need not index names nobody asks for.
        mutable std::unique_ptr<FileNameIndexes> names;

        const FileNameIndexes& Names() const
        {
            if (!names) {
                names = std::make_unique<FileNameIndexes>();
                for (const RecordPtr& record : positions)
                    names->Enter(*record);
            }
            return *names;
        }
    };
    std::map<std::int32_t, Kind> kinds;
    RecordIndex<CObjectID, IdOf, CObjectIDSpreadHash, CObjectIDEquivalent> ids;
    RecordIndex<QString, KeyOf, TextHash> keys;
    RecordIndex<std::string, GidOf, absl::Hash<std::string>> gids;

    // The kind that lists the record: found by its number, which is one record's in a kind,
    // else (numbers given twice) by a walk through the records.
    std::int32_t KindOf(const ImageRecord& record) const
    {
        for (const auto& [number, kind] : kinds) {
            if (kind.numbers.Find(record.Number) == &record)
                return number;
        }
        for (const auto& [number, kind] : kinds) {
            for (const RecordPtr& listed : kind.positions) {
                if (listed.get() == &record)
                    return number;
            }
        }
        return 0;
    }

    const Kind* FindKind(std::int32_t kind) const
    {
        const auto entry = kinds.find(kind);
        return entry == kinds.end() ? nullptr : &entry->second;
    }

    void Insert(ImageRecord copy, std::int32_t kindNumber)
    {
        RecordPtr record(std::pmr::polymorphic_allocator<ImageRecord>(&pool).new_object<ImageRecord>(std::move(copy)),
                         PooledDelete{&pool});
        ImageRecord* stored = record.get();
        Kind& kind = kinds[kindNumber];
        kind.positions.insert(PlaceOf(kind.positions, stored->Number), std::move(record));
        kind.numbers.Enter(*stored);
        ids.Enter(*stored);
        if (kind.names)
            kind.names->Enter(*stored);
        if (!stored->ImageKey.isEmpty())
            keys.Enter(*stored);
        if (!GetObjectGid(*stored).empty())
            gids.Enter(*stored);
    }

    void Erase(std::int32_t kindNumber, std::size_t position)
    {
        Kind& kind = kinds[kindNumber];
        ImageRecord& record = *kind.positions[position];
        kind.numbers.Erase(record);
        ids.Erase(record);
        if (kind.names)
            kind.names->Erase(record);
        keys.Erase(record);
        gids.Erase(record);
        kind.positions.erase(kind.positions.begin() + static_cast<std::ptrdiff_t>(position));
    }
};

CImagesList::CImagesList() = default;

CImagesList::CImagesList(const CImagesList& other)
    : m_data(other.m_data)
{
}

CImagesList& CImagesList::operator=(const CImagesList& other)
{
    m_data = other.m_data;
    return *this;
}

CImagesList::~CImagesList() = default;

CImagesList::Data& CImagesList::Detach()
{
    if (!m_data) {
        m_data = std::make_shared<Data>();
    } else if (m_data.use_count() > 1) {
        auto copy = std::make_shared<Data>();
        for (const auto& [kind, records] : m_data->kinds) {
            copy->kinds[kind];
            for (const RecordPtr& record : records.positions)
                copy->Insert(*record, kind);
        }
        m_data = std::move(copy);
    }
    return *m_data;
}

std::int32_t CImagesList::GetCount(std::int32_t kind) const
{
    const Data::Kind* records = Peek() ? Peek()->FindKind(kind) : nullptr;
    return records ? static_cast<std::int32_t>(records->positions.size()) : 0;
}

const ImageRecord& CImagesList::GetAt(std::int32_t position, std::int32_t kind) const
{
    const Data::Kind* records = Peek() ? Peek()->FindKind(kind) : nullptr;
    if (!records || position < 0 || static_cast<std::size_t>(position) >= records->positions.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return *records->positions[static_cast<std::size_t>(position)];
}

ImageRecord& CImagesList::GetAt(std::int32_t position, std::int32_t kind)
{
    Detach();
    return const_cast<ImageRecord&>(std::as_const(*this).GetAt(position, kind));
}

bool CImagesList::HasNumber(std::int32_t number, std::int32_t kind) const
{
    const Data::Kind* records = Peek() ? Peek()->FindKind(kind) : nullptr;
    return records && records->numbers.Find(number);
}

CObjectID CImagesList::GetIdOfNumber(std::int32_t number, std::int32_t kind) const
{
    const Data::Kind* records = Peek() ? Peek()->FindKind(kind) : nullptr;
    const ImageRecord* record = records ? records->numbers.Find(number) : nullptr;
    if (!record)
        ThrowUnknown(__FILE__, __LINE__);
    return record->ImageID;
}

bool CImagesList::Contains(const CObjectID& id) const
{
    return Find(id) != nullptr;
}

const ImageRecord* CImagesList::Find(const CObjectID& id) const
{
    if (!Peek())
        return nullptr;
    return Peek()->ids.Find(id);
}

const ImageRecord& CImagesList::Get(const CObjectID& id) const
{
    const ImageRecord* record = Find(id);
    if (!record)
        ThrowUnknown(__FILE__, __LINE__);
    return *record;
}

ImageRecord& CImagesList::Get(const CObjectID& id)
{
    const ImageRecord* record = Find(id);
    if (!record)
        ThrowUnknown(__FILE__, __LINE__);
    // Shared data is copied first, so that the record to change is this list's own.
    if (m_data.use_count() > 1) {
        Detach();
        record = Find(id);
    }
    return const_cast<ImageRecord&>(*record);
}

bool CImagesList::HasKey(const QString& key) const
{
    return Peek() && Peek()->keys.Find(key);
}

CObjectID CImagesList::GetIdOfKey(const QString& key) const
{
    const ImageRecord* record = Peek() ? Peek()->keys.Find(key) : nullptr;
    if (!record)
        ThrowUnknown(__FILE__, __LINE__);
    return record->ImageID;
}

bool CImagesList::HasGid(const std::string& gid) const
{
    return Peek() && Peek()->gids.Find(gid);
}

CObjectID CImagesList::GetIdOfGid(const std::string& gid) const
{
    const ImageRecord* record = Peek() ? Peek()->gids.Find(gid) : nullptr;
    if (!record)
        ThrowUnknown(__FILE__, __LINE__);
    return record->ImageID;
}

QList<CObjectID> CImagesList::FindByFileName(const QString& name, std::int32_t kind) const
{
    const Data::Kind* records = Peek() ? Peek()->FindKind(kind) : nullptr;
    return records ? records->Names().Find(name) : QList<CObjectID>();
}

CImagesList& CImagesList::Add(const ImageRecord& record, std::int32_t kind)
{
    return Add(ImageRecord(record), kind);
}

CImagesList& CImagesList::Add(ImageRecord&& record, std::int32_t kind)
{
    Detach().Insert(std::move(record), kind);
    m_modified = true;
    return *this;
}

void CImagesList::RemoveAt(std::int32_t position, std::int32_t kind)
{
    Data& data = Detach();
    const Data::Kind* records = data.FindKind(kind);
    if (!records || position < 0 || static_cast<std::size_t>(position) >= records->positions.size())
        throw std::out_of_range("invalid vector<T> subscript");
    data.Erase(kind, static_cast<std::size_t>(position));
    m_modified = true;
}

void CImagesList::RemoveRecord(const ImageRecord& record, std::int32_t kind)
{
    const Data::Kind* records = Peek() ? Peek()->FindKind(kind) : nullptr;
    std::int32_t position = 0;
    if (records)
        position = static_cast<std::int32_t>(PlaceOf(records->positions, record.Number) - records->positions.begin());
    RemoveAt(position, kind);
}

void CImagesList::Remove(const CObjectID& id)
{
    const ImageRecord* record = Find(id);
    if (!record)
        ThrowUnknown(__FILE__, __LINE__);
    // A copy: detaching may replace the stored record.
    const ImageRecord copy = *record;
    RemoveRecord(copy, Peek()->KindOf(*record));
}

CImagesList& CImagesList::ReplaceAt(std::int32_t position, const ImageRecord& record, std::int32_t kind)
{
    // The record may be the stored one itself, which the removal frees.
    const ImageRecord copy = record;
    RemoveAt(position, kind);
    return Add(copy, kind);
}

void CImagesList::Reset()
{
    m_data.reset();
    m_modified = true;
}

const std::string& GetObjectGid(ImageRecord& record)
{
    if (record.ImageGID.empty() && !record.ImageID.isEmpty())
        record.ImageGID = ImageGidFromId(record.ImageID);
    return record.ImageGID;
}
