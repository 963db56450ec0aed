/*
 * Drives the family list, its record format, the family set list and the member table in memory.
 * Records are built with small helpers and written to an archive; the resulting bytes are
 * compared, altered, or wrapped in a blob and read back. The list tests mix adding, changing and
 * removing with look-ups by key, label and gid, because the indexes must agree with the records
 * after such changes. The member table is compared through the bytes it writes, so a difference in
 * kept content shows up there.
 */
#include "document/details/familieslist.h"
#include "document/details/familymemberstable.h"
#include "document/details/familysetslist.h"
#include "document/details/itemrecord.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

// Flags, tags text and the created stamp stay at their defaults, so a test sets only what it is
// about. An empty key or label counts as not given when the version is chosen.
CFamilyData Family(const char* id, const char* name, const char* key = "", const char* label = "")
{
    CFamilyData record;
    record.FamilyID = CObjectID(QString::fromLatin1(id));
    record.Name = QString::fromLatin1(name);
    record.FamilyKey = QString::fromLatin1(key);
    record.Label = QString::fromLatin1(label);
    return record;
}

Bytes RecordBytes(const CFamilyData& record)
{
    ArchiveMemory archive;
    WriteFamilyRecord(archive, record);
    return Contents(archive);
}

struct RecordVersion {
    const char* name;
    CFamilyData record;
    std::uint16_t word;
};

class FamilyRecordVersion : public ::testing::TestWithParam<RecordVersion> {};

TEST_P(FamilyRecordVersion, IsTheLowestThatHoldsTheRecord)
{
    // The version word comes first, low byte first: the bytes 00 03 give 0x00 | 0x03 << 8 =
    // 0x0300. The shift binds tighter than the or, so no brackets are needed.
    const Bytes bytes = RecordBytes(GetParam().record);
    EXPECT_EQ(bytes.at(0) | bytes.at(1) << 8, GetParam().word);
}

