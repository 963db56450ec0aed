#include "document/details/itemslist.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"
#include "foundation/failureof.h"
#include "oleauto/variantvalue.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testbytes::Bytes;
using testbytes::Contents;
using testfailure::FailureOf;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// An id record, an empty details record and an empty extras record.
const Bytes kEmptyDetails{0x00, 0x01, 0, 0, 0, 0};
const Bytes kEmptyExtras = Concat({{0x00, 0x01}, {0x00, 0x01, 0, 0, 0, 0}, kEmptyDetails});

Bytes IdRecord(char id)
{
    return {0x00, 0x01, 1, static_cast<std::uint8_t>(id)};
}

CItemRecord Record(const char* id, const char* key = "", const char* label = "")
{
    CItemRecord record;
    record.SubjectID = id;
    record.SubjectKey = key;
    record.Label = label;
    return record;
}

Bytes StoredRecord(const CItemRecord& record)
{
    ArchiveMemory archive;
    CItemRecord::Write(archive, record);
    return Contents(archive);
}

CItemRecord ReadRecord(const Bytes& stored)
{
    ArchiveMemory archive(stored.data(), static_cast<std::uint32_t>(stored.size()));
    CItemRecord record;
    CItemRecord::Read(archive, record);
    return record;
}

std::vector<CObjectID> Walk(CItemsList& list, int kind)
{
    std::vector<CObjectID> ids;
    for (auto it = list.Begin(kind); it.IsValid(); it = list.Next(it))
        ids.push_back(it.GetRecord().SubjectID);
    return ids;
}

TEST(ItemRecord, WritesTheLowestVersionThatHoldsItsData)
{
    // No stamp, no key, flag off: version 1.
    EXPECT_EQ(StoredRecord(Record("s")), Concat({{0x00, 0x01}, IdRecord('s'), {0}, kEmptyDetails, kEmptyExtras}));

    // A key needs version 2, with the flag word; the retouch flag is bit 0 of the schema.
    CItemRecord keyed = Record("s", "K");
    keyed.Flag = true;
    keyed.RetouchPending = true;
    EXPECT_EQ(StoredRecord(keyed),
              Concat({{0x01, 0x02}, IdRecord('s'), {0}, kEmptyDetails, kEmptyExtras, {1, 'K', 1, 0, 0, 0}}));
}

TEST(ItemRecord, ReadsAFirstVersionRecordAsStampedAndRewritesItWithTheStamp)
{
    const CItemRecord record = ReadRecord(Concat({{0x01, 0x01}, IdRecord('s'), {1, 'L'}, kEmptyDetails, kEmptyExtras}));
    EXPECT_TRUE(record.RetouchPending);
    EXPECT_EQ(record.Label, "L");
    EXPECT_TRUE(record.SubjectKey.isEmpty());
    EXPECT_FALSE(record.Flag);
    EXPECT_FALSE(record.Created.Empty);
    EXPECT_TRUE(record.Created.CreatedAt.isNull());

    // Version 4: key, flag, reserved text, has stamp 1 and two empty texts.
    EXPECT_EQ(StoredRecord(record), Concat({{0x01, 0x04}, IdRecord('s'), {1, 'L'}, kEmptyDetails, kEmptyExtras,
                                            {0, 0, 0, 0, 0, 0, 1, 0, 0}}));
}

