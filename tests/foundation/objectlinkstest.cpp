#include "foundation/records/objectlinks.h"

#include "foundation/archive/archive.h"
#include "foundation/archivebytes.h"
#include "foundation/archive/archivememory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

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

// Looked up without a key made for it, a member is still found in any spelling the id
// ordering takes as one, through the index's growth; a text id only as the very same text.
TEST(ObjectLinksOneMany, FindsAMemberInEverySpellingOfItsId)
{
    CObjectLinksOneMany links;
    constexpr int kCount = 300;
    for (int n = 1; n <= kCount; ++n)
        links.SetOwner(QString::number(n), QStringLiteral("o%1").arg(n % 7));
    links.SetOwner("wgrU12_pd1mqJ6DJm_9nEA", "text");

    EXPECT_EQ(links.GetOwner("007"), "o0");
    EXPECT_EQ(links.GetOwner("+8"), "o1");
    EXPECT_TRUE(links.HasOwner("0300"));
    EXPECT_EQ(links.GetOwner("wgrU12_pd1mqJ6DJm_9nEA"), "text");
    EXPECT_FALSE(links.HasOwner("WGRU12_pd1mqJ6DJm_9nEA"));

    links.RemoveMember("0014");
    EXPECT_FALSE(links.HasOwner("14"));
    EXPECT_EQ(links.GetMembers("o0").size(), static_cast<std::size_t>(kCount / 7 - 1));
    for (int n = 1; n <= kCount; ++n)
        EXPECT_EQ(links.HasOwner(QStringLiteral("00") + QString::number(n)), n != 14) << n;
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

// One step of a script run on a table and on a plain model of it.
struct LinkStep {
    enum Kind { Set, Remove, RemoveOwner, Copy, Reread } kind;
    const char* member = "";
    const char* owner = "";
};

// The pairs in the order they were made; a member's owner is its pair's, an owner's members
// are its pairs' in that order.
class LinksModel {
public:
    void Set(const QString& member, const QString& owner)
    {
        const auto at = Find(member);
        if (at != m_pairs.end() && at->second == owner)
            return;
        if (at != m_pairs.end())
            m_pairs.erase(at);
        m_pairs.emplace_back(member, owner);
    }
    void Remove(const QString& member)
    {
        if (const auto at = Find(member); at != m_pairs.end())
            m_pairs.erase(at);
    }
    void RemoveOwner(const QString& owner)
    {
        std::erase_if(m_pairs, [&](const auto& pair) { return pair.second == owner; });
    }
    // What writing and reading back makes of the order: the stream lists the pairs in member
    // order, and reading keeps that order within each owner.
    void Reread()
    {
        std::sort(m_pairs.begin(), m_pairs.end(),
                  [](const auto& left, const auto& right) { return CObjectID(left.first) < CObjectID(right.first); });
    }

    // Checks every member and owner of the script against the table.
    void Expect(const CObjectLinksOneMany& links, const std::vector<QString>& members,
                const std::vector<QString>& owners) const
    {
        for (const QString& member : members) {
            const auto at = Find(member);
            EXPECT_EQ(links.HasOwner(member), at != m_pairs.end()) << qPrintable(member);
            EXPECT_EQ(links.GetOwner(member), at != m_pairs.end() ? at->second : QString()) << qPrintable(member);
        }
        Ids used;
        for (const QString& owner : owners) {
            Ids expected;
            for (const auto& [member, its] : m_pairs) {
                if (its == owner)
                    expected.push_back(member);
            }
            EXPECT_EQ(links.GetMembers(owner), expected) << qPrintable(owner);
            if (!expected.empty())
                used.push_back(owner);
        }
        std::sort(used.begin(), used.end());
        EXPECT_EQ(links.Owners(), used);
    }

private:
    std::vector<std::pair<QString, QString>>::const_iterator Find(const QString& member) const
    {
        return std::find_if(m_pairs.begin(), m_pairs.end(), [&](const auto& pair) { return pair.first == member; });
    }

    std::vector<std::pair<QString, QString>> m_pairs;
};

struct LinkScript {
    const char* name;
    std::vector<LinkStep> steps;
};

void PrintTo(const LinkScript& script, std::ostream* os) { *os << script.name; }

// Members leave an owner one at a time (an image its background); what must hold after each
// step is that the owner's other members stay in the order they came, and that every member
// names the owner it has, also in a copy or a table read back, each changed on its own.
class ObjectLinksOneManyScript : public ::testing::TestWithParam<LinkScript> {};

TEST_P(ObjectLinksOneManyScript, KeepsOwnersAndTheOrderOfMembersAfterEveryStep)
{
    std::vector<QString> members;
    std::vector<QString> owners;
    for (const LinkStep& step : GetParam().steps) {
        if (*step.member && std::find(members.begin(), members.end(), step.member) == members.end())
            members.emplace_back(step.member);
        if (step.kind != LinkStep::Remove && std::find(owners.begin(), owners.end(), step.owner) == owners.end())
            owners.emplace_back(step.owner);
    }
    auto links = std::make_unique<CObjectLinksOneMany>();
    LinksModel model;
    // Copies made along the way and what they held then: changing the table must leave them be.
    std::vector<std::pair<std::unique_ptr<CObjectLinksOneMany>, LinksModel>> copies;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const LinkStep& step = GetParam().steps[i];
        switch (step.kind) {
        case LinkStep::Set:
            links->SetOwner(step.member, step.owner);
            model.Set(step.member, step.owner);
            break;
        case LinkStep::Remove:
            links->RemoveMember(step.member);
            model.Remove(step.member);
            break;
        case LinkStep::RemoveOwner:
            links->RemoveOwner(step.owner);
            model.RemoveOwner(step.owner);
            break;
        case LinkStep::Copy: {
            // Goes on with a copy made by construction, then assigned over a table with
            // content of its own; the original is kept aside.
            auto copied = std::make_unique<CObjectLinksOneMany>(*links);
            auto assigned = std::make_unique<CObjectLinksOneMany>();
            assigned->SetOwner("someone", "else");
            *assigned = *copied;
            copies.emplace_back(std::move(copied), model);
            copies.emplace_back(std::move(links), model);
            links = std::move(assigned);
            break;
        }
        case LinkStep::Reread: {
            ArchiveMemory archive;
            CObjectLinksOneMany::Write(archive, *links);
            archive.Seek(0, Archive::Begin);
            links = std::make_unique<CObjectLinksOneMany>();
            CObjectLinksOneMany::Read(archive, *links);
            model.Reread();
            break;
        }
        }
        SCOPED_TRACE(testing::Message() << "after step " << i);
        model.Expect(*links, members, owners);
    }
    for (const auto& [copy, held] : copies)
        held.Expect(*copy, members, owners);
}