// Each case adds one thing to the bare record, which shows what that thing costs: a key needs
// 0x0200, a label or flags 0x0300, a created stamp 0x0400. A new record field that raises the
// version belongs here too.
INSTANTIATE_TEST_SUITE_P(
    Records, FamilyRecordVersion,
    ::testing::Values(RecordVersion{"Bare", Family("m", "Meyer"), 0x0100},
                      RecordVersion{"WithKey", Family("m", "Meyer", "K"), 0x0200},
                      RecordVersion{"WithLabel", Family("m", "Meyer", "", "L"), 0x0300},
                      RecordVersion{"Flagged",
                                    [] {
                                        CFamilyData record = Family("m", "Meyer");
                                        record.Flags = 1;
                                        return record;
                                    }(),
                                    0x0300},
                      RecordVersion{"Stamped",
                                    [] {
                                        CFamilyData record = Family("m", "Meyer");
                                        // Clearing the empty mark is enough to need the newest
                                        // layout, although no time or user is set.
                                        record.Created.Empty = false;
                                        return record;
                                    }(),
                                    0x0400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FamilyRecord, AVersionThreeRecordReadsWithAnEmptyStampThatIsNotPending)
{
    // The stamp keeps its default, which the writer leaves out, so label, flags and tags take the
    // record to version 0x0300 and no further.
    CFamilyData written = Family("m", "Meyer", "K", "Lab");
    written.Flags = 4;
    written.TagsText = QStringLiteral("x\ty");
    Blob blob(RecordBytes(written));
    CFamilyData read;
    ReadFamilyRecord(blob.archive, read);
    // Empty being false marks the stamp as settled, not as filled in: the time and the user are
    // both blank.
    EXPECT_FALSE(read.Created.Empty);
    EXPECT_TRUE(read.Created.CreatedAt.isNull());
    EXPECT_TRUE(read.Created.CreatedBy.isEmpty());
    EXPECT_EQ(read.Label, written.Label);
    EXPECT_EQ(read.Flags, 4);
    EXPECT_EQ(read.TagsText, written.TagsText);
    // Not stamped again: written back it holds its empty stamp.
    EXPECT_EQ(RecordBytes(read).at(1), 0x04);
}

TEST(FamilyRecord, AVersionFiveRecordIsRefused)
{
    Bytes bytes = RecordBytes(Family("m", "Meyer"));
    // Changes just the high byte, so 0x0100 becomes 0x0500, one step past the highest version in
    // the cases above.
    bytes[1] = 0x05;
    Blob blob(bytes);
    CFamilyData read;
    EXPECT_THROW(ReadFamilyRecord(blob.archive, read), Archive::BadSchema);
}

TEST(FamiliesList, KeysDifferingInCaseFindTheFirstAndAnEmptiedKeyFindsNothing)
{
    CFamiliesList list;
    list.Add(Family("m1", "Meyer", "abc"));
    list.Add(Family("m2", "Maier", "ABC"));
    // m2 has exactly this spelling, yet m1 is found: the look-up ignores case and the record added
    // first wins.
    EXPECT_EQ(list.FindByKey(QStringLiteral("ABC")), CObjectID(QStringLiteral("m1")));
    EXPECT_EQ(list.FindByKey(QStringLiteral("abc")), CObjectID(QStringLiteral("m1")));
    list.SetKey(QStringLiteral("m1"), QString());
    // m2 still holds the key ABC here, but it was never entered for look-up, so the default id
    // comes back.
    EXPECT_EQ(list.FindByKey(QStringLiteral("abc")), CObjectID());
}

// The key index keeps the first record only: once that one is gone no later record takes
// its entry, whether the first look-up comes before or after the removal.
TEST(FamiliesList, ARemovedFirstKeyIsNotTakenOverByALaterRecord)
{
    CFamiliesList askedEarly;
    // Puts this list's first look-up before any record exists, while askedLate is first asked
    // after the removal. Both must give the same answers.
    EXPECT_EQ(askedEarly.FindByKey(QStringLiteral("abc")), CObjectID());
    CFamiliesList askedLate;
    for (CFamiliesList* list : {&askedEarly, &askedLate}) {
        list->Add(Family("m1", "Meyer", "abc"));
        list->Add(Family("m2", "Maier", "ABC"));
        list->Remove(QStringLiteral("m1"));
    }
    for (CFamiliesList* list : {&askedEarly, &askedLate}) {
        EXPECT_EQ(list->FindByKey(QStringLiteral("abc")), CObjectID());
        // m2 itself is still in the list and can be reached by its gid; it just cannot be found by
        // key.
        EXPECT_EQ(list->FindByGid(MakeObjectGid(QStringLiteral("m2"))), CObjectID(QStringLiteral("m2")));
    }
}

TEST(FamiliesList, LabelsAreFoundWithoutCaseAndUnlabelledRecordsAreNotInTheLabelOrder)
{
    CFamiliesList list;
    list.Add(Family("m1", "Meyer"));
    // An order without records gives an invalid iterator at once, not an error.
    EXPECT_FALSE(list.Begin(CFamiliesList::Iterator::LabelOrder).IsValid());
    list.Add(Family("m2", "Maier", "", "Gold"));
    // A label set after the record was added must enter the index just as one given on adding
    // does, so both records are found under GOLD.
    list.SetLabel(QStringLiteral("m1"), QStringLiteral("gold"));
    EXPECT_EQ(list.FindByLabel(QStringLiteral("GOLD")).size(), 2u);
    list.SetLabel(QStringLiteral("m2"), QString());
    EXPECT_EQ(list.FindByLabel(QStringLiteral("gold")), std::vector<CObjectID>{QStringLiteral("m1")});
}

TEST(FamiliesList, RemovingOneOfTwoEqualNamesLeavesTheOtherInTheNameOrder)
{
    CFamiliesList list;
    list.Add(Family("m1", "Same"));
    list.Add(Family("m2", "Same"));
    // Removal has to pick the entry by id as well as by name; going by the name alone could drop
    // the entry of m2.
    list.Remove(QStringLiteral("m1"));
    std::vector<CObjectID> ids;
    for (auto at = list.Begin(CFamiliesList::Iterator::NameOrder); at.IsValid(); at = list.Next(at))
        ids.push_back(list.Current(at).FamilyID);
    EXPECT_EQ(ids, std::vector<CObjectID>{QStringLiteral("m2")});
}

TEST(FamiliesList, CurrentPastTheEndRaisesEHandleFromItsLine)
{
    CFamiliesList list;
    list.Add(Family("m1", "Meyer"));
    // With one record in the list, the step after the first is already past the end.
    const auto end = list.Next(list.Begin(CFamiliesList::Iterator::ListOrder));
    try {
        list.Current(end);
        // Reached only when Current returns normally, which must fail the test.
        ADD_FAILURE() << "no error";
    } catch (const CMyException& error) {
        EXPECT_EQ(error.GetHResult(), E_HANDLE);
        // Ties the test to the number in the message, so a changed number fails here even if the
        // result code stays E_HANDLE.
        EXPECT_NE(std::string(error.what()).find("212"), std::string::npos) << error.what();
    }
    // An order that Begin does not know raises an error, unlike a known order that happens to be
    // empty.
    EXPECT_THROW(list.Begin(3), CMyException);
}

TEST(FamiliesList, FlaggedIdsFollowAddingAndRemoving)
{
    CFamiliesList list;
    CFamilyData flagged = Family("m1", "Meyer");
    flagged.Flags = 1;
    list.Add(flagged);
    list.Add(Family("m2", "Maier"));
    // m2 has no flags set and so stays out of the set.
    EXPECT_EQ(list.GetFlagged(), std::set<CObjectID>{QStringLiteral("m1")});
    list.Remove(QStringLiteral("m1"));
    EXPECT_TRUE(list.GetFlagged().empty());
}

TEST(FamilySetsList, AKeyLookUpAfterAnAddFindsTheNewSet)
{
    CFamilySetsList sets;
    sets.Add(CFamilySetInfo{QStringLiteral("s1"), QStringLiteral("K1"), QStringLiteral("One"), QString(), 1});
    // This look-up comes between the two adds on purpose: whatever it leaves prepared for later
    // look-ups must still take in K2.
    EXPECT_EQ(sets.FindByKey(QStringLiteral("K1")), CObjectID(QStringLiteral("s1")));
    sets.Add(CFamilySetInfo{QStringLiteral("s2"), QStringLiteral("K2"), QStringLiteral("Two"), QString(), 2});
    EXPECT_EQ(sets.FindByKey(QStringLiteral("K2")), CObjectID(QStringLiteral("s2")));
    // Set keys are matched with case, unlike family keys. A miss gives the default id, and Get
    // with an unknown id gives a set with an empty name.
    EXPECT_EQ(sets.FindByKey(QStringLiteral("k2")), CObjectID());
    EXPECT_EQ(sets.Get(QStringLiteral("none")).Name, QString());
}

TEST(FamilyMembersTable, AnyNonZeroWordReadsAsResponsibleAndAnUnknownMemberIsEmpty)
{
    CFamilyMembersTable table;
    // One member is enough, and it puts its responsible word at the very end of the stream, where
    // the test can reach it from the back.
    table.Set(QStringLiteral("m1"), QStringLiteral("s1"), CFamilyMember{QStringLiteral("2"), true});
    ArchiveMemory archive;
    table.Write(archive);
    Bytes bytes = Contents(archive);
    // The responsible word is the last field.
    bytes[bytes.size() - 2] = 0x07;
    Blob blob(bytes);
    CFamilyMembersTable read;
    read.Read(blob.archive);
    // The extra brackets keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(read.Get(QStringLiteral("m1"), QStringLiteral("s1")), (CFamilyMember{QStringLiteral("2"), true}));
    EXPECT_EQ(read.Get(QStringLiteral("m1"), QStringLiteral("other")), CFamilyMember());
}

// A stream in any order, with a subject named twice and a family without members, reads as
// setting each member in turn: the later record wins and the empty family is not kept.
TEST(FamilyMembersTable, ReadsAStreamInAnyOrderAsSettingEachMemberInTurn)
{
    // Builds a stored id by hand: a version word, a length byte, then the characters, so "m2"
    // becomes 00 01 02 6D 32.
    const auto id = [](const char* text) {
        Bytes bytes{0x00, 0x01, static_cast<std::uint8_t>(std::strlen(text))};
        bytes.insert(bytes.end(), text, text + std::strlen(text));
        return bytes;
    };
    // Counts take four bytes, low byte first; one byte of value is enough for the small numbers
    // used here.
    const auto count = [](std::uint8_t n) { return Bytes{n, 0, 0, 0}; };
    // A member is the subject id, the order text in the same form as an id, and a zero word for
    // not responsible.
    const auto member = [&](const char* subject, const char* order) {
        Bytes bytes = id(subject);
        bytes.insert(bytes.end(), {0x00, 0x01, static_cast<std::uint8_t>(std::strlen(order))});
        bytes.insert(bytes.end(), order, order + std::strlen(order));
        bytes.insert(bytes.end(), {0x00, 0x00});
        return bytes;
    };
    Bytes stored{0x00, 0x01};
    // Three families, deliberately unsorted: m2 with s2 before s1, one without members, and m1
    // naming s1 twice, first with c and then with d.
    for (const Bytes& part : {count(3), id("m2"), count(2), member("s2", "a"), member("s1", "b"), id("empty"),
                              count(0), id("m1"), count(2), member("s1", "c"), member("s1", "d")})
        stored.insert(stored.end(), part.begin(), part.end());
    Blob blob(stored);
    CFamilyMembersTable read;
    read.Read(blob.archive);

    CFamilyMembersTable set;
    set.Set(QStringLiteral("m2"), QStringLiteral("s2"), CFamilyMember{QStringLiteral("a"), false});
    set.Set(QStringLiteral("m2"), QStringLiteral("s1"), CFamilyMember{QStringLiteral("b"), false});
    set.Set(QStringLiteral("m1"), QStringLiteral("s1"), CFamilyMember{QStringLiteral("d"), false});
    ArchiveMemory fromRead;
    read.Write(fromRead);
    ArchiveMemory fromSet;
    set.Write(fromSet);
    EXPECT_EQ(Contents(fromRead), Contents(fromSet));
}

} // namespace
