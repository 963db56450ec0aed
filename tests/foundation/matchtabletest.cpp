/*
 * Tests CMatchTable, a list of match records that can also be looked up by match id, by image
 * number and by target, the pair of kind and object. Hand-written cases fix the order of list and
 * indexes, the errors, copying, moving and the stored form. WriteEntry writes records
 * independently of the table, so reading and writing are each checked against it. At the end a
 * random sequence of changes runs on the table and on Model side by side, and their look-ups are
 * compared after each change.
 */
#include "foundation/records/matchtable.h"

#include "failureof.h"
#include "foundation/archive/archive.h"
#include "foundation/archive/archivememory.h"
#include "foundation/errors/myexception.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

#include <gtest/gtest.h>

namespace {

// Kind 0 with no object stands for an unmatched entry. The fields not passed here keep the
// defaults of MatchRecord.
MatchRecord Entry(const char* id, std::int32_t number, std::int32_t kind = 0, const char* object = "")
{
    MatchRecord entry;
    entry.MatchID = id;
    entry.ImageNumber = number;
    entry.Kind = kind;
    entry.ObjectID = object;
    return entry;
}

std::vector<QString> ListOrder(CMatchTable& table)
{
    std::vector<QString> ids;
    // The way an iterator was obtained decides the order that Next follows; starting from Begin()
    // gives the list order.
    for (auto it = table.Begin(); it.IsValid(); it = table.Next(it))
        ids.push_back(it.GetEntry().MatchID);
    return ids;
}

TEST(MatchTable, KeepsUnnumberedUnmatchedEntriesOutOfTheIndexes)
{
    CMatchTable table;
    table.Append(Entry("a", 0));
    EXPECT_TRUE(table.Contains("a"));
    EXPECT_EQ(table.Find("a").GetEntry().MatchID, "a");
    // Number 0 and an empty object mean "none" and are not indexed, so looking for them finds
    // nothing although such an entry exists.
    EXPECT_FALSE(table.FindNumber(0).IsValid());
    EXPECT_FALSE(table.FindObject(0, "").IsValid());
    EXPECT_TRUE(table.IsModified());
}

TEST(MatchTable, FindsTheOtherOfTwoDuplicatesOnceTheFirstIsGone)
{
    CMatchTable table;
    table.Append(Entry("first", 7, 2, "s"));
    table.Append(Entry("second", 7, 2, "s"));
    EXPECT_EQ(table.FindNumber(7).GetEntry().MatchID, "first");
    EXPECT_EQ(table.FindObject(2, "s").GetEntry().MatchID, "first");
    // Both entries share number and target. Removing one must take out its own index entries alone
    // and leave those of the other under the same keys.
    table.Remove("first");
    EXPECT_EQ(table.FindNumber(7).GetEntry().MatchID, "second");
    EXPECT_EQ(table.FindObject(2, "s").GetEntry().MatchID, "second");

    // Two entries of one id: the other is found when the first leaves the id.
    table.Append(Entry("x", 1));
    table.Append(Entry("x", 2));
    EXPECT_EQ(table.GetEntry("x").ImageNumber, 1);
    // The update renames the first "x", the one that a look-up by id finds, and "x" then leads to
    // the second entry.
    table.Update("x", Entry("y", 1));
    EXPECT_EQ(table.GetEntry("x").ImageNumber, 2);
    EXPECT_EQ(table.GetEntry("y").ImageNumber, 1);
}

TEST(MatchTable, MovesAnEntryToItsNewTargetAlsoForAChangeOfKindAlone)
{
    CMatchTable table;
    table.Append(Entry("m", 1, 2, "s1"));
    // The id and number stay the same, so the target index alone has to change, and the old target
    // must no longer lead here.
    table.Update("m", Entry("m", 1, 2, "s2"));
    EXPECT_FALSE(table.FindObject(2, "s1").IsValid());
    EXPECT_EQ(table.FindObject(2, "s2").GetEntry().MatchID, "m");

    // The object stays "s2" and just the kind goes from 2 to 4. The key is the pair, so this is a
    // move as well.
    table.Update("m", Entry("m", 1, 4, "s2"));
    EXPECT_FALSE(table.FindObject(2, "s2").IsValid());
    EXPECT_EQ(table.FindObject(4, "s2").GetEntry().MatchID, "m");
}

TEST(MatchTable, StepsThroughTheListAndTheIndexes)
{
    CMatchTable table;
    for (const auto& entry : {Entry("c", 12, 4, "f"), Entry("a", 3, 2, "s"), Entry("b", 8, 1, "x"), Entry("d", 8, 2, "s")})
        table.Append(entry);

    // Stepping back from the first entry gives an invalid iterator, while stepping back from End()
    // gives the last entry.
    EXPECT_FALSE(table.Prev(table.Begin()).IsValid());
    EXPECT_EQ(table.Prev(table.End()).GetEntry().MatchID, "d");
    // No entry has number 5; the next higher number is 8, and "b" was indexed under it before "d".
    EXPECT_EQ(table.LowerBoundNumber(5).GetEntry().MatchID, "b");
    EXPECT_EQ(table.LowerBoundNumber(13), table.End());

    // The number index steps from number to number: 8 once.
    std::vector<QString> byNumber;
    for (auto it = table.FindNumber(3); it.IsValid(); it = table.Next(it))
        byNumber.push_back(it.GetEntry().MatchID);
    EXPECT_EQ(byNumber, (std::vector<QString>{"a", "b", "c"}));
    // Going back from 12 also lands on the first entry of number 8, "b", and passes over "d".
    EXPECT_EQ(table.Prev(table.FindNumber(12)).GetEntry().MatchID, "b");

    // The target index walks on into the next targets: kind, then object.
    std::vector<QString> byTarget;
    for (auto it = table.FindObject(1, "x"); it.IsValid(); it = table.Next(it))
        byTarget.push_back(it.GetEntry().MatchID);
    // Unlike the number walk, this one visits each entry of a target: (1, x) gives b, (2, s) gives
    // a and then d, and (4, f) gives c.
    EXPECT_EQ(byTarget, (std::vector<QString>{"b", "a", "d", "c"}));

    // Iterators of different kinds on one entry are equal.
    EXPECT_EQ(table.FindObject(1, "x"), table.Find("b"));
    EXPECT_EQ(table.FindNumber(8), table.Find("b"));
    EXPECT_FALSE(table.FindNumber(99) == table.Find("b"));
    // A look-up that finds nothing returns an iterator equal to End(), which itself has no entry.
    EXPECT_EQ(table.FindNumber(99), table.End());
}

TEST(MatchTable, AnswersBadInputWithTheProgramsException)
{
    CMatchTable table;
    table.Append(Entry("a", 1));
    // Lowered after the setup, so that the check below shows that none of the refused calls marks
    // the table as changed.
    table.SetModified(false);
    // Insert needs an existing entry to put the new one in front of; adding at the end is done
    // with Append.
    EXPECT_EQ(testfailure::FailureOf([&] { table.Insert(table.End(), Entry("b", 2)); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { table.GetEntry("absent"); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { table.Update("absent", Entry("b", 2)); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { table.Update(table.End(), Entry("b", 2)); }), E_INVALIDARG);
    EXPECT_EQ(testfailure::FailureOf([&] { table.Remove("absent"); }), E_INVALIDARG);
    // An iterator without an entry gives E_HANDLE when read, but E_INVALIDARG when it is passed to
    // the table as a position.
    EXPECT_EQ(testfailure::FailureOf([&] { table.End().GetEntry(); }), E_HANDLE);
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(ListOrder(table), std::vector<QString>{"a"});

    // A position may come from an index look-up. The new entry goes before that entry in the list,
    // whatever the index order is.
    table.Insert(table.FindNumber(1), Entry("b", 2));
    table.Append(Entry("c", 3));
    EXPECT_EQ(ListOrder(table), (std::vector<QString>{"b", "a", "c"}));
    // RemoveEntry returns the entry that follows in the list, or End() after the last one, so a
    // caller can remove while walking.
    EXPECT_EQ(table.RemoveEntry(table.Find("a")).GetEntry().MatchID, "c");
    EXPECT_EQ(table.RemoveEntry(table.Find("c")), table.End());
}

TEST(MatchTable, CopiesEntriesIndexesAndFlags)
{
    CMatchTable table;
    table.Append(Entry("a", 7, 2, "s"));
    // Inserting "b" at the front makes the list order b, a while the index order stays a, b. The
    // copy has to preserve both.
    table.Insert(table.Begin(), Entry("b", 7, 2, "s"));
    table.SetLocked(true);
    table.SetModified(false);

    CMatchTable copy = table;
    // Emptying the source before looking at the copy shows that the copy's entries and indexes do
    // not depend on it. Clear also drops the lock and sets the modified flag, as the last two
    // checks show.
    table.Clear();
    EXPECT_TRUE(copy.IsLocked());
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(ListOrder(copy), (std::vector<QString>{"b", "a"}));
    // The index order (of indexing) came along, not the list order.
    EXPECT_EQ(copy.FindNumber(7).GetEntry().MatchID, "a");
    EXPECT_EQ(copy.FindObject(2, "s").GetEntry().MatchID, "a");
    EXPECT_FALSE(table.IsLocked());
    EXPECT_TRUE(table.IsModified());
}

// Shifting targets along the list, in a table that was moved and in the one it left.
TEST(MatchTable, HandsTargetsOnInOrderAlsoAfterAMove)
{
    CMatchTable table;
    for (const auto& entry : {Entry("a", 1, 2, "s1"), Entry("b", 2, 2, "s2"), Entry("c", 3, 2, "s3"),
                              Entry("d", 4, 2, "s2")})
        table.Append(entry);
    // Frees s1 first, so that each following update can take over the target of the entry before
    // it.
    table.Update("a", Entry("a", 1, 2, "s9"));
    CMatchTable moved = std::move(table);
    // Each takes the target its neighbour had: b takes s1, c takes s2 behind d's.
    moved.Update("b", Entry("b", 2, 2, "s1"));
    moved.Update("c", Entry("c", 3, 2, "s2"));
    std::vector<QString> s2;
    // Next walks on from s2 into the following targets, so the loop has to stop at the first other
    // object.
    for (auto it = moved.FindObject(2, "s2"); it.IsValid() && it.GetEntry().ObjectID == "s2"; it = moved.Next(it))
        s2.push_back(it.GetEntry().MatchID);
    // "d" has been under s2 since it was appended. "b" has left, and "c" joins last, behind "d",
    // although it stands before "d" in the list.
    EXPECT_EQ(s2, (std::vector<QString>{"d", "c"}));
    EXPECT_EQ(moved.FindObject(2, "s1").GetEntry().MatchID, "b");
    EXPECT_FALSE(moved.FindObject(2, "s3").IsValid());

    // After Clear the table that was moved from works again with its own indexes, and changing it
    // leaves the moved table as it was.
    table.Clear();
    table.Append(Entry("e", 1, 2, "s2"));
    table.Update("e", Entry("e", 1, 2, "s1"));
    EXPECT_EQ(table.FindObject(2, "s1").GetEntry().MatchID, "e");
    EXPECT_EQ(ListOrder(moved), (std::vector<QString>{"a", "b", "c", "d"}));
}

// The stored form of one entry.
void WriteEntry(Archive& archive, const MatchRecord& entry, std::uint16_t schema = 0x0100)
{
    // The schema is a parameter so that a test can write an entry which the reader must refuse.
    archive.WriteWord(schema);
    CObjectID::Write(archive, entry.MatchID);
    archive.Write32(entry.ImageNumber);
    // The target has a schema word of its own, written ahead of the kind.
    archive.WriteWord(0x0100);
    archive.Write32(entry.Kind);
    // Kinds 1, 2 and 4 are followed by an object id; for other kinds nothing is written. Reader
    // and writer must agree on this, or the text behind it would be read from the wrong place.
    if (entry.Kind == 1 || entry.Kind == 2 || entry.Kind == 4)
        CObjectID::Write(archive, entry.ObjectID);
    archive.WriteString(entry.Text);
    archive.Write32(entry.Flags);
    archive.WriteString(entry.Poses);
}

TEST(MatchTable, ReadsTheStoredTable)
{
    MatchRecord subject = Entry("m1", 3, 2, "s");
    subject.Text = "note";
    subject.Flags = MatchRecord::IsPrimary | MatchRecord::IsLocked;
    subject.Poses = "front\tside\t";
    ArchiveMemory archive;
    archive.WriteWord(0x0100);
    archive.Write8(std::uint8_t{1});
    archive.Write32(std::uint32_t{2});
    WriteEntry(archive, subject);
    WriteEntry(archive, Entry("m2", 4, 6, "")); // kind 6 carries no object
    // Writing leaves the archive at its end, so it has to be set back before it can be read.
    archive.Seek(0, Archive::Begin);

    CMatchTable table;
    // The entry and the lowered flag show that Read discards the old content and marks the table
    // as modified.
    table.Append(Entry("stale", 1));
    table.SetModified(false);
    table.Read(archive);
    EXPECT_TRUE(table.IsLocked());
    EXPECT_TRUE(table.IsModified());
    EXPECT_FALSE(table.Contains("stale"));
    const MatchRecord& read = table.FindObject(2, "s").GetEntry();
    EXPECT_EQ(read.MatchID, "m1");
    EXPECT_EQ(read.ImageNumber, 3);
    EXPECT_EQ(read.Text, "note");
    // Fixes the bits that the two flag names stand for, since these are the bits found in stored
    // tables.
    EXPECT_EQ(read.Flags, 0x8001u);
    EXPECT_EQ(read.Poses, "front\tside\t");
    EXPECT_EQ(table.GetEntry("m2").Kind, 6);
    EXPECT_TRUE(table.GetEntry("m2").ObjectID.isEmpty());
    EXPECT_EQ(table.FindNumber(4).GetEntry().MatchID, "m2");
}

// The list order is what is stored, not the order of indexing; every kind keeps its fields.
TEST(MatchTable, WritesTheFormItReadsInListOrder)
{
    MatchRecord subject = Entry("m1", 3, 2, "s");
    subject.Text = "note";
    subject.Flags = MatchRecord::IsPrimary | MatchRecord::IsLocked;
    subject.Poses = "front\tside\t";
    MatchRecord text = Entry("m3", 0, 3);
    text.Text = "free";
    const std::vector<MatchRecord> stored{Entry("m2", 1, 1, "f"), subject, text, Entry("m4", 5, 4, "fa"),
                                          Entry("m5", 2)};
    CMatchTable table;
    // Appends and inserts are mixed so that the order of indexing, m1, m4, m2, m3, m5, differs
    // from the list order m2, m1, m3, m4, m5. Writing in index order would therefore be noticed.
    table.Append(stored[1]);
    table.Append(stored[3]);
    table.Insert(table.Begin(), stored[0]);
    table.Insert(table.Find("m4"), stored[2]);
    table.Append(stored[4]);
    table.SetLocked(true);

    ArchiveMemory written;
    table.Write(written);
    ArchiveMemory expected;
    expected.WriteWord(0x0100);
    expected.Write8(std::uint8_t{1});
    expected.Write32(std::uint32_t{5});
    for (const MatchRecord& entry : stored)
        WriteEntry(expected, entry);
    // The lengths must match before the bytes are compared, because std::equal reads as many bytes
    // from the second buffer as the first one holds.
    ASSERT_EQ(written.GetLength(), expected.GetLength());
    EXPECT_TRUE(std::equal(written.GetBuffer(), written.GetBuffer() + written.GetLength(), expected.GetBuffer()));

    written.Seek(0, Archive::Begin);
    CMatchTable read;
    read.Read(written);
    EXPECT_TRUE(read.IsLocked());
    EXPECT_EQ(ListOrder(read), (std::vector<QString>{"m2", "m1", "m3", "m4", "m5"}));
    for (const MatchRecord& entry : stored) {
        const MatchRecord& back = read.GetEntry(entry.MatchID);
        EXPECT_EQ(back.ImageNumber, entry.ImageNumber);
        EXPECT_EQ(back.Kind, entry.Kind);
        EXPECT_EQ(back.ObjectID, entry.ObjectID);
        EXPECT_EQ(back.Text, entry.Text);
        EXPECT_EQ(back.Flags, entry.Flags);
        EXPECT_EQ(back.Poses, entry.Poses);
    }

    // An empty unlocked table: the schema word, the lock and the count alone.
    ArchiveMemory empty;
    CMatchTable().Write(empty);
    // Two bytes for the schema word, one for the lock and four for the count make seven.
    EXPECT_EQ(empty.GetLength(), 7u);
}

// The matches of one target and of one number, in the order the lookups hand them on.
std::vector<QString> TargetRun(CMatchTable& table, std::int32_t kind, const char* object)
{
    std::vector<QString> ids;
    // Next goes on into the targets that follow, so the run ends where the object differs.
    for (auto it = table.FindObject(kind, object); it.IsValid() && it.GetEntry().ObjectID == object; it = table.Next(it))
        ids.push_back(it.GetEntry().MatchID);
    return ids;
}

// A table read from a stream makes its lookups only when first asked: they must then answer
// as those of the same records appended one by one, also when the first thing done after the
// read is a change, a copy or a look-up that should leave the table unchanged.
TEST(MatchTable, LookupsOfAReadTableAnswerAsThoseOfAppendedRecords)
{
    // Contains what the indexes have to cope with: "m1" twice, number 4 twice, target (2, s) on
    // two entries that are not neighbours, and "m4" with neither number nor target.
    const std::vector<MatchRecord> stored{Entry("m1", 4, 2, "s"), Entry("m2", 4, 2, "t"), Entry("m3", 5, 2, "s"),
                                          Entry("m1", 6, 1, "f"), Entry("m4", 0, 0)};
    ArchiveMemory archive;
    archive.WriteWord(0x0100);
    archive.Write8(std::uint8_t{0});
    archive.Write32(static_cast<std::uint32_t>(stored.size()));
    for (const MatchRecord& entry : stored)
        WriteEntry(archive, entry);

    // Each step is the first thing done to a freshly read table. It is applied to the appended
    // table too, so that both should end in the same state.
    const std::vector<std::function<void(CMatchTable&)>> firstSteps{
        [](CMatchTable&) {},
        [](CMatchTable& table) { table.Insert(table.Begin(), Entry("m0", 4, 2, "s")); },
        [](CMatchTable& table) { table.Update(table.Next(table.Begin()), Entry("m2", 5, 2, "s")); },
        [](CMatchTable& table) { table.RemoveEntry(table.Begin()); },
        [](CMatchTable& table) { table.Append(Entry("m5", 4, 2, "s")); },
        [](CMatchTable& table) { table = CMatchTable(table); },
    };
    for (std::size_t step = 0; step < firstSteps.size(); ++step) {
        SCOPED_TRACE(step);
        CMatchTable appended;
        for (const MatchRecord& entry : stored)
            appended.Append(entry);
        CMatchTable read;
        archive.Seek(0, Archive::Begin);
        read.Read(archive);
        // Read raises the flag, so it is lowered here; otherwise the check after Contains could
        // not tell who raised it.
        read.SetModified(false);
        EXPECT_TRUE(read.Contains("m3"));
        EXPECT_FALSE(read.IsModified()) << "a look-up is no change";
        // The look-up above may already have built the indexes. A new table and a second read
        // restore the state in which none has been asked for.
        read = CMatchTable();
        archive.Seek(0, Archive::Begin);
        read.Read(archive);
        firstSteps[step](appended);
        firstSteps[step](read);
        EXPECT_EQ(ListOrder(read), ListOrder(appended));
        // The order inside a target shows when the indexes were built. With "m0" inserted at the
        // front the run must be m1, m3, m0: the records read come first and the new one last.
        // Indexes built from the list after the insertion would put m0 first.
        EXPECT_EQ(TargetRun(read, 2, "s"), TargetRun(appended, 2, "s"));
        for (const std::int32_t number : {4, 5, 6}) {
            // An assertion, because the entries are taken from both iterators next, and one
            // without an entry would throw.
            ASSERT_EQ(read.FindNumber(number).IsValid(), appended.FindNumber(number).IsValid());
            if (read.FindNumber(number).IsValid()) {
                EXPECT_EQ(read.FindNumber(number).GetEntry().MatchID, appended.FindNumber(number).GetEntry().MatchID);
            }
        }
        for (const char* id : {"m0", "m1", "m2", "m3", "m4", "m5"}) {
            ASSERT_EQ(read.Contains(id), appended.Contains(id)) << id;
            if (read.Contains(id)) {
                // Once the first entry is removed, "m1" must lead to the second record of that id,
                // so the number goes from 4 to 6.
                EXPECT_EQ(read.GetEntry(id).ImageNumber, appended.GetEntry(id).ImageNumber) << id;
            }
        }
    }
}

TEST(MatchTable, KeepsWhatWasReadBeforeAFailure)
{
    ArchiveMemory archive;
    archive.WriteWord(0x0100);
    archive.Write8(std::uint8_t{0});
    // Three entries are announced but the second has a foreign schema, so the read ends there with
    // "m1" complete.
    archive.Write32(std::uint32_t{3});
    WriteEntry(archive, Entry("m1", 1));
    WriteEntry(archive, Entry("m2", 2), 0x0200);
    archive.Seek(0, Archive::Begin);
    CMatchTable table;
    EXPECT_THROW(table.Read(archive), Archive::BadSchema);
    EXPECT_EQ(ListOrder(table), std::vector<QString>{"m1"});

    ArchiveMemory shortStream;
    shortStream.WriteWord(0x0100);
    shortStream.Write8(std::uint8_t{0});
    // Two entries are announced and one follows, so the archive ends where the second should
    // begin.
    shortStream.Write32(std::uint32_t{2});
    WriteEntry(shortStream, Entry("m1", 1));
    shortStream.Seek(0, Archive::Begin);
    EXPECT_THROW(table.Read(shortStream), Archive::EndOfFile);
    // "m1" is listed once, not twice: this read dropped what the failed read before it had left.
    EXPECT_EQ(ListOrder(table), std::vector<QString>{"m1"});

    ArchiveMemory foreign;
    foreign.WriteWord(0x0200);
    foreign.Seek(0, Archive::Begin);
    EXPECT_THROW(table.Read(foreign), Archive::BadSchema);
}

// A plain model of the table: the list, and for each index key the time it was entered,
// so that "the first indexed" can be told without the table's own bookkeeping.
struct ModelEntry {
    // One time per index, because an update may move a record in one index and leave its place in
    // the others untouched.
    MatchRecord record;
    std::uint64_t imageTime;
    std::uint64_t targetTime;
    std::uint64_t numberTime;
};

// Keeps records in list order in a vector and answers each look-up by scanning all of them for the
// earliest time. It is slow but has no index that could get out of step, which makes it fit to
// judge the table.
class Model {
public:
    void Insert(std::size_t at, const MatchRecord& record)
    {
        // The clock advances with each insertion or update, so no two entries share a time for the
        // same key.
        const std::uint64_t now = ++m_clock;
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), ModelEntry{record, now, now, now});
    }
    void Update(std::size_t at, const MatchRecord& record)
    {
        ModelEntry& e = m_entries[at];
        const std::uint64_t now = ++m_clock;
        // A changed key counts as entered anew and goes behind the others of its new value; an
        // unchanged one keeps its place. The comparisons need the old record, so it is overwritten
        // last.
        if (e.record.MatchID != record.MatchID)
            e.imageTime = now;
        if (e.record.Kind != record.Kind || e.record.ObjectID != record.ObjectID)
            e.targetTime = now;
        if (e.record.ImageNumber != record.ImageNumber)
            e.numberTime = now;
        e.record = record;
    }
    void Remove(std::size_t at) { m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at)); }

