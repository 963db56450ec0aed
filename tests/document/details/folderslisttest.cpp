/*
 * Checks folder records and the list that holds them: the bytes they are written as, the lookups
 * by id, key and global id, the walks in list and name order, and the errors for wrong calls. The
 * byte tests write into an archive in memory, and one of them changes single bytes before reading,
 * so it depends on the stored layout. Records from the helper carry no stamp unless Stamped adds
 * one, which matters because a stamp raises the version of the record.
 */
#include "document/details/folderslist.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

// The default key is empty, which counts as no key: such a record is written with version word
// 0x0100, not 0x0200.
CFolderData Folder(const char* id, const char* name, const char* key = "")
{
    CFolderData record;
    record.FolderID = CObjectID(QString::fromLatin1(id));
    record.Name = QString::fromLatin1(name);
    record.FolderKey = QString::fromLatin1(key);
    return record;
}

CFolderData Stamped(CFolderData record)
{
    record.Created.Empty = false;
    // A fixed UTC time keeps the comparison after reading free of the clock and the time zone of
    // the machine.
    record.Created.CreatedAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    record.Created.CreatedBy = QStringLiteral("ann@desk");
    return record;
}

Bytes RecordBytes(const CFolderData& record)
{
    ArchiveMemory archive;
    WriteFolderRecord(archive, record);
    return Contents(archive);
}

struct RecordVersion {
    const char* name;
    CFolderData record;
    std::uint16_t word;
};

class FolderRecordVersion : public ::testing::TestWithParam<RecordVersion> {};

