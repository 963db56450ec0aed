#include "document/details/folderslist.h"

#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <cstdint>

namespace {

// The source named by this list's errors.
constexpr const char* kSource = "folderslist";
constexpr int kIteratorLine = 74;
constexpr int kIteratorModeLine = 82;
constexpr int kBeginLine = 109;
constexpr int kNextLine = 125;
constexpr int kGetLine = 151;
constexpr int kRemoveLine = 262;
constexpr int kRecordSchemaLine = 331;
constexpr int kListSchemaLine = 371;

constexpr std::uint16_t kListSchema = 0x0100;
constexpr int kFirstVersion = 1;
constexpr int kKeyVersion = 2;
constexpr int kStampVersion = 3;

[[noreturn]] void Throw(HRESULT hr, const char* expression, int line)
{
    throw CMyException(hr, expression, kSource, line);
}

int VersionToWrite(const CFolderData& record)
{
    if (!record.Created.Empty)
        return kStampVersion;
    if (!record.FolderKey.isEmpty() || !record.TagsText.isEmpty())
        return kKeyVersion;
    return kFirstVersion;
}

template <class Index, class Position>
void EraseEntryOf(Index& index, const typename Index::key_type& key, Position record)
{
    const auto entry = index.find(key);
    if (entry != index.end() && entry->second == record)
        index.erase(entry);
}

} // namespace

void ReadFolderRecord(Archive& archive, CFolderData& record)
{
    const int version = archive.ReadWord() >> 8;
    if (version < kFirstVersion || version > kStampVersion)
        throw Archive::BadSchema(kSource, kRecordSchemaLine);
    CFolderData read;
    CObjectID::Read(archive, read.FolderID);
    archive.ReadString(read.Name);
    ReadDetailValues(archive, read.Details);
    ReadDetails(archive, read.OtherDetails);
    if (version >= kKeyVersion) {
        archive.ReadString(read.FolderKey);
        archive.ReadString(read.TagsText);
    }
    if (version >= kStampVersion) {
        std::uint8_t stamped = 0;
        archive.Read8(stamped);
        if (stamped != 0) {
            QString createdAt;
            archive.ReadString(createdAt);
            archive.ReadString(read.Created.CreatedBy);
            read.Created.CreatedAt = QDateTime::fromString(createdAt, Qt::ISODate);
        }
    }
    // A record from the file is never stamped again, with or without a stamp of its own.
    read.Created.Empty = false;
    record = std::move(read);
}

void WriteFolderRecord(Archive& archive, const CFolderData& record)
{
    const int version = VersionToWrite(record);
    archive.WriteWord(static_cast<std::uint16_t>(version << 8));
    CObjectID::Write(archive, record.FolderID);
    archive.WriteString(record.Name);
    WriteDetailValues(archive, record.Details);
    WriteDetails(archive, record.OtherDetails);
    if (version >= kKeyVersion) {
        archive.WriteString(record.FolderKey);
        archive.WriteString(record.TagsText);
    }
    if (version >= kStampVersion) {
        archive.Write8(std::uint8_t{1});
        const QDateTime& at = record.Created.CreatedAt;
        archive.WriteString(at.isNull() ? QString() : at.toString(Qt::ISODate));
        archive.WriteString(record.Created.CreatedBy);
    }
}

CFolderData& CFoldersList::Iterator::GetRecord() const
{
    if (!m_valid)
        Throw(E_HANDLE, "E_HANDLE", kIteratorLine);
    switch (m_mode) {
    case ListOrder:
        return *m_entry;
    case NameOrder:
        return *m_name->second;
    default:
        Throw(E_UNEXPECTED, "E_UNEXPECTED", kIteratorModeLine);
    }
}

void CFoldersList::Add(const CFolderData& record)
{
    const Position added = m_records.insert(m_records.end(), record);
    if (!added->FolderID.isEmpty())
        m_byId.emplace(added->FolderID, added);
    m_byName.emplace(added->Name, added);
    const std::string& gid = GetObjectGid(*added);
    if (!gid.empty())
        m_byGid.emplace(gid, added);
    if (!added->FolderKey.isEmpty())
        m_byKey.emplace(added->FolderKey, added);
}