    const std::vector<ModelEntry>& Entries() const { return m_entries; }

    // The position of the entry the table should find for an id, if any.
    std::optional<std::size_t> FindId(const QString& id) const
    {
        return Earliest([&](const ModelEntry& e) { return e.record.MatchID == id; }, &ModelEntry::imageTime);
    }
    std::optional<std::size_t> FindNumber(std::int32_t number) const
    {
        // Number 0 means "no number" and must not be found, even when entries have it.
        return Earliest([&](const ModelEntry& e) { return number != 0 && e.record.ImageNumber == number; },
                        &ModelEntry::numberTime);
    }
    std::optional<std::size_t> FindTarget(std::int32_t kind, const QString& object) const
    {
        // An entry without an object is not found by target, whatever its kind.
        return Earliest(
            [&](const ModelEntry& e) { return !object.isEmpty() && e.record.Kind == kind && e.record.ObjectID == object; },
            &ModelEntry::targetTime);
    }

private:
    // The member pointer selects which of the three times decides. Of the matching entries, the
    // position of the one with the smallest time is returned.
    template <typename Match>
    std::optional<std::size_t> Earliest(Match match, std::uint64_t ModelEntry::*time) const
    {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (match(m_entries[i]) && (!found || m_entries[i].*time < m_entries[*found].*time))
                found = i;
        }
        return found;
    }

    std::vector<ModelEntry> m_entries;
    std::uint64_t m_clock = 0;
};