TEST_P(FolderRecordVersion, IsTheLowestThatHoldsTheRecord)
{
    const Bytes bytes = RecordBytes(GetParam().record);
    ASSERT_GE(bytes.size(), 2u);
    // The word is stored low byte first: the bytes 00 02 give 0x00 | 0x02 << 8 = 0x0200.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Records, FolderRecordVersion,
                         ::testing::Values(RecordVersion{"Bare", Folder("f", "A"), 0x0100},
                                           RecordVersion{"WithKey", Folder("f", "A", "K"), 0x0200},
                                           RecordVersion{"WithTags",
                                                         [] {
                                                             CFolderData record = Folder("f", "A");
                                                             // Tags without a key are enough for the second
                                                             // version, just as a key without tags is.
                                                             record.TagsText = QStringLiteral("t");
                                                             return record;
                                                         }(),
                                                         0x0200},
                                           RecordVersion{"Stamped", Stamped(Folder("f", "A")), 0x0300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FolderRecord, ARecordReadBackIsStampedKeepsItsFieldsAndHasNoMasks)
{
    CFolderData written = Stamped(Folder("f1", "Class 3A", "K1"));
    written.TagsText = QStringLiteral("a\tb");
    written.Details.SetValue(QStringLiteral("d"), oleauto::Variant(QStringLiteral("v")));
    // Both masks are set to something other than 0, so the zeros checked after reading show that
    // the record does not carry them.
    written.ExcludeOnline = 3;
    written.PresentOnline = 5;
    Blob blob(RecordBytes(written));
    CFolderData read;
    ReadFolderRecord(blob.archive, read);
    EXPECT_EQ(read.FolderID, written.FolderID);
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.FolderKey, written.FolderKey);
    EXPECT_EQ(read.TagsText, written.TagsText);
    EXPECT_EQ(read.Created, written.Created);
    EXPECT_EQ(read.Details.GetCount(), 1u);
    EXPECT_EQ(read.ExcludeOnline, 0u);
    EXPECT_EQ(read.PresentOnline, 0u);

    // A record without a stamp of its own is not stamped again once read.
    Blob bare(RecordBytes(Folder("f2", "B")));
    // The target still holds the first record, so the null time also shows that the earlier stamp
    // was replaced.
    ReadFolderRecord(bare.archive, read);
    EXPECT_FALSE(read.Created.Empty);
    EXPECT_TRUE(read.Created.CreatedAt.isNull());
}

TEST(FoldersListRecord, AListWordOfVersionTwoAndARecordOfVersionFourAreRefused)
{
    CFoldersList list;
    list.Add(Folder("f", "A"));
    ArchiveMemory archive;
    list.Write(archive);
    Bytes bytes = Contents(archive);
    Bytes badList = bytes;
    // Words are stored low byte first, so byte 1 is the high byte of the list's own word. Byte 7,
    // changed further down, is the high byte of the first record's word, which takes up bytes 6
    // and 7.
    badList[1] = 0x02;
    Blob listBlob(badList);
    CFoldersList read;
    read.Add(Folder("kept", "K"));
    // A refused list word is noticed before the list is emptied, so the record already held stays.
    // A refused record is met later, when the old contents are gone, and leaves the list empty
    // instead of half read.
    EXPECT_THROW(read.Read(listBlob.archive), Archive::BadSchema);
    EXPECT_TRUE(read.Contains(QStringLiteral("kept")));
    Bytes badRecord = bytes;
    badRecord[7] = 0x04;
    Blob recordBlob(badRecord);
    EXPECT_THROW(read.Read(recordBlob.archive), Archive::BadSchema);
    EXPECT_EQ(read.GetCount(), 0);
}

TEST(FoldersList, WritingAndReadingKeepsRecordsInOrderWithDuplicateIdsAnsweringTheFirst)
{
    CFoldersList list;
    list.Add(Folder("b", "Second"));
    list.Add(Folder("a", "First"));
    list.Add(Folder("b", "Twin"));
    ArchiveMemory archive;
    list.Write(archive);
    // The archive that was just written is also the one read, so its position has to go back to
    // the start.
    archive.Seek(0, Archive::Begin);
    CFoldersList read;
    read.Read(archive);
    std::vector<QString> names;
    for (auto at = read.Begin(CFoldersList::Iterator::ListOrder); at.IsValid(); at = read.Next(at))
        names.push_back(at.GetRecord().Name);
    EXPECT_EQ(names, (std::vector<QString>{"Second", "First", "Twin"}));
    EXPECT_EQ(read.Get(QStringLiteral("b")).Name, QStringLiteral("Second"));
}

TEST(FoldersList, KeysAreFoundWithoutCaseAndTheFirstKeepsAKeyTwiceGiven)
{
    CFoldersList list;
    list.Add(Folder("f1", "A", "abc"));
    list.Add(Folder("f2", "B", "ABC"));
    list.Add(Folder("f3", "C"));
    EXPECT_EQ(list.FindByKey(QStringLiteral("ABC")), CObjectID(QStringLiteral("f1")));
    EXPECT_EQ(list.FindByKey(QStringLiteral("abc")), CObjectID(QStringLiteral("f1")));
    // One folder here has no key, yet an empty key must not find it.
    EXPECT_EQ(list.FindByKey(QString()), CObjectID());

    list.SetKey(QStringLiteral("f3"), QStringLiteral("New"));
    EXPECT_EQ(list.FindByKey(QStringLiteral("NEW")), CObjectID(QStringLiteral("f3")));
    // The lookup has to follow a change of key both ways: the new key is added and the replaced
    // one is taken out, or the old key would go on finding this folder.
    list.SetKey(QStringLiteral("f3"), QStringLiteral("Other"));
    EXPECT_EQ(list.FindByKey(QStringLiteral("new")), CObjectID());
}

TEST(FoldersList, ATwentyTwoCharacterIdIsItsOwnGlobalId)
{
    CFoldersList list;
    list.Add(Folder("ABCDEFGHIJKLMNOPQRSTUV", "A"));
    EXPECT_EQ(list.FindByGid("ABCDEFGHIJKLMNOPQRSTUV"), CObjectID(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV")));
}

TEST(FoldersList, RemovingAndRenamingKeepTheNameOrderOfTheOthers)
{
    CFoldersList list;
    list.Add(Folder("f1", "Same"));
    list.Add(Folder("f2", "Same"));
    list.Add(Folder("f3", "Alpha", "K3"));
    // Two folders share this name, so the removal has to take out the entry of the right one and
    // not just the first of equal name. The rename then moves f3 from the front of the name order
    // to its end.
    list.Remove(QStringLiteral("f1"));
    list.Rename(QStringLiteral("f3"), QStringLiteral("Zulu"));
    std::vector<QString> ids;
    for (auto at = list.Begin(CFoldersList::Iterator::NameOrder); at.IsValid(); at = list.Next(at))
        ids.push_back(at.GetRecord().FolderID);
    EXPECT_EQ(ids, (std::vector<QString>{"f2", "f3"}));
    // The key stayed with f3 through the rename, and removing the folder has to take it out of the
    // key lookup too.
    list.Remove(QStringLiteral("f3"));
    EXPECT_EQ(list.FindByKey(QStringLiteral("K3")), CObjectID());
}

// One wrong call on a list that holds the single folder f1, with the error code it has to raise.
struct Misuse {
    const char* name;
    std::function<void(CFoldersList&)> call;
    HRESULT hr;
};

class FoldersListMisuse : public ::testing::TestWithParam<Misuse> {};

TEST_P(FoldersListMisuse, RaisesItsCode)
{
    CFoldersList list;
    list.Add(Folder("f1", "A"));
    try {
        GetParam().call(list);
        // Reached only when the call raised nothing; it records a failure without throwing, so the
        // handler below is not entered.
        ADD_FAILURE() << "no error";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), GetParam().hr);
    }
    // A refused call must leave the list as it was.
    EXPECT_EQ(list.GetCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FoldersListMisuse,
    ::testing::Values(Misuse{"GetUnknown", [](CFoldersList& list) { list.Get(QStringLiteral("x")); }, E_INVALIDARG},
                      Misuse{"RemoveUnknown", [](CFoldersList& list) { list.Remove(QStringLiteral("x")); }, E_INVALIDARG},
                      Misuse{"BeginOfModeTwo", [](CFoldersList& list) { list.Begin(2); }, E_INVALIDARG},
                      Misuse{"ReadPastTheEnd",
                             [](CFoldersList& list) {
                                 // Begin stands on the only record and Next steps past it, which
                                 // is allowed; it is reading there that has nothing to return.
                                 list.Next(list.Begin(CFoldersList::Iterator::ListOrder)).GetRecord();
                             },
                             E_HANDLE}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
