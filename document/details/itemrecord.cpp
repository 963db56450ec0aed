/*
 * Stores and loads one subject record, and derives the global id that goes with its subject id.
 * Write picks the lowest version that can hold what the record contains, and Read accepts each
 * version up to the newest, giving fields that an older one lacks a default. The two must handle
 * the fields in the same order, since nothing in the stored form marks where a field starts. The
 * global id stays out of the archive and is filled in by GetObjectGid on demand.
 */
#include "document/details/itemrecord.h"

#include "codepage/codepage.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/base64.h"
#include "foundation/archive/md5.h"
#include "foundation/text/isodatetime.h"

#include <array>
#include <cstdint>

namespace {

constexpr int kGidLength = 22;
constexpr int kFirstVersion = 1;
constexpr int kKeyVersion = 2;
constexpr int kReservedVersion = 3;
constexpr int kStampVersion = 4;
constexpr std::uint16_t kRetouchBit = 0x0001;

// The stamp is tested first because version 4 also holds the key and the flag: a stamped record
// without a key is still version 4, with an empty key. Version 3 is read but never chosen here.
int VersionToWrite(const CItemRecord& record)
{
    if (!record.Created.Empty)
        return kStampVersion;
    if (!record.SubjectKey.isEmpty() || record.Flag)
        return kKeyVersion;
    return kFirstVersion;
}

} // namespace

void CItemRecord::Read(Archive& archive, CItemRecord& record)
{
    const std::uint16_t schema = archive.ReadWord();
    // A schema word of 0x0401 means version 4 with the retouch flag on.
    const int version = schema >> 8;
    if (version < kFirstVersion || version > kStampVersion)
        throw Archive::BadSchema(__FILE__, __LINE__);
    record.RetouchPending = (schema & kRetouchBit) != 0;
    CObjectID::Read(archive, record.SubjectID);
    // The record passed in may have been used before, so an id derived from its former subject
    // must not survive.
    record.SubjectGID.clear();
    archive.ReadString(record.Label);
    ReadDetailValues(archive, record.Details);
    ReadDetails(archive, record.Extras);
    // Version 1 stores neither field, so both are reset before the version is tested.
    record.SubjectKey.clear();
    record.Flag = false;
    if (version >= kKeyVersion) {
        archive.ReadString(record.SubjectKey);
        std::uint32_t flags = 0;
        archive.Read32(flags);
        record.Flag = (flags & 1) != 0;
    }
    // The text is not used, but it has to be read to bring the archive to the stamp that follows
    // it.
    if (version >= kReservedVersion) {
        QString reserved;
        archive.ReadString(reserved);
    }
    record.Created = CreatedStamp();
    if (version >= kStampVersion) {
        std::uint8_t hasStamp = 0;
        archive.Read8(hasStamp);
        if (hasStamp != 0) {
            QString createdAt;
            archive.ReadString(createdAt);
            archive.ReadString(record.Created.CreatedBy);
            record.Created.CreatedAt = DateTimeFromIsoText(createdAt);
        }
    }
    // A record from before the stamp counts as stamped, with no time and no creator, so
    // that the back end does not stamp it as if it had just been made.
    record.Created.Empty = false;
}

void CItemRecord::Write(Archive& archive, const CItemRecord& record)
{
    const int version = VersionToWrite(record);
    archive.WriteWord(static_cast<std::uint16_t>(version << 8 | (record.RetouchPending ? kRetouchBit : 0)));
    CObjectID::Write(archive, record.SubjectID);
    archive.WriteString(record.Label);
    WriteDetailValues(archive, record.Details);
    WriteDetails(archive, record.Extras);
    if (version >= kKeyVersion) {
        archive.WriteString(record.SubjectKey);
        archive.Write32(std::uint32_t{record.Flag ? 1u : 0u});
    }
    if (version >= kReservedVersion)
        archive.WriteString(QString());
    if (version >= kStampVersion) {
        // Version 4 is chosen only for a record with a stamp, so the "has stamp" byte is a
        // constant 1 here.
        archive.Write8(std::uint8_t{1});
        archive.WriteString(record.Created.CreatedAt.toString(Qt::ISODate));
        archive.WriteString(record.Created.CreatedBy);
    }
}

std::string MakeObjectGid(const CObjectID& id)
{
    if (id.isEmpty())
        return std::string();
    // Length is the only test: 22 characters are taken as they are, without looking at which
    // characters they are.
    if (id.size() == kGidLength)
        return codepage::ToAnsi(id);
    const std::string text = codepage::ToAnsi(id);
    std::array<std::uint8_t, 16> digest{};
    MD5Digest(digest, text.data(), text.size());
    return EncodeDigest(digest);
}

const std::string& GetObjectGid(CItemRecord& record)
{
    // The kept value is not compared with SubjectID again, so code that changes the id must clear
    // SubjectGID too. For an empty id the result stays empty and is worked out anew on each call.
    if (record.SubjectGID.empty())
        record.SubjectGID = MakeObjectGid(record.SubjectID);
    return record.SubjectGID;
}