// Records are told apart by their poses text, which the test makes unique.
QString Tag(const CMatchTable::Iterator& it)
{
    // Poses are decimal numbers in the random test, so this text cannot be mistaken for a record.
    return it.IsValid() ? it.GetEntry().Poses : QStringLiteral("<none>");
}

QString Tag(const Model& model, std::optional<std::size_t> at)
{
    return at ? model.Entries()[*at].record.Poses : QStringLiteral("<none>");
}

// In contrast to the overload for a plain character string, this one returns the poses and also
// stops when the kind changes, since here one object occurs under several kinds.
std::vector<QString> TargetRun(CMatchTable& table, std::int32_t kind, const QString& object)
{
    std::vector<QString> run;
    for (auto it = table.FindObject(kind, object);
         it.IsValid() && it.GetEntry().Kind == kind && it.GetEntry().ObjectID == object; it = table.Next(it))
        run.push_back(it.GetEntry().Poses);
    return run;
}

std::vector<QString> TargetRun(const Model& model, std::int32_t kind, const QString& object)
{
    std::vector<const ModelEntry*> entries;
    for (const ModelEntry& e : model.Entries()) {
        if (!object.isEmpty() && e.record.Kind == kind && e.record.ObjectID == object)
            entries.push_back(&e);
    }
    // The entries were gathered in list order; sorting by target time gives the order in which the
    // index should hand them out.
    std::sort(entries.begin(), entries.end(),
              [](const ModelEntry* left, const ModelEntry* right) { return left->targetTime < right->targetTime; });
    std::vector<QString> run;
    for (const ModelEntry* e : entries)
        run.push_back(e->record.Poses);
    return run;
}

