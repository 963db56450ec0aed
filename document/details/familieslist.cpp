/*
 * Keeps a job's family records and moves them to and from the job file. The free functions store
 * one record in the lowest of four versions that holds its data, while the list methods pass on to
 * m_records, which finds records by id and keeps the indexes. Beside it the list holds two things
 * of its own, the ids of the flagged records and the changed mark. Reading goes through Clear and
 * Add, so both are rebuilt as if the records were added by hand.
 */
#include "document/details/familieslist.h"

#include "document/details/stamprecord.h"
#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <cstdint>

namespace {

// The source named by this list's errors.
constexpr const char* kSource = "familieslist";
// These numbers are passed on as the line of an error, so they tell which check failed, not a
// place in this file. Rename reports with the number of Get.
constexpr int kCurrentLine = 212;
constexpr int kCurrentOrderLine = 222;
constexpr int kBeginLine = 253;
constexpr int kNextLine = 273;
constexpr int kGetLine = 299;
constexpr int kSetKeyLine = 318;
constexpr int kSetLabelLine = 340;
constexpr int kRemoveLine = 530;
constexpr int kRecordSchemaLine = 619;
constexpr int kListSchemaLine = 667;

constexpr int kFirstVersion = 1;
constexpr int kKeyVersion = 2;
constexpr int kLabelVersion = 3;
constexpr int kStampVersion = 4;

[[noreturn]] void Throw(HRESULT hr, const char* expression, int line)
{
    throw CMyException(hr, expression, kSource, line);
}

// Tests the newest part first, since a version stores the parts of all lower ones too. A record
// with a key and a label but no stamp gets 3, and the key is still written; testing the key first
// would give 2 and lose the label.
int VersionToWrite(const CFamilyData& record)
{
    // ReadFamilyRecord clears Empty on each record it reads, so a record once read from version 1
    // is written back as version 4.
    if (!record.Created.Empty)
        return kStampVersion;
    if (!record.Label.isEmpty() || record.Flags != 0)
        return kLabelVersion;
    if (!record.FamilyKey.isEmpty() || !record.TagsText.isEmpty())
        return kKeyVersion;
    return kFirstVersion;
}

} // namespace

void ReadFamilyRecord(Archive& archive, CFamilyData& record)
{
    // The version is the high byte alone: 0x0300 gives 3, and so would 0x0301.
    const int version = archive.ReadWord() >> 8;
    if (version < kFirstVersion || version > kStampVersion)
        throw Archive::BadSchema(kSource, kRecordSchemaLine);
    // Filled apart from the caller's record, which is replaced only at the end, so an exception
    // halfway through leaves it as it was.
    CFamilyData read;
    CObjectID::Read(archive, read.FamilyID);
    archive.ReadString(read.Name);
    ReadDetailValues(archive, read.Details);
    ReadDetails(archive, read.OtherDetails);
    // Each later version only appends to the one before. The order here must match
    // WriteFamilyRecord, as the stored parts carry no names.
    if (version >= kKeyVersion) {
        archive.ReadString(read.FamilyKey);
        archive.ReadString(read.TagsText);
    }
    if (version >= kLabelVersion) {
        archive.ReadString(read.Label);
        archive.Read8(read.Flags);
    }
    // A record from the file is never stamped again, with or without a stamp of its own.
    if (version >= kStampVersion)
        ReadStampPart(archive, read.Created);
    else
        read.Created.Empty = false;
    record = std::move(read);
}

void WriteFamilyRecord(Archive& archive, const CFamilyData& record)
{
    const int version = VersionToWrite(record);
    archive.WriteWord(static_cast<std::uint16_t>(version << 8));
    CObjectID::Write(archive, record.FamilyID);
    archive.WriteString(record.Name);
    WriteDetailValues(archive, record.Details);
    WriteDetails(archive, record.OtherDetails);
    if (version >= kKeyVersion) {
        archive.WriteString(record.FamilyKey);
        archive.WriteString(record.TagsText);
    }
    if (version >= kLabelVersion) {
        archive.WriteString(record.Label);
        archive.Write8(record.Flags);
    }
    if (version >= kStampVersion)
        WriteStampPart(archive, record.Created);
}

