/*
 * Keeps the job file's folder records in an indexed list, adding checks on iterators and the
 * stored form of a record. Writing picks the lowest version that holds the record's data and
 * reading accepts all three, so the field order of the two functions must stay the same. Reading a
 * list passes the records through Add, which indexes them like records added by hand.
 */
#include "document/details/folderslist.h"

#include "document/details/stamprecord.h"
#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <cstdint>

namespace {

// The source named by this list's errors.
constexpr const char* kSource = "folderslist";
// These fixed numbers are reported in errors as the line, so moving code does not change what an
// error says.
constexpr int kIteratorLine = 74;
constexpr int kIteratorModeLine = 82;
constexpr int kBeginLine = 109;
constexpr int kNextLine = 125;
constexpr int kGetLine = 151;
constexpr int kRemoveLine = 262;
constexpr int kRecordSchemaLine = 331;
constexpr int kListSchemaLine = 371;

constexpr int kFirstVersion = 1;
constexpr int kKeyVersion = 2;
constexpr int kStampVersion = 3;

[[noreturn]] void Throw(HRESULT hr, const char* expression, int line)
{
    throw CMyException(hr, expression, kSource, line);
}

// Each version holds the fields of the ones before, so the newest field in use decides. A stamped
// record without key or tags still becomes version 3, with both written as empty texts.
int VersionToWrite(const CFolderData& record)
{
    if (!record.Created.Empty)
        return kStampVersion;
    if (!record.FolderKey.isEmpty() || !record.TagsText.isEmpty())
        return kKeyVersion;
    return kFirstVersion;
}

} // namespace

void ReadFolderRecord(Archive& archive, CFolderData& record)
{
    // The version is the high byte: 0x0200 gives 2. The low byte is not checked.
    const int version = archive.ReadWord() >> 8;
    if (version < kFirstVersion || version > kStampVersion)
        throw Archive::BadSchema(kSource, kRecordSchemaLine);
    // Filled aside, so a read that throws leaves the caller's record as it was.
    CFolderData read;
    CObjectID::Read(archive, read.FolderID);
    archive.ReadString(read.Name);
    ReadDetailValues(archive, read.Details);
    ReadDetails(archive, read.OtherDetails);
    if (version >= kKeyVersion) {
        archive.ReadString(read.FolderKey);
        archive.ReadString(read.TagsText);
    }
    // A record from the file is never stamped again, with or without a stamp of its own.
    if (version >= kStampVersion)
        ReadStampPart(archive, read.Created);
    else
        read.Created.Empty = false;
    // Replaces the whole record: the global id becomes empty and the online masks 0, as none of
    // them is read.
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
    if (version >= kStampVersion)
        WriteStampPart(archive, record.Created);
}

CFolderData& CFoldersList::Iterator::GetRecord() const
{
    // The end is tested first, so an iterator past the last record reports E_HANDLE whatever its
    // order.
    if (!m_at.valid)
        Throw(E_HANDLE, "E_HANDLE", kIteratorLine);
    if (m_at.order != ListOrder && m_at.order != NameOrder)
        Throw(E_UNEXPECTED, "E_UNEXPECTED", kIteratorModeLine);
    return *m_at;
}

void CFoldersList::Remove(const CObjectID& id)
{
    m_records.Erase(m_records.Locate(id, kSource, kRemoveLine));
}

CFolderData& CFoldersList::Get(const CObjectID& id)
{
    return *m_records.Locate(id, kSource, kGetLine);
}

const CFolderData& CFoldersList::Get(const CObjectID& id) const
{
    return *m_records.Locate(id, kSource, kGetLine);
}

void CFoldersList::SetKey(const CObjectID& id, const QString& key)
{
    // Going through the list lets it keep its key index in step. A key written through the
    // reference from Get would change the record without the list knowing; the same holds for
    // names and Rename.
    m_records.SetKey(m_records.Locate(id, kSource, kGetLine), key);
}

void CFoldersList::Rename(const CObjectID& id, const QString& name)
{
    m_records.Rename(m_records.Locate(id, kSource, kGetLine), name);
}

CFoldersList::Iterator CFoldersList::Begin(int mode)
{
    if (mode != Iterator::ListOrder && mode != Iterator::NameOrder)
        Throw(E_INVALIDARG, "E_INVALIDARG", kBeginLine);
    Iterator at;
    at.m_at = m_records.Begin(mode);
    return at;
}

CFoldersList::Iterator CFoldersList::Next(const Iterator& at)
{
    if (at.m_at.order != Iterator::ListOrder && at.m_at.order != Iterator::NameOrder)
        Throw(E_INVALIDARG, "E_INVALIDARG", kNextLine);
    // The iterator passed in is left unchanged and still stands at its own record.
    Iterator next;
    next.m_at = m_records.Next(at.m_at);
    return next;
}

void CFoldersList::Read(Archive& archive)
{
    // Add also computes the global id, which the file does not hold, from the id just read.
    m_records.Read(
        archive, &ReadFolderRecord, [this] { Clear(); }, [this](const CFolderData& record) { Add(record); }, kSource,
        kListSchemaLine);
}

void CFoldersList::Write(Archive& archive) const
{
    m_records.Write(archive, &WriteFolderRecord);
}