// The parameter is the seed of the random sequence, so a failing run can be repeated exactly.
class MatchTableModelTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(MatchTableModelTest, LookupsAgreeWithAPlainModelAfterEveryChange)
{
    // The choices are few on purpose of collisions: with five ids and five numbers, 400 steps
    // produce many duplicates, which is where the order within an index matters.
    const std::vector<QString> ids{"i0", "i1", "i2", "7", "12"};
    const std::vector<QString> objects{"", "s1", "s2", "3", "AAAAAAAAAAAAAAAAAAAAAA"};
    const std::vector<std::int32_t> kinds{0, 1, 2, 3, 4};
    std::mt19937 random(GetParam());
    // Taking the remainder of the generator's output, whose sequence the C++ standard fixes, gives
    // the same choices on each platform; the standard distributions do not promise that.
    auto pick = [&random](const auto& values) { return values[random() % values.size()]; };
    int made = 0;
    auto makeRecord = [&] {
        MatchRecord record;
        record.MatchID = pick(ids);
        record.ImageNumber = static_cast<std::int32_t>(random() % 5);
        record.Kind = pick(kinds);
        record.ObjectID = pick(objects);
        // The running number identifies a record even when all its other fields equal those of
        // another one.
        record.Poses = QString::number(++made);
        return record;
    };