void CFamiliesList::Add(const CFamilyData& record)
{
    m_records.Append(record);
    // A flagged record with an empty id is stored but not listed as flagged, since its id could
    // not name it.
    if (record.Flags != 0 && !record.FamilyID.isEmpty())
        m_flagged.insert(record.FamilyID);
    m_changed = true;
}

void CFamiliesList::Remove(const CObjectID& id)
{
    // An unknown id raises an error in Locate, before the flagged ids or the changed mark are
    // touched.
    m_records.Erase(m_records.Locate(id, kSource, kRemoveLine));
    m_flagged.erase(id);
    m_changed = true;
}

CFamilyData& CFamiliesList::Get(const CObjectID& id)
{
    return *m_records.Locate(id, kSource, kGetLine);
}

const CFamilyData& CFamiliesList::Get(const CObjectID& id) const
{
    return *m_records.Locate(id, kSource, kGetLine);
}

void CFamiliesList::SetKey(const CObjectID& id, const QString& key)
{
    // The key goes through m_records rather than into the record from Get, so that the index by
    // key follows the change. The label and the name are handled alike.
    m_records.SetKey(m_records.Locate(id, kSource, kSetKeyLine), key);
    m_changed = true;
}

void CFamiliesList::SetLabel(const CObjectID& id, const QString& label)
{
    m_records.SetLabel(m_records.Locate(id, kSource, kSetLabelLine), label);
    m_changed = true;
}

void CFamiliesList::Rename(const CObjectID& id, const QString& name)
{
    m_records.Rename(m_records.Locate(id, kSource, kGetLine), name);
    m_changed = true;
}

void CFamiliesList::Clear()
{
    m_records.Clear();
    m_flagged.clear();
    m_changed = true;
}

CFamiliesList::Iterator CFamiliesList::Begin(int order)
{
    // Relies on the three orders being the consecutive values 0 to 2; 3 or -1 is refused before
    // m_records sees it.
    if (order < Iterator::ListOrder || order > Iterator::LabelOrder)
        Throw(E_INVALIDARG, "E_INVALIDARG", kBeginLine);
    Iterator at;
    at.m_at = m_records.Begin(order);
    return at;
}

CFamiliesList::Iterator CFamiliesList::Next(const Iterator& at)
{
    if (at.m_at.order < Iterator::ListOrder || at.m_at.order > Iterator::LabelOrder)
        Throw(E_INVALIDARG, "E_INVALIDARG", kNextLine);
    Iterator next;
    next.m_at = m_records.Next(at.m_at);
    return next;
}

CFamilyData& CFamiliesList::Current(const Iterator& at)
{
    // Checked before the order, so an iterator past the last record raises E_HANDLE whatever its
    // order holds.
    if (!at.m_at.valid)
        Throw(E_HANDLE, "E_HANDLE", kCurrentLine);
    if (at.m_at.order < Iterator::ListOrder || at.m_at.order > Iterator::LabelOrder)
        Throw(E_UNEXPECTED, "E_UNEXPECTED", kCurrentOrderLine);
    return *at.m_at;
}

void CFamiliesList::Read(Archive& archive)
{
    // Clear and Add both set the changed mark, so a list just read counts as changed until the
    // owner calls SetChanged(false). Add also gathers the flagged ids again, which the file does
    // not hold as a list of their own.
    m_records.Read(
        archive, &ReadFamilyRecord, [this] { Clear(); }, [this](const CFamilyData& record) { Add(record); }, kSource,
        kListSchemaLine);
}

void CFamiliesList::Write(Archive& archive) const
{
    m_records.Write(archive, &WriteFamilyRecord);
}