TEST(ItemRecord, KeepsTheCreationStamp)
{
    CItemRecord record = Record("s", "KEY");
    record.Created = CreatedStamp{false, QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30), Qt::UTC), "ann@pc"};
    const Bytes stored = StoredRecord(record);
    EXPECT_EQ(stored[1], 0x04);
    const CItemRecord read = ReadRecord(stored);
    EXPECT_EQ(read.Created, record.Created);
    EXPECT_EQ(read.SubjectKey, "KEY");
    EXPECT_EQ(StoredRecord(read), stored);

    // A stored stamp of none reads as stamped, with no time.
    const CItemRecord unstamped = ReadRecord(Concat({{0x00, 0x04}, IdRecord('s'), {0}, kEmptyDetails, kEmptyExtras,
                                                     {0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_FALSE(unstamped.Created.Empty);
    EXPECT_TRUE(unstamped.Created.CreatedBy.isEmpty());
}

TEST(ItemRecord, RefusesUnknownVersions)
{
    for (const std::uint8_t version : {0, 5}) {
        EXPECT_THROW(ReadRecord(Concat({{0x00, version}, IdRecord('s'), {0}, kEmptyDetails, kEmptyExtras})),
                     Archive::BadSchema);
    }
}

TEST(ItemRecord, DerivesTheGlobalIdOnce)
{
    CItemRecord guid = Record("ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(GetObjectGid(guid), "ABCDEFGHIJKLMNOPQRSTUV");
    CItemRecord row = Record("12");
    EXPECT_EQ(GetObjectGid(row), "wgrU12_pd1mqJ6DJm_9nEA");
    row.SubjectID = "13";
    EXPECT_EQ(GetObjectGid(row), "wgrU12_pd1mqJ6DJm_9nEA");
    CItemRecord none;
    EXPECT_EQ(GetObjectGid(none), "");
}

TEST(ItemsList, KeepsTheKeyOfTheOtherRecordWhenOneOfTwoEqualKeysGoes)
{
    CItemsList list;
    list.Add(Record("a", "ABC"));
    list.Add(Record("b", "abc"));
    EXPECT_EQ(list.FindByKey("abc"), "a");
    list.Remove("b");
    EXPECT_EQ(list.FindByKey("abc"), "a");

    list.Add(Record("b", "abc"));
    list.Remove("a");
    EXPECT_EQ(list.FindByKey("ABC"), "b");

    // Changing a key takes only the record's own entry away.
    list.Add(Record("c", "Abc"));
    list.SetKey("c", "other");
    EXPECT_EQ(list.FindByKey("abc"), "b");
    EXPECT_EQ(list.FindByKey("OTHER"), "c");
    list.SetKey("b", "");
    EXPECT_EQ(list.FindByKey("abc"), "");
}

TEST(ItemsList, WalksLabelsIgnoringCaseAndSkipsEmptyOnes)
{
    CItemsList list;
    list.Add(Record("1", "", "beta"));
    list.Add(Record("2"));
    list.Add(Record("3", "", "Alpha"));
    list.Add(Record("4", "", "BETA"));
    EXPECT_EQ(Walk(list, 0), (std::vector<CObjectID>{"1", "2", "3", "4"}));
    EXPECT_EQ(Walk(list, 1), (std::vector<CObjectID>{"3", "1", "4"}));
    EXPECT_EQ(list.FindByLabel("Beta"), (std::vector<CObjectID>{"1", "4"}));
    EXPECT_TRUE(list.FindByLabel("").empty());

    list.SetLabelText("1", "");
    list.SetLabelText("2", "gamma");
    EXPECT_EQ(Walk(list, 1), (std::vector<CObjectID>{"3", "4", "2"}));
    EXPECT_EQ(list.FindByLabel("beta"), std::vector<CObjectID>{"4"});
}

TEST(ItemsList, AnswersBadIdsAndIteratorsWithErrorsAndChangesNothing)
{
    CItemsList list;
    list.Add(Record("a"));
    list.SetModified(false);
    EXPECT_EQ(FailureOf([&] { list.Begin(2); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list.Get("x"); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list.Remove("x"); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list.SetKey("x", "k"); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list.SetLabelText("x", "l"); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list.SetRetouchPending("x", true); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list.SetNumber("x", 1); }), E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list.SetDetails("x", DetailValues()); }), E_INVALIDARG);
    EXPECT_FALSE(list.IsModified());

    const auto past = list.Next(list.Begin(0));
    EXPECT_FALSE(past.IsValid());
    EXPECT_EQ(FailureOf([&] { past.GetRecord(); }), E_HANDLE);
    EXPECT_EQ(FailureOf([&] { list.Begin(1).GetRecordAt(); }), E_HANDLE);
}

TEST(ItemsList, FindsTheSecondRecordOfAnIdOnceTheFirstIsGone)
{
    CItemsList list;
    list.Add(Record("s", "first"));
    list.Add(Record("s", "second"));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Get("s").SubjectKey, "first");
    list.Remove("s");
    EXPECT_EQ(list.Get("s").SubjectKey, "second");
    EXPECT_EQ(list.FindByGid(MakeObjectGid("s")), "s");
    list.Remove("s");
    EXPECT_FALSE(list.Contains("s"));
    EXPECT_EQ(list.FindByGid(MakeObjectGid("s")), "");
}

TEST(ItemsList, TakesSpellingsOfOneRowNumberAsOneId)
{
    CItemsList list;
    list.Add(Record("7", "first"));
    list.Add(Record("007", "second"));
    EXPECT_TRUE(list.Contains("+7"));
    EXPECT_EQ(list.Get(" 7").SubjectKey, "first");
    list.Remove("07");
    EXPECT_EQ(list.Get("7").SubjectKey, "second");
    EXPECT_EQ(list.Get("7").SubjectID, "007");
    list.Remove("7");
    EXPECT_FALSE(list.Contains("007"));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ItemsList, KeepsAnIdPendingWhileAnotherRecordOfItIs)
{
    CItemsList list;
    CItemRecord pending = Record("s");
    pending.RetouchPending = true;
    list.Add(pending);
    list.Add(Record("t"));
    list.Add(pending);
    list.Remove("s");
    EXPECT_EQ(list.GetRetouchPending(), std::vector<CObjectID>{"s"});
    list.Remove("s");
    EXPECT_TRUE(list.GetRetouchPending().empty());
}

// The key, label and global id lookups answer the same whether the first of them comes before
// or after the records are added and removed.
TEST(ItemsList, LookUpsAnswerAlikeWhenFirstAskedAfterChanges)
{
    const auto fill = [](CItemsList& list) {
        list.Add(Record("a", "k", "Lab"));
        list.Add(Record("b", "K", "lab"));
        list.Add(Record("c", "", "Other"));
        list.Add(Record("d", "k", "LAB"));
        list.Remove("a");
    };
    CItemsList askedEarly;
    EXPECT_EQ(askedEarly.FindByKey("k"), "");
    fill(askedEarly);
    CItemsList askedLate;
    fill(askedLate);
    for (CItemsList* list : {&askedEarly, &askedLate}) {
        EXPECT_EQ(list->FindByKey("k"), "b");
        EXPECT_EQ(list->FindByLabel("LAB"), (std::vector<CObjectID>{"b", "d"}));
        EXPECT_EQ(list->FindByGid(MakeObjectGid("c")), "c");
        EXPECT_EQ(list->FindByGid(MakeObjectGid("a")), "");
        EXPECT_EQ(Walk(*list, 1), (std::vector<CObjectID>{"b", "d", "c"}));
    }
}

TEST(ItemsList, ChangesRecordsInPlace)
{
    CItemsList list;
    list.Add(Record("10"));
    list.Add(Record("9"));
    list.SetRetouchPending("10", true);
    list.SetRetouchPending("9", true);
    EXPECT_EQ(list.GetRetouchPending(), (std::vector<CObjectID>{"9", "10"}));
    list.SetRetouchPending("10", false);
    list.Remove("9");
    EXPECT_TRUE(list.GetRetouchPending().empty());

    list.SetNumber("10", 0x101);
    EXPECT_TRUE(list.Get("10").Flag);
    list.SetNumber("10", 0x100);
    EXPECT_FALSE(list.Get("10").Flag);

    list.SetDetailValue("10", "f", oleauto::Variant(std::int32_t{3}));
    EXPECT_TRUE(list.Get("10").Details.Contains("f"));
    list.SetDetailValue("10", "f", oleauto::Variant());
    EXPECT_FALSE(list.Get("10").Details.Contains("f"));
}

TEST(ItemsList, RoundTripsAndReadsInPlace)
{
    CItemsList list;
    list.Add(Record("a", "KA", "Ann"));
    CItemRecord pending = Record("b");
    pending.RetouchPending = true;
    list.Add(pending);
    ArchiveMemory archive;
    list.Write(archive);
    const Bytes stored = Contents(archive);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 6), (Bytes{0x00, 0x01, 2, 0, 0, 0}));

    CItemsList read;
    read.Add(Record("old"));
    ArchiveMemory source(stored.data(), static_cast<std::uint32_t>(stored.size()));
    read.Read(source);
    EXPECT_FALSE(read.Contains("old"));
    EXPECT_TRUE(read.IsModified());
    EXPECT_EQ(read.FindByKey("ka"), "a");
    EXPECT_EQ(read.GetRetouchPending(), std::vector<CObjectID>{"b"});
    EXPECT_EQ(Walk(read, 0), (std::vector<CObjectID>{"a", "b"}));

    // A record cut short is not added; the one before it stays.
    const Bytes cut(stored.begin(), stored.end() - 1);
    ArchiveMemory shortSource(cut.data(), static_cast<std::uint32_t>(cut.size()));
    EXPECT_THROW(read.Read(shortSource), Archive::EndOfFile);
    EXPECT_EQ(Walk(read, 0), std::vector<CObjectID>{"a"});

    read.Clear();
    EXPECT_FALSE(read.IsModified());
    EXPECT_EQ(read.GetCount(), 0);
}

} // namespace
