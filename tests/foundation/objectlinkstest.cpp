#include "foundation/records/objectlinks.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"

#include <cstring>
#include <utility>

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<CObjectID>;
using testbytes::Bytes;

// The stored form of an id as it goes into a stream: schema word, 8-bit count, the text.
Bytes IdBytes(const char* id)
{
    Bytes bytes{0x00, 0x01, static_cast<std::uint8_t>(std::strlen(id))};
    bytes.insert(bytes.end(), id, id + std::strlen(id));
    return bytes;
}

Bytes Stream(std::uint16_t schema, std::uint32_t count, std::initializer_list<const char*> ids)
{
    Bytes bytes{static_cast<std::uint8_t>(schema), static_cast<std::uint8_t>(schema >> 8)};
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    for (const char* id : ids) {
        const Bytes stored = IdBytes(id);
        bytes.insert(bytes.end(), stored.begin(), stored.end());
    }
    return bytes;
}

TEST(ObjectLinksOneMany, MovesAMemberBetweenOwners)
{
    CObjectLinksOneMany links;
    links.SetOwner("m", "o");
    links.SetOwner("m", "o");
    EXPECT_EQ(links.GetMembers("o"), Ids{"m"});
    links.SetOwner("m", "o2");
    EXPECT_TRUE(links.GetMembers("o").empty());
    EXPECT_EQ(links.GetMembers("o2"), Ids{"m"});
    EXPECT_EQ(links.GetOwner("m"), "o2");
    EXPECT_EQ(links.Owners(), Ids{"o2"});

    // An empty owner is an owner like any other.
    links.SetOwner("m", "");
    EXPECT_TRUE(links.HasOwner("m"));
    EXPECT_TRUE(links.GetOwner("m").isEmpty());
    EXPECT_EQ(links.GetMembers(""), Ids{"m"});

    links.RemoveMember("m");
    EXPECT_FALSE(links.HasOwner("m"));
    EXPECT_TRUE(links.GetMembers("").empty());
    links.RemoveMember("absent");
}

TEST(ObjectLinksOneMany, RemovesAnOwnerWithAllItsMembers)
{
    CObjectLinksOneMany links;
    for (const char* member : {"c", "a", "b"})
        links.SetOwner(member, "o");
    links.SetOwner("d", "other");
    EXPECT_EQ(links.GetMembers("o"), (Ids{"c", "a", "b"}));
    EXPECT_EQ(links.Owners(), (Ids{"o", "other"}));

    links.RemoveOwner("o");
    for (const char* member : {"a", "b", "c"})
        EXPECT_FALSE(links.HasOwner(member)) << member;
    EXPECT_EQ(links.GetOwner("d"), "other");
    EXPECT_EQ(links.Owners(), Ids{"other"});
}

TEST(ObjectLinksOneMany, WritesMemberOwnerPairsInIdOrderAndReadsThemBack)
{
    CObjectLinksOneMany links;
    links.SetOwner("m2", "o");
    links.SetOwner("m1", "o");
    ArchiveMemory archive;
    CObjectLinksOneMany::Write(archive, links);
    EXPECT_EQ(testbytes::Contents(archive), Stream(0x0100, 2, {"m1", "o", "m2", "o"}));

    archive.Seek(0, Archive::Begin);
    CObjectLinksOneMany read;
    read.SetOwner("stale", "x");
    CObjectLinksOneMany::Read(archive, read);
    EXPECT_FALSE(read.HasOwner("stale"));
    EXPECT_EQ(read.GetMembers("o"), (Ids{"m1", "m2"}));
    EXPECT_EQ(read.GetOwner("m2"), "o");
}

TEST(ObjectLinksOneMany, ReadsAMemberNamedTwiceAsTheStreamHasIt)
{
    testbytes::Blob blob(Stream(0x0100, 2, {"m", "o1", "m", "o2"}));
    CObjectLinksOneMany links;
    CObjectLinksOneMany::Read(blob.archive, links);
    EXPECT_EQ(links.GetOwner("m"), "o2");
    EXPECT_EQ(links.GetMembers("o1"), Ids{"m"});
    EXPECT_EQ(links.GetMembers("o2"), Ids{"m"});

    // The stale pair goes with its owner; the member keeps the owner its entry names.
    links.RemoveOwner("o1");
    EXPECT_TRUE(links.GetMembers("o1").empty());
    EXPECT_EQ(links.GetOwner("m"), "o2");
}