    CMatchTable table;
    Model model;
    for (int step = 0; step < 400; ++step) {
        const std::size_t size = model.Entries().size();
        // An empty table has nothing to change or remove, so the step is then an append. This also
        // avoids a remainder by zero for the position.
        const unsigned action = size == 0 ? 0 : random() % 5;
        const std::size_t at = size == 0 ? 0 : random() % size;
        // Steps from Begin() to the given position, so Insert, Update and RemoveEntry receive list
        // iterators and the position means the same in table and model.
        auto listIterator = [&](std::size_t index) {
            auto it = table.Begin();
            for (std::size_t i = 0; i < index; ++i)
                it = table.Next(it);
            return it;
        };
        if (action == 0) {
            const MatchRecord record = makeRecord();
            table.Append(record);
            model.Insert(size, record);
        } else if (action == 1) {
            const MatchRecord record = makeRecord();
            table.Insert(listIterator(at), record);
            model.Insert(at, record);
        } else if (action == 2) {
            // A change of one field at a time, so that kinds alone, numbers alone and ids
            // alone all change.
            MatchRecord record = model.Entries()[at].record;
            // The value drawn may equal the old one. The update then changes no key, and the
            // record must keep its place in each index.
            switch (random() % 4) {
            case 0: record.MatchID = pick(ids); break;
            case 1: record.ImageNumber = static_cast<std::int32_t>(random() % 5); break;
            case 2: record.Kind = pick(kinds); break;
            default: record.ObjectID = pick(objects); break;
            }
            table.Update(listIterator(at), record);
            model.Update(at, record);
        } else if (action == 3) {
            const QString id = model.Entries()[at].record.MatchID;
            // With duplicate ids, Remove takes the entry that a look-up finds, not the one picked
            // at random. The model is asked before anything is removed; the id comes from one of
            // its entries, so a result exists.
            const std::size_t found = *model.FindId(id);
            table.Remove(id);
            model.Remove(found);
        } else {
            // Removes exactly the entry at the position, even if another entry of the same id is
            // the one a look-up would find.
            table.RemoveEntry(listIterator(at));
            model.Remove(at);
        }

        std::vector<QString> listed;
        for (const ModelEntry& e : model.Entries())
            listed.push_back(e.record.Poses);
        std::vector<QString> walked;
        for (auto it = table.Begin(); it.IsValid(); it = table.Next(it))
            walked.push_back(it.GetEntry().Poses);
        // Assertions end the test at the first difference, since table and model would no longer
        // match in the later steps and the reported step would mislead.
        ASSERT_EQ(walked, listed) << "step " << step;
        for (const QString& id : ids) {
            ASSERT_EQ(table.Contains(id), model.FindId(id).has_value()) << "step " << step;
            ASSERT_EQ(Tag(table.Find(id)), Tag(model, model.FindId(id))) << "step " << step << " id " << id.toStdString();
        }
        // Number 0 is included, to confirm after each step that unnumbered entries stay out of the
        // index.
        for (std::int32_t number = 0; number < 5; ++number)
            ASSERT_EQ(Tag(table.FindNumber(number)), Tag(model, model.FindNumber(number))) << "step " << step;
        for (const std::int32_t kind : kinds) {
            for (const QString& object : objects) {
                // Compares the first hit alone. The run below also covers the entries behind it,
                // whose order would otherwise show only after the first one was removed.
                ASSERT_EQ(Tag(table.FindObject(kind, object)), Tag(model, model.FindTarget(kind, object)))
                    << "step " << step << " kind " << kind << " object " << object.toStdString();
                // The whole run of the target, in the order its records were indexed.
                ASSERT_EQ(TargetRun(table, kind, object), TargetRun(model, kind, object))
                    << "step " << step << " kind " << kind << " object " << object.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MatchTableModelTest, ::testing::Values(1u, 2u, 3u, 42u));

} // namespace
