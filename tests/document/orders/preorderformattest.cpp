// The stored blocks of pre-orders, order sets and identified look-ups: each writer is the
// exact inverse of its reader, and the readers take the versions the files hold.
#include "document/orders/identifiedlookupsformat.h"
#include "document/orders/preorderformat.h"

#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

// The writer's type is deduced from the function name passed, so that name must not be overloaded.
template <class Value, class Writer> Bytes Written(const Value& value, Writer write)
{
    ArchiveMemory archive;
    write(archive, value);
    return Contents(archive);
}

// Value appears in no deducible parameter, so callers name it. An exception from the reader passes
// through to the test.
template <class Value, class Reader> Value Read(const Bytes& bytes, Reader read)
{
    Blob blob(bytes);
    Value value;
    read(blob.archive, value);
    // A seek by 0 from the current place returns the position. Bytes left over would be taken for
    // the start of whatever follows the block in a file, so a correct value alone is not enough.
    EXPECT_EQ(blob.archive.Seek(0, Archive::Current), bytes.size()) << "every byte is read";
    return value;
}

// Seed 1 gives "key 1", "P€1" and 3 copies; other seeds give unequal lists, which lets a test see
// which list was kept.
PreOrderItemList Items(int seed)
{
    PreOrderItem portrait(QStringLiteral("key ") + QString::number(seed), QStringLiteral("P€") + QString::number(seed),
                          QString(), seed + 2);
    // The option values hold commas, line breaks, angle brackets, quotes and an ampersand,
    // characters that have a meaning in an options text such as
    // "<portrait>pose=2,view=front</portrait>". They must come back as values and not be split or
    // cut.
    portrait.Options[QStringLiteral("portrait")] = {{QStringLiteral("pose"), QStringLiteral("2")},
                                                    {QStringLiteral("view"), QStringLiteral("front,\nleft é")}};
    portrait.Options[QStringLiteral("group")] = {{QStringLiteral("subtype"), QStringLiteral("<class> & \"all\"")}};
    portrait.Components = {PreOrderComponent{1, QStringLiteral("P1%K%2%front"), 3},
                           PreOrderComponent{7, QStringLiteral("ü"), -1}};
    // An item with nothing but its defaults covers empty texts, options and components, and shows
    // that nothing is carried over from the full item before it.
    PreOrderItem bare;
    return {portrait, bare};
}

TEST(PreOrderItemsBlock, IsWrittenAsVersionTwoAndReadsBack)
{
    const Bytes bytes = Written(Items(1), WritePreOrderItems);
    // The next line indexes byte 1, so a shorter block has to end the test here.
    ASSERT_GE(bytes.size(), 2u);
    // The schema word is stored low byte first with the version in its high byte, so the version
    // is the second byte of the block.
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(Read<PreOrderItemList>(bytes, ReadPreOrderItems), Items(1));
    EXPECT_EQ(Read<PreOrderItemList>(Written(PreOrderItemList(), WritePreOrderItems), ReadPreOrderItems),
              PreOrderItemList());
}

// The version 1 layout is written out by hand: schema word, one item, its package code, one
// component, then that component's type 2, text "x%1" and 4 copies. Key, options and the item's
// copies have no place in it, so the reader must supply empty, empty and 1.
TEST(PreOrderItemsBlock, OfVersionOneHasNoKeyNoOptionsAndOneCopy)
{
    ArchiveMemory archive;
    archive.WriteWord(0x01FF);
    archive.Write32(std::int32_t{1});
    archive.WriteString(QStringLiteral("PKG"));
    archive.Write32(std::int32_t{1});
    archive.Write32(std::int32_t{2});
    archive.WriteString(QStringLiteral("x%1"));
    archive.Write32(std::int32_t{4});
    const PreOrderItemList items = Read<PreOrderItemList>(Contents(archive), ReadPreOrderItems);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front().PackageCode, QStringLiteral("PKG"));
    EXPECT_EQ(items.front().ItemKey, QString());
    EXPECT_TRUE(items.front().Options.empty());
    EXPECT_EQ(items.front().Copies, 1);
    EXPECT_EQ(items.front().Components, (QList<PreOrderComponent>{PreOrderComponent{2, QStringLiteral("x%1"), 4}}));
}

// The ids mix digits and letters, and "7" and "12" sort differently as numbers and as text. The
// table also has a pre-order without items and a set without pre-orders, which must come back as
// empty entries and not vanish.
PreOrderBlock Table()
{
    PreOrderMap first;
    first.insert(QStringLiteral("7"), Items(1));
    first.insert(QStringLiteral("12"), Items(2));
    PreOrderMap second;
    second.insert(QStringLiteral("A1"), {});
    return {{QStringLiteral("S1"), first}, {QStringLiteral("9"), second}, {QStringLiteral("empty"), {}}};
}

TEST(PreOrderTableBlock, ReadsBackAsWritten)
{
    EXPECT_EQ(Read<PreOrderBlock>(Written(Table(), WritePreOrderTable), ReadPreOrderTable), Table());
}

