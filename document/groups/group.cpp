/*
 * Stores and restores a group page record in one of five layouts, picked by what the record holds.
 * Writer and reader go through the same sequence: schema word, description and sub-type, middle
 * part, copies, key, with the word deciding which of them are present. Fields carry no tags, so
 * each write function and its read counterpart must keep the same order and widths.
 */
#include "document/groups/group.h"

#include "foundation/archive/archive.h"

namespace {

constexpr char kSourceName[] = "group";
constexpr int kSchemaLine = 149;

// Each word adds to the one before; at 0x0400 the middle of the record took a new layout for
// the numbered versions.
constexpr std::uint16_t kPlain = 0x0100;
constexpr std::uint16_t kWithCopies = 0x0200;
constexpr std::uint16_t kWithKey = 0x0300;
constexpr std::uint16_t kWithVersions = 0x0400;
constexpr std::uint16_t kWithDescription = 0x0500;

// Tests the highest word first, because a word also covers the parts of the lower ones. A record
// with a key and a numbered version gets 0x0400, which stores both; testing the key first would
// give 0x0300 and lose the version.
std::uint16_t SchemaFor(const CGroup& group)
{
    if (!group.Description.isEmpty() || !group.SubType.isEmpty())
        return kWithDescription;
    if (!group.Versions.Order.empty() || group.Versions.Default.ExcludeOnline)
        return kWithVersions;
    if (!group.GroupPageKey.isEmpty())
        return kWithKey;
    if (!group.Copies.IsEmpty())
        return kWithCopies;
    return kPlain;
}

// Only the lowest bit counts: a stored 3 reads as true, a 2 as false.
bool ReadBit(Archive& archive)
{
    std::uint32_t flag = 0;
    archive.Read32(flag);
    return (flag & 1) != 0;
}

// The flag takes a full 32 bits, the width ReadBit consumes.
void WriteBit(Archive& archive, bool flag)
{
    archive.Write32(static_cast<std::uint32_t>(flag ? 1 : 0));
}

// A stored version: the name format comes before the page layout, unlike in memory.
void WriteVersion(Archive& archive, const CGroupVersion& version)
{
    archive.WriteString(version.Code);
    archive.WriteString(version.Description);
    archive.WriteString(version.NameFormat);
    CObjectID::Write(archive, version.PageLayout);
    WriteBit(archive, version.ExcludeOnline);
}

// The stored form has no version number; the caller gets one by passing the result to AddVersion.
CGroupVersion ReadVersion(Archive& archive)
{
    CGroupVersion version;
    archive.ReadString(version.Code);
    archive.ReadString(version.Description);
    archive.ReadString(version.NameFormat);
    CObjectID::Read(archive, version.PageLayout);
    version.ExcludeOnline = ReadBit(archive);
    return version;
}

void WriteVersionedMiddle(Archive& archive, const CGroup& group)
{
    WriteGroupImages(archive, group.Images);
    WriteGroupNames(archive, group.GroupNames);
    archive.Write32(group.Reserved);
    WriteDetailValues(archive, group.Details);
    const CGroupVersions& versions = group.Versions;
    archive.WriteString(versions.Default.NameFormat);
    CObjectID::Write(archive, versions.Default.PageLayout);
    WriteBit(archive, versions.Default.ExcludeOnline);
    archive.Write32(static_cast<std::uint32_t>(versions.Order.size()));
    // Follows Order, so the versions are stored in their listed sequence. Their numbers are not
    // kept: versions 2 and 5 read into a new record become 1 and 2.
    for (const std::int32_t number : versions.Order)
        WriteVersion(archive, versions.GetVersion(number));
}

void ReadVersionedMiddle(Archive& archive, CGroup& group)
{
    ReadGroupImages(archive, group.Images);
    ReadGroupNames(archive, group.GroupNames);
    archive.Read32(group.Reserved);
    ReadDetailValues(archive, group.Details);
    CGroupVersions& versions = group.Versions;
    archive.ReadString(versions.Default.NameFormat);
    CObjectID::Read(archive, versions.Default.PageLayout);
    versions.Default.ExcludeOnline = ReadBit(archive);
    // The default version is stored without code and description, so values left from an earlier
    // use of the record are cleared here.
    versions.Default.Code.clear();
    versions.Default.Description.clear();
    // The list of numbers and the versions themselves are emptied together, as AddVersion fills
    // them anew. The numbering is not reset: a record whose LastNumber is 3 gives the first
    // version read the number 4.
    versions.Order.clear();
    versions.Versions.clear();
    std::uint32_t count = 0;
    archive.Read32(count);
    for (std::uint32_t i = 0; i < count; ++i)
        versions.AddVersion(ReadVersion(archive));
}

// Here the name format comes first and the page layout follows the names, while the later layout
// keeps both behind the details. That is why each layout has its own pair of functions.
void WriteEarlyMiddle(Archive& archive, const CGroup& group)
{
    archive.WriteString(group.Versions.Default.NameFormat);
    WriteGroupImages(archive, group.Images);
    WriteGroupNames(archive, group.GroupNames);
    CObjectID::Write(archive, group.Versions.Default.PageLayout);
    archive.Write32(group.Reserved);
    WriteDetailValues(archive, group.Details);
}

void ReadEarlyMiddle(Archive& archive, CGroup& group)
{
    archive.ReadString(group.Versions.Default.NameFormat);
    ReadGroupImages(archive, group.Images);
    ReadGroupNames(archive, group.GroupNames);
    CObjectID::Read(archive, group.Versions.Default.PageLayout);
    archive.Read32(group.Reserved);
    ReadDetailValues(archive, group.Details);
}

} // namespace

Archive& WriteGroup(Archive& archive, const CGroup& group)
{
    const std::uint16_t schema = SchemaFor(group);
    archive.WriteWord(schema);
    // These two texts come before the middle part, unlike the copies and the key, which were added
    // behind it.
    if (schema == kWithDescription) {
        archive.WriteString(group.Description);
        archive.WriteString(group.SubType);
    }
    if (schema >= kWithVersions)
        WriteVersionedMiddle(archive, group);
    else
        WriteEarlyMiddle(archive, group);
    // A record with a key but no copies gets 0x0300 and still writes an all-zero copies block,
    // since the reader expects one from 0x0200 up.
    if (schema >= kWithCopies)
        WriteGroupCopies(archive, group.Copies);
    if (schema >= kWithKey)
        archive.WriteString(group.GroupPageKey);
    return archive;
}

Archive& ReadGroup(Archive& archive, CGroup& group)
{
    const std::uint16_t schema = archive.ReadWord();
    // Compares whole words, so 0x0401 is refused and not read as 0x0400. The check comes before
    // the first change, and a refused record keeps its contents.
    if (schema != kPlain && schema != kWithCopies && schema != kWithKey && schema != kWithVersions
        && schema != kWithDescription)
        throw Archive::BadSchema(kSourceName, kSchemaLine);
    // Cleared for every word, so that a reused record does not keep texts the stored one lacks.
    group.Description.clear();
    group.SubType.clear();
    if (schema == kWithDescription) {
        archive.ReadString(group.Description);
        archive.ReadString(group.SubType);
    }
    if (schema >= kWithVersions)
        ReadVersionedMiddle(archive, group);
    else
        ReadEarlyMiddle(archive, group);
    group.Copies.Clear();
    if (schema >= kWithCopies)
        ReadGroupCopies(archive, group.Copies);
    group.GroupPageKey.clear();
    if (schema >= kWithKey)
        archive.ReadString(group.GroupPageKey);
    return archive;
}