// Owners in any order, members of one owner in stream order; a stream cut short keeps the
// pairs before the cut in both directions.
TEST(ObjectLinksOneMany, ReadsOwnersInAnyOrderAndKeepsThePairsBeforeACut)
{
    const Bytes whole = Stream(0x0100, 4, {"m1", "o2", "m2", "o1", "m3", "o2", "m4", "o1"});
    testbytes::Blob blob(whole);
    CObjectLinksOneMany links;
    CObjectLinksOneMany::Read(blob.archive, links);
    EXPECT_EQ(links.GetMembers("o1"), (Ids{"m2", "m4"}));
    EXPECT_EQ(links.GetMembers("o2"), (Ids{"m1", "m3"}));
    EXPECT_EQ(links.Owners(), (Ids{"o1", "o2"}));

    testbytes::Blob cut(Bytes(whole.begin(), whole.end() - 1));
    CObjectLinksOneMany partial;
    EXPECT_THROW(CObjectLinksOneMany::Read(cut.archive, partial), Archive::EndOfFile);
    EXPECT_EQ(partial.GetMembers("o2"), (Ids{"m1", "m3"}));
    EXPECT_EQ(partial.GetMembers("o1"), Ids{"m2"});
    EXPECT_FALSE(partial.HasOwner("m4"));
}

TEST(ObjectLinksManyMany, LinksEachPairOnce)
{
    CObjectLinksManyMany links;
    links.Link("a", "x");
    links.Link("a", "x");
    links.Link("a", "y");
    links.Link("b", "x");
    EXPECT_EQ(links.GetSeconds("a"), (Ids{"x", "y"}));
    EXPECT_EQ(links.GetFirsts("x"), (Ids{"a", "b"}));
    EXPECT_TRUE(links.IsLinked("b", "x"));
    EXPECT_FALSE(links.IsLinked("x", "b"));
    EXPECT_EQ(links.Owners(), (Ids{"a", "b"}));

    links.UnlinkAll("a");
    EXPECT_TRUE(links.GetSeconds("a").empty());
    EXPECT_EQ(links.GetFirsts("x"), Ids{"b"});
    EXPECT_TRUE(links.GetFirsts("y").empty());

    links.Link("c", "x");
    links.UnlinkAllSecond("x");
    EXPECT_TRUE(links.GetSeconds("b").empty());
    EXPECT_TRUE(links.GetSeconds("c").empty());
    EXPECT_TRUE(links.Owners().empty());
}

TEST(ObjectLinksManyMany, KeepsARepeatedPairOfAStream)
{
    testbytes::Blob blob(Stream(0x01FF, 3, {"a", "x", "a", "x", "b", "y"}));
    CObjectLinksManyMany links;
    CObjectLinksManyMany::Read(blob.archive, links);
    EXPECT_EQ(links.GetSeconds("a"), (Ids{"x", "x"}));
    links.Unlink("a", "x");
    EXPECT_EQ(links.GetSeconds("a"), Ids{"x"});
    EXPECT_EQ(links.GetFirsts("x"), Ids{"a"});

    ArchiveMemory archive;
    CObjectLinksManyMany::Write(archive, links);
    EXPECT_EQ(testbytes::Contents(archive), Stream(0x0100, 2, {"a", "x", "b", "y"}));
}