TEST(FlatPreOrderTableBlock, ReadsEachObjectsItems)
{
    ArchiveMemory archive;
    archive.WriteWord(0x0100);
    archive.Write32(std::uint32_t{2});
    // Both entries use the id "S1". The lists differ by seed (5 and 6 copies in their first
    // items), so the comparison shows that the second one won. Each list brings its own schema
    // word inside the table's.
    for (const int seed : {3, 4}) {
        CObjectID::Write(archive, QStringLiteral("S1"));
        WritePreOrderItems(archive, Items(seed));
    }
    const FlatPreOrderBlock flat = Read<FlatPreOrderBlock>(Contents(archive), ReadFlatPreOrderTable);
    EXPECT_EQ(flat, (FlatPreOrderBlock{{QStringLiteral("S1"), Items(4)}})) << "a repeated id keeps the last list";
}

TEST(OrderSetTableBlock, ReadsBackAsWritten)
{
    // Covers an empty id with a name and an id with an empty name; both entries must survive.
    const OrderSetTable sets = {{QStringLiteral("3"), QStringLiteral("Spring é")},
                                {QString(), QStringLiteral("none")},
                                {QStringLiteral("10"), QString()}};
    const Bytes bytes = Written(sets, WriteOrderSetTable);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(Read<OrderSetTable>(bytes, ReadOrderSetTable), sets);
}

TEST(IdentifiedLookupsBlock, ReadsBackAsWritten)
{
    // The kind is stored in 16 bits, so -1 checks that its sign is kept: read as unsigned it would
    // come back as 65535. The default reference covers an entry that refers to nothing.
    const IdentifiedLookupMap lookups = {{QStringLiteral("iWy7vbl8cbXctPSBjKFHxA"), CObjectRef(2, QStringLiteral("5"))},
                                         {QStringLiteral("key é"), CObjectRef(-1, QStringLiteral("A1"))},
                                         {QStringLiteral("none"), CObjectRef()}};
    EXPECT_EQ(Read<IdentifiedLookupMap>(Written(lookups, WriteIdentifiedLookups), ReadIdentifiedLookups), lookups);
}

TEST(IdentifiedLookupsBlock, ALaterEntryOfAKeyReplacesTheEarlierAndAnyLowByteIsTaken)
{
    ArchiveMemory archive;
    // The high byte 01 is the version and the low byte FF is ignored. Each entry is the key, the
    // object's id and then its kind, the reverse of the argument order of CObjectRef.
    archive.WriteWord(0x01FF);
    archive.Write32(std::uint32_t{2});
    for (const char* id : {"1", "2"}) {
        archive.WriteString(QStringLiteral("k"));
        CObjectID::Write(archive, QString::fromLatin1(id));
        archive.Write16(std::int16_t{4});
    }
    EXPECT_EQ(Read<IdentifiedLookupMap>(Contents(archive), ReadIdentifiedLookups),
              (IdentifiedLookupMap{{QStringLiteral("k"), CObjectRef(4, QStringLiteral("2"))}}));
}

// The blocks' schema words made another version: refused at the reader's own source name, the
// target emptied before.
struct RefusedCase {
    const char* name;
    // The source name as it stands in the error text, at the start of a line and followed by an
    // opening bracket.
    const char* source;
    std::function<Bytes()> write;
    std::function<void(Archive&)> read;
};

class BlockSchemaRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BlockSchemaRefused, RaisesBadSchemaAtItsSource)
{
    Bytes bytes = GetParam().write();
    // Changes only the version byte, to a number none of these readers takes, so the rest of the
    // block stays valid and the version alone can be the cause of the refusal.
    bytes[1] = 0x03;
    Blob blob(bytes);
    try {
        GetParam().read(blob.archive);
        // Reached only if the reader accepted the block. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "read";
    } catch (const Archive::BadSchema& error) {
        // The line break in front and the bracket behind make the match cover the whole name, so a
        // longer source name that merely contains it does not pass.
        EXPECT_NE(std::string(error.what()).find(std::string("\n") + GetParam().source + "("), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    , BlockSchemaRefused,
    ::testing::Values(
        RefusedCase{"Items", "preorder", [] { return Written(Items(1), WritePreOrderItems); },
                    [](Archive& archive) {
                        PreOrderItemList items = Items(2);
                        ReadPreOrderItems(archive, items);
                    }},
        RefusedCase{"PreOrderTable", "preorder", [] { return Written(Table(), WritePreOrderTable); },
                    [](Archive& archive) {
                        PreOrderBlock block;
                        ReadPreOrderTable(archive, block);
                    }},
        RefusedCase{"OrderSets", "preorder", [] { return Written(OrderSetTable{}, WriteOrderSetTable); },
                    [](Archive& archive) {
                        OrderSetTable sets;
                        ReadOrderSetTable(archive, sets);
                    }},
        RefusedCase{"IdentifiedLookups", "documentordersqzh",
                    [] { return Written(IdentifiedLookupMap{}, WriteIdentifiedLookups); },
                    [](Archive& archive) {
                        IdentifiedLookupMap lookups;
                        ReadIdentifiedLookups(archive, lookups);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The schema word is intact, so the version check passes and the reader runs out of data later.
// The missing byte belongs to the bare item at the end, after the full item has been read.
TEST(PreOrderItemsBlock, ACutBlockRaisesEndOfFile)
{
    Bytes bytes = Written(Items(1), WritePreOrderItems);
    bytes.pop_back();
    Blob blob(bytes);
    PreOrderItemList items;
    EXPECT_THROW(ReadPreOrderItems(blob.archive, items), Archive::EndOfFile);
}

} // namespace