CFoldersList::Position CFoldersList::Locate(const CObjectID& id, int line) const
{
    const auto entry = m_byId.find(id);
    if (entry == m_byId.end())
        Throw(E_INVALIDARG, "E_INVALIDARG", line);
    return entry->second;
}

void CFoldersList::UnindexName(Position record)
{
    const auto names = m_byName.equal_range(record->Name);
    for (auto entry = names.first; entry != names.second; ++entry) {
        if (entry->second == record) {
            m_byName.erase(entry);
            break;
        }
    }
}

void CFoldersList::UnindexKey(Position record)
{
    if (!record->FolderKey.isEmpty())
        EraseEntryOf(m_byKey, record->FolderKey, record);
}

void CFoldersList::Remove(const CObjectID& id)
{
    const Position record = Locate(id, kRemoveLine);
    m_byId.erase(id);
    UnindexName(record);
    if (!record->FolderGID.empty())
        EraseEntryOf(m_byGid, record->FolderGID, record);
    UnindexKey(record);
    m_records.erase(record);
}

CFolderData& CFoldersList::Get(const CObjectID& id)
{
    return *Locate(id, kGetLine);
}

const CFolderData& CFoldersList::Get(const CObjectID& id) const
{
    return *Locate(id, kGetLine);
}

CObjectID CFoldersList::FindByGid(const std::string& gid) const
{
    const auto entry = m_byGid.find(gid);
    return entry == m_byGid.end() ? CObjectID() : entry->second->FolderID;
}

CObjectID CFoldersList::FindByKey(const QString& key) const
{
    const auto entry = m_byKey.find(key);
    return entry == m_byKey.end() ? CObjectID() : entry->second->FolderID;
}

void CFoldersList::SetKey(const CObjectID& id, const QString& key)
{
    const Position record = Locate(id, kGetLine);
    UnindexKey(record);
    record->FolderKey = key;
    if (!key.isEmpty())
        m_byKey.emplace(key, record);
}

void CFoldersList::Rename(const CObjectID& id, const QString& name)
{
    const Position record = Locate(id, kGetLine);
    UnindexName(record);
    record->Name = name;
    m_byName.emplace(name, record);
}

void CFoldersList::Clear()
{
    m_byId.clear();
    m_byName.clear();
    m_byGid.clear();
    m_byKey.clear();
    m_records.clear();
}

CFoldersList::Iterator CFoldersList::Begin(int mode)
{
    Iterator at;
    at.m_mode = mode;
    switch (mode) {
    case Iterator::ListOrder:
        at.m_entry = m_records.begin();
        at.m_valid = at.m_entry != m_records.end();
        return at;
    case Iterator::NameOrder:
        at.m_name = m_byName.begin();
        at.m_valid = at.m_name != m_byName.end();
        return at;
    default:
        Throw(E_INVALIDARG, "E_INVALIDARG", kBeginLine);
    }
}

CFoldersList::Iterator CFoldersList::Next(const Iterator& at)
{
    Iterator next = at;
    switch (at.m_mode) {
    case Iterator::ListOrder:
        next.m_valid = at.m_valid && ++next.m_entry != m_records.end();
        return next;
    case Iterator::NameOrder:
        next.m_valid = at.m_valid && ++next.m_name != m_byName.end();
        return next;
    default:
        Throw(E_INVALIDARG, "E_INVALIDARG", kNextLine);
    }
}

void CFoldersList::Read(Archive& archive)
{
    if ((archive.ReadWord() >> 8) != (kListSchema >> 8))
        throw Archive::BadSchema(kSource, kListSchemaLine);
    Clear();
    std::uint32_t count = 0;
    archive.Read32(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CFolderData record;
        ReadFolderRecord(archive, record);
        Add(record);
    }
}

void CFoldersList::Write(Archive& archive) const
{
    archive.WriteWord(kListSchema);
    archive.Write32(static_cast<std::uint32_t>(m_records.size()));
    for (const CFolderData& record : m_records)
        WriteFolderRecord(archive, record);
}