using S = LinkStep;
INSTANTIATE_TEST_SUITE_P(
    Scripts, ObjectLinksOneManyScript,
    ::testing::Values(
        LinkScript{"RemovingFirstMiddleAndLast",
                   {{S::Set, "m1", "bg"}, {S::Set, "m2", "bg"}, {S::Set, "m3", "bg"}, {S::Set, "m4", "bg"},
                    {S::Set, "m5", "bg"}, {S::Remove, "m3"}, {S::Remove, "m1"}, {S::Remove, "m5"},
                    {S::Set, "m6", "bg"}, {S::Remove, "m4"}, {S::Remove, "m6"}, {S::Remove, "m2"}}},
        LinkScript{"MovingAwayAndBackGoesToTheEnd",
                   {{S::Set, "c", "o"}, {S::Set, "a", "o"}, {S::Set, "b", "o"}, {S::Set, "c", "p"},
                    {S::Set, "a", "o"}, {S::Set, "c", "o"}, {S::Remove, "a"}, {S::Set, "b", ""},
                    {S::Remove, "b"}, {S::Set, "a", "p"}}},
        LinkScript{"OwnersInterleaved",
                   {{S::Set, "a", "o2"}, {S::Set, "b", "o1"}, {S::Set, "c", "o2"}, {S::Set, "d", "o1"},
                    {S::Set, "e", "o2"}, {S::Remove, "c"}, {S::RemoveOwner, "", "o1"}, {S::Set, "b", "o2"},
                    {S::Remove, "a"}, {S::Set, "d", "o1"}}},
        LinkScript{"CopiesChangeOnTheirOwn",
                   {{S::Set, "a", "o"}, {S::Set, "b", "o"}, {S::Set, "c", "o"}, {S::Set, "d", "p"},
                    {S::Copy}, {S::Remove, "b"}, {S::Set, "c", "p"}, {S::Remove, "d"}, {S::Copy},
                    {S::RemoveOwner, "", "o"}, {S::Set, "a", "o"}}},
        LinkScript{"ReadBackThenRemoved",
                   {{S::Set, "m3", "o"}, {S::Set, "m1", "o"}, {S::Set, "m2", "p"}, {S::Set, "m4", "o"},
                    {S::Reread}, {S::Remove, "m3"}, {S::Set, "m1", "p"}, {S::Remove, "m2"},
                    {S::Set, "m3", "o"}, {S::Reread}, {S::Remove, "m4"}, {S::Remove, "m1"}}}),
    [](const ::testing::TestParamInfo<LinkScript>& info) { return std::string(info.param.name); });

// A stream that names a member twice leaves a pair of its first owner behind: removing the
// member takes only the pair of the owner it has, and the one left goes with its owner.
TEST(ObjectLinksOneMany, RemovesAMemberNamedTwiceFromTheOwnerItHas)
{
    testbytes::Blob blob(Stream(0x0100, 3, {"m", "o1", "x", "o1", "m", "o2"}));
    CObjectLinksOneMany links;
    CObjectLinksOneMany::Read(blob.archive, links);
    CObjectLinksOneMany copy = links;
    for (CObjectLinksOneMany* table : {&links, &copy}) {
        table->RemoveMember("m");
        EXPECT_FALSE(table->HasOwner("m"));
        EXPECT_TRUE(table->GetMembers("o2").empty());
        EXPECT_EQ(table->GetMembers("o1"), (Ids{"m", "x"}));
        table->RemoveOwner("o1");
        EXPECT_TRUE(table->GetMembers("o1").empty());
        EXPECT_FALSE(table->HasOwner("x"));
    }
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
