/*
 * Exercises the table that relates subjects to folders, each pair with a text, first in memory and
 * then through its stored form. Stored() turns a table into bytes, and the byte lists written out
 * here fix the layout in both directions. Changes, removals and look-ups go through one table per
 * test, so later checks in a test rest on the steps before them.
 */
#include "foundation/records/itemrelationships.h"

#include "archivebytes.h"
#include "failureof.h"
#include "foundation/archive/archive.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

namespace {

using testbytes::Bytes;

// Writes into a fresh memory archive, so that two tables can be compared by their bytes alone.
Bytes Stored(const CItemRelationships& table)
{
    ArchiveMemory archive;
    CItemRelationships::Write(archive, table);
    return testbytes::Contents(archive);
}

TEST(ItemRelationships, KeepsTheOldTextWhenNoneIsGiven)
{
    CItemRelationships table;
    table.SetRelationship("s", "f");
    EXPECT_TRUE(table.IsRelated("s", "f"));
    // A new pair given no text holds the empty text; asking for it is no error, unlike asking for
    // a pair that is absent.
    EXPECT_EQ(table.GetRelationship("s", "f"), "");
    table.SetRelationship("s", "f", QStringLiteral("brother"));
    table.SetRelationship("s", "f");
    EXPECT_EQ(table.GetRelationship("s", "f"), "brother");
    // A null QString counts as a text that was given: it replaces "brother", whereas leaving the
    // argument out keeps it.
    table.SetRelationship("s", "f", QString());
    EXPECT_EQ(table.GetRelationship("s", "f"), "");
    // Four calls on the same pair leave one subject, not four.
    EXPECT_EQ(table.Subjects(), std::vector<CObjectID>{"s"});
}

TEST(ItemRelationships, RefusesTheTextOfAPairItDoesNotHold)
{
    CItemRelationships table;
    table.SetRelationship("s", "f");
    EXPECT_EQ(testfailure::FailureOf([&] { table.GetRelationship("s", "unknown"); }), E_INVALIDARG);
    // Both halves of the pair must match: here the folder exists but the subject does not.
    // IsRelated answers the same question with false instead of failing.
    EXPECT_EQ(testfailure::FailureOf([&] { table.GetRelationship("other", "f"); }), E_INVALIDARG);
    EXPECT_FALSE(table.IsRelated("other", "f"));
}

TEST(ItemRelationships, ListsSubjectsInIdOrderAndFoldersInTheOrderRelated)
{
    CItemRelationships table;
    table.SetRelationship("10", "f2");
    table.SetRelationship("9", "f2");
    table.SetRelationship("10", "f1");
    // "10" was related first and would also sort first as plain text; the id order puts "9" before
    // it.
    EXPECT_EQ(table.GetRelated("f2"), (std::vector<CObjectID>{"9", "10"}));
    // Folders follow the order in which they were related, so "f2" precedes "f1" and is not
    // sorted.
    EXPECT_EQ(table.GetRelatedTo("10"), (std::vector<CObjectID>{"f2", "f1"}));
    EXPECT_TRUE(table.GetRelated("none").empty());

    table.RemoveSubject("10");
    EXPECT_EQ(table.GetRelated("f2"), std::vector<CObjectID>{"9"});
    EXPECT_TRUE(table.GetRelatedTo("10").empty());
    // Subject "9" was related to "f2" alone, so removing the folder leaves the table without
    // subjects.
    table.RemoveAll("f2");
    EXPECT_TRUE(table.GetRelatedTo("9").empty());
    EXPECT_TRUE(table.Subjects().empty());
}

TEST(ItemRelationships, WritesAFolderWhoseLastSubjectWasUnrelated)
{
    CItemRelationships table;
    table.SetRelationship("s", "f", QStringLiteral("x"));
    table.Unrelate("s", "f");
    // Unrelating a pair that is already gone is accepted and changes nothing.
    table.Unrelate("s", "f");
    EXPECT_TRUE(table.GetRelatedTo("s").empty());
    // schema, one folder "f" with no relationships.
    EXPECT_EQ(Stored(table), (Bytes{0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 1, 'f', 0, 0, 0, 0}));
    // A deleted folder is not written at all.
    table.RemoveAll("f");
    EXPECT_EQ(Stored(table), (Bytes{0x00, 0x01, 0, 0, 0, 0}));
}

TEST(ItemRelationships, RoundTripsByteForByte)
{
    CItemRelationships table;
    table.SetRelationship("b", "f", QStringLiteral("sister"));
    table.SetRelationship("a", "f", QStringLiteral("self"));
    table.SetRelationship("a", "g");
    const Bytes stored = Stored(table);
    // Folders come in the order they were first used, subjects within a folder in id order: "b"
    // was set first but "a" is written first. Each text is preceded by its length, so the missing
    // text of "a" in "g" is a single 0.
    EXPECT_EQ(stored, (Bytes{0x00, 0x01, 2, 0, 0, 0,
                             0x00, 0x01, 1, 'f', 2, 0, 0, 0,
                             0x00, 0x01, 1, 'a', 4, 's', 'e', 'l', 'f',
                             0x00, 0x01, 1, 'b', 6, 's', 'i', 's', 't', 'e', 'r',
                             0x00, 0x01, 1, 'g', 1, 0, 0, 0,
                             0x00, 0x01, 1, 'a', 0}));

    testbytes::Blob blob(stored);
    CItemRelationships read;
    // An entry from before the read, to show that Read replaces the content and does not add to
    // it.
    read.SetRelationship("old", "old");
    CItemRelationships::Read(blob.archive, read);
    EXPECT_FALSE(read.IsRelated("old", "old"));
    EXPECT_EQ(read.GetRelatedTo("a"), (std::vector<CObjectID>{"f", "g"}));
    // Writing the table again proves that reading lost neither the folder order nor a text.
    EXPECT_EQ(Stored(read), stored);
}

TEST(ItemRelationships, ReadsARepeatedPairAsOneWithTheLastText)
{
    // The folder announces two relationships, both for subject "s", with the texts "1" and "2".
    testbytes::Blob blob(Bytes{0x00, 0x01, 1, 0, 0, 0, 0x00, 0x01, 1, 'f', 2, 0, 0, 0,
                               0x00, 0x01, 1, 's', 1, '1',
                               0x00, 0x01, 1, 's', 1, '2'});
    CItemRelationships table;
    CItemRelationships::Read(blob.archive, table);
    EXPECT_EQ(table.GetRelationship("s", "f"), "2");
    EXPECT_EQ(table.Subjects().size(), 1u);
}

TEST(ItemRelationships, StopsReadingAtTheFirstFailure)
{
    testbytes::Blob badSchema(Bytes{0x00, 0x02, 0, 0, 0, 0});
    CItemRelationships table;
    EXPECT_THROW(CItemRelationships::Read(badSchema.archive, table), Archive::BadSchema);

    // The second folder's count is cut short: the first folder stays.
    testbytes::Blob cut(Bytes{0x00, 0x01, 2, 0, 0, 0, 0x00, 0x01, 1, 'f', 1, 0, 0, 0,
                              0x00, 0x01, 1, 's', 0, 0x00, 0x01, 1, 'g', 1, 0});
    // A failed read is not rolled back: whatever was complete before the failure remains in the
    // table.
    EXPECT_THROW(CItemRelationships::Read(cut.archive, table), Archive::EndOfFile);
    EXPECT_TRUE(table.IsRelated("s", "f"));
}

} // namespace