// The partners of a second come in the order they were linked, whether read from a stream
// (in any order), linked later or both, and whatever was unlinked in between.
TEST(ObjectLinksManyMany, GivesTheFirstsOfASecondInLinkOrder)
{
    testbytes::Blob blob(Stream(0x0100, 3, {"c", "x", "a", "x", "b", "y"}));
    CObjectLinksManyMany links;
    CObjectLinksManyMany::Read(blob.archive, links);
    links.LinkAlways("b", "x");
    EXPECT_EQ(links.GetFirsts("x"), (Ids{"c", "a", "b"}));
    links.Link("d", "x");
    links.Unlink("a", "x");
    links.Link("a", "x");
    EXPECT_EQ(links.GetFirsts("x"), (Ids{"c", "b", "d", "a"}));
    EXPECT_EQ(links.GetFirsts("y"), Ids{"b"});

    CObjectLinksManyMany copy = links;
    copy.Link("e", "y");
    links.Clear();
    EXPECT_TRUE(links.GetFirsts("x").empty());
    EXPECT_EQ(copy.GetFirsts("y"), (Ids{"b", "e"}));
}

TEST(ObjectLinksManyMany, NamesEachOwnerOnceInTheSpellingLinkedFirst)
{
    CObjectLinksManyMany links;
    for (const auto& [first, second] : {std::pair{"007", "x"}, {"a", "x"}, {"7", "y"}, {"8", "z"}, {"a", "y"}})
        links.Link(first, second);
    EXPECT_EQ(links.Owners(), (Ids{"007", "8", "a"}));
}

TEST(ObjectLinksOneOne, PairsEachIdWithOnePartner)
{
    CObjectLinksOneOne links;
    links.Link("folder", "image");
    EXPECT_EQ(links.GetFirst("image"), "folder");
    links.RemoveFirst("folder");
    EXPECT_TRUE(links.GetFirst("image").isEmpty());

    // A link that leaves an earlier partner behind: removing that partner's stale side
    // leaves the newer pair whole.
    links.Link("a", "image");
    links.Link("b", "image");
    links.RemoveFirst("a");
    EXPECT_EQ(links.GetFirst("image"), "b");
    links.RemoveSecond("image");
    EXPECT_TRUE(links.GetFirst("image").isEmpty());

    links.Link("f2", "i2");
    links.Link("f1", "i1");
    ArchiveMemory archive;
    CObjectLinksOneOne::Write(archive, links);
    EXPECT_EQ(testbytes::Contents(archive), Stream(0x0100, 2, {"f1", "i1", "f2", "i2"}));
    archive.Seek(0, Archive::Begin);
    CObjectLinksOneOne read;
    CObjectLinksOneOne::Read(archive, read);
    EXPECT_EQ(read.GetFirst("i1"), "f1");
    EXPECT_EQ(read.GetFirst("i2"), "f2");
}

// What every reader does with an empty, a foreign and a short stream.
template <class Table>
class ObjectLinksReadTest : public ::testing::Test {};

using Tables = ::testing::Types<CObjectLinksOneMany, CObjectLinksManyMany, CObjectLinksOneOne>;
TYPED_TEST_SUITE(ObjectLinksReadTest, Tables);

TYPED_TEST(ObjectLinksReadTest, EmptiesOnCountZeroKeepsWhatWasReadOfAShortStream)
{
    TypeParam table;
    testbytes::Blob pair(Stream(0x0100, 1, {"a", "b"}));
    TypeParam::Read(pair.archive, table);

    testbytes::Blob empty(Stream(0x0100, 0, {}));
    TypeParam::Read(empty.archive, table);
    ArchiveMemory written;
    TypeParam::Write(written, table);
    EXPECT_EQ(testbytes::Contents(written), Stream(0x0100, 0, {}));

    testbytes::Blob negative(Stream(0x0100, 0xFFFFFFFF, {}));
    EXPECT_NO_THROW(TypeParam::Read(negative.archive, table));

    testbytes::Blob foreign(Stream(0x0200, 0, {}));
    EXPECT_THROW(TypeParam::Read(foreign.archive, table), Archive::BadSchema);

    testbytes::Blob shortStream(Stream(0x0100, 3, {"a", "b"}));
    EXPECT_THROW(TypeParam::Read(shortStream.archive, table), Archive::EndOfFile);
    written.Clear();
    TypeParam::Write(written, table);
    EXPECT_EQ(testbytes::Contents(written), Stream(0x0100, 1, {"a", "b"}));
}

} // namespace
