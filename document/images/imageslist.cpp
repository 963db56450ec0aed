#include "document/images/imageslist.h"

#include "document/images/imagegid.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/pathtext.h"
#include "foundation/text/nocaseorder.h"
#include "win/hresult.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using RecordPtr = std::unique_ptr<ImageRecord>;
using NameIndex = std::multimap<QString, CObjectID, NoCaseTextLess>;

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

void EraseName(NameIndex& index, const QString& key, const CObjectID& id)
{
    auto [entry, end] = index.equal_range(key);
    for (; entry != end; ++entry) {
        if (entry->second == id) {
            index.erase(entry);
            return;
        }
    }
}

[[noreturn]] void ThrowUnknown(const char* file, int line)
{
    throw CMyException(E_INVALIDARG, "E_INVALIDARG", file, line);
}

} // namespace

struct CImagesList::Data {
    struct Kind {
        std::vector<RecordPtr> positions; // ascending number
        std::map<std::int32_t, ImageRecord*> numbers;
        NameIndex fileNames;
        NameIndex fileTitles;
    };
    std::map<std::int32_t, Kind> kinds;
    std::map<CObjectID, std::pair<std::int32_t, ImageRecord*>> ids;
    std::map<QString, ImageRecord*> keys;
    std::map<std::string, ImageRecord*> gids;

    const Kind* FindKind(std::int32_t kind) const
    {
        const auto entry = kinds.find(kind);
        return entry == kinds.end() ? nullptr : &entry->second;
    }

    void Insert(ImageRecord copy, std::int32_t kindNumber)
    {
        auto record = std::make_unique<ImageRecord>(std::move(copy));
        ImageRecord* stored = record.get();
        Kind& kind = kinds[kindNumber];
        const auto place = std::lower_bound(kind.positions.begin(), kind.positions.end(), stored->Number,
                                            [](const RecordPtr& listed, std::int32_t number) {
                                                return listed->Number < number;
                                            });
        kind.positions.insert(place, std::move(record));
        kind.numbers.emplace(stored->Number, stored);
        ids.emplace(stored->ImageID, std::make_pair(kindNumber, stored));
        kind.fileNames.emplace(FileNameKey(*stored), stored->ImageID);
        kind.fileTitles.emplace(FileTitleKey(*stored), stored->ImageID);
        if (!stored->ImageKey.isEmpty())
            keys.emplace(stored->ImageKey, stored);
        if (const std::string& gid = GetObjectGid(*stored); !gid.empty())
            gids.emplace(gid, stored);
    }

    void Erase(std::int32_t kindNumber, std::size_t position)
    {
        Kind& kind = kinds[kindNumber];
        ImageRecord& record = *kind.positions[position];
        if (const auto entry = kind.numbers.find(record.Number); entry != kind.numbers.end() && entry->second == &record)
            kind.numbers.erase(entry);
        if (const auto entry = ids.find(record.ImageID); entry != ids.end() && entry->second.second == &record)
            ids.erase(entry);
        EraseName(kind.fileNames, FileNameKey(record), record.ImageID);
        EraseName(kind.fileTitles, FileTitleKey(record), record.ImageID);
        if (const auto entry = keys.find(record.ImageKey); entry != keys.end() && entry->second == &record)
            keys.erase(entry);
        if (const auto entry = gids.find(GetObjectGid(record)); entry != gids.end() && entry->second == &record)
            gids.erase(entry);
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
    return records && records->numbers.count(number) != 0;
}

CObjectID CImagesList::GetIdOfNumber(std::int32_t number, std::int32_t kind) const
{
    if (!HasNumber(number, kind))
        ThrowUnknown(__FILE__, __LINE__);
    return Peek()->FindKind(kind)->numbers.at(number)->ImageID;
}

bool CImagesList::Contains(const CObjectID& id) const
{
    return Peek() && Peek()->ids.count(id) != 0;
}

const ImageRecord& CImagesList::Get(const CObjectID& id) const
{
    if (!Peek())
        ThrowUnknown(__FILE__, __LINE__);
    const auto entry = Peek()->ids.find(id);
    if (entry == Peek()->ids.end())
        ThrowUnknown(__FILE__, __LINE__);
    return *entry->second.second;
}

ImageRecord& CImagesList::Get(const CObjectID& id)
{
    if (Contains(id))
        Detach();
    return const_cast<ImageRecord&>(std::as_const(*this).Get(id));
}

bool CImagesList::HasKey(const QString& key) const
{
    return Peek() && Peek()->keys.count(key) != 0;
}

CObjectID CImagesList::GetIdOfKey(const QString& key) const
{
    if (!HasKey(key))
        ThrowUnknown(__FILE__, __LINE__);
    return Peek()->keys.at(key)->ImageID;
}

bool CImagesList::HasGid(const std::string& gid) const
{
    return Peek() && Peek()->gids.count(gid) != 0;
}

CObjectID CImagesList::GetIdOfGid(const std::string& gid) const
{
    if (!HasGid(gid))
        ThrowUnknown(__FILE__, __LINE__);
    return Peek()->gids.at(gid)->ImageID;
}

QList<CObjectID> CImagesList::FindByFileName(const QString& name, std::int32_t kind) const
{
    QList<CObjectID> found;
    const Data::Kind* records = Peek() ? Peek()->FindKind(kind) : nullptr;
    if (!records)
        return found;
    for (const NameIndex* index : {&records->fileNames, &records->fileTitles}) {
        auto [entry, end] = index->equal_range(name);
        for (; entry != end; ++entry)
            found.append(entry->second);
        if (!found.isEmpty())
            break;
    }
    return found;
}

CImagesList& CImagesList::Add(const ImageRecord& record, std::int32_t kind)
{
    Detach().Insert(record, kind);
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
    if (records) {
        const auto place = std::lower_bound(records->positions.begin(), records->positions.end(), record.Number,
                                            [](const RecordPtr& listed, std::int32_t number) {
                                                return listed->Number < number;
                                            });
        position = static_cast<std::int32_t>(place - records->positions.begin());
    }
    RemoveAt(position, kind);
}

void CImagesList::Remove(const CObjectID& id)
{
    if (!Contains(id))
        ThrowUnknown(__FILE__, __LINE__);
    const auto [kind, record] = Peek()->ids.at(id);
    // A copy: detaching may replace the stored record.
    const ImageRecord copy = *record;
    RemoveRecord(copy, kind);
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
