// The stored order list: every version the reader takes, field by field, what it refuses and
// keeps when stopped, and the writer as the reader's exact inverse.
#include "document/orders/orderlistformat.h"

#include "document/orders/orderlist.h"
#include "foundation/archive/archivememory.h"
#include "foundation/archivebytes.h"
#include "orderlistversions.h"
#include "ordertestdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using ordertest::ExpectSameItem;
using ordertest::ExpectSameOrder;
using ordertest::MakeOrder;
using ordertest::Stored;
using testbytes::Blob;
using testbytes::Bytes;
using testbytes::Contents;

// One order for each of three object kinds, so that every list built from them covers subject,
// folder and family.
QList<OrderRecord> ThreeOrders()
{
    return {MakeOrder(1, CObjectRef::kSubject), MakeOrder(2, CObjectRef::kFolder),
            MakeOrder(3, CObjectRef::kFamily)};
}

// The list of the version under the version's own word, or under the word given.
Bytes OfVersion(const QList<OrderRecord>& records, int version, std::optional<std::uint16_t> word = {})
{
    // The version stands in the high byte of the word: version 11 gives 0x0B00. A word passed in
    // replaces only this, and the fields that follow are still those of the version.
    ArchiveMemory archive;
    ordertest::WriteOrderListOfVersion(archive, records, version,
                                       word.value_or(static_cast<std::uint16_t>(version << 8)));
    return Contents(archive);
}

// Goes through the real OrderList and WriteOrderList, where OfVersion builds its bytes without
// either; comparing the two checks the writer.
Bytes Written(const QList<OrderRecord>& records)
{
    OrderList list;
    for (const OrderRecord& record : records)
        list.Add(record);
    ArchiveMemory archive;
    WriteOrderList(archive, list);
    return Contents(archive);
}

OrderList Read(const Bytes& bytes)
{
    // Reads the whole blob and compares the end position with its size. A field that the reader
    // leaves unread at the end would otherwise pass unnoticed, as the values before it are right.
    Blob blob(bytes);
    OrderList list;
    ReadOrderList(blob.archive, list);
    EXPECT_EQ(blob.archive.Seek(0, Archive::Current), bytes.size()) << "every byte is read";
    return list;
}

// The order with the key, its copy in the list.
OrderRecord InList(OrderList& list, const QString& key)
{
    // The check does not stop the test. For a missing key Find gives the empty record, so the
    // comparison that follows fails as well instead of reading out of range.
    EXPECT_GE(list.IndexOf(key), 0) << key.toStdString();
    return list.Find(key);
}

// Replaces the first run of one text's 8-bit bytes by another of the same length.
void Patch(Bytes& bytes, const std::string& from, const std::string& to)
{
    // The length has to stay the same because the text's count is stored before it and is not
    // changed here. A longer text would also run over the bytes of the next field.
    const auto found = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(found, bytes.end()) << from;
    std::copy(to.begin(), to.end(), found);
}

class OrderListVersion : public ::testing::TestWithParam<int> {};

TEST_P(OrderListVersion, ReadsTheFieldsOfItsVersion)
{
    const int version = GetParam();
    // The orders are looked up by key, not by position, because the list sorts its records. The
    // expected order is the stored form with everything cleared that the version does not carry.
    OrderList list = Read(OfVersion(ThreeOrders(), version));
    ASSERT_EQ(list.Count(), 3);
    for (const OrderRecord& order : ThreeOrders())
        ExpectSameOrder(InList(list, order.OrderKey), ordertest::ReadAsVersion(Stored(order), version));
}

// Range leaves out its end, so this runs versions 1 to 11.
INSTANTIATE_TEST_SUITE_P(, OrderListVersion, ::testing::Range(1, 12),
                         [](const auto& info) { return "Version" + std::to_string(info.param); });

TEST(OrderListReader, TakesAnyWordOfVersionOneAsVersionOne)
{
    // 0x0105 has version 1 in its high byte and 5 in its low byte. For version 1 the low byte does
    // not matter; for later versions it must be zero, as the refused word 0x0201 shows.
    OrderList list = Read(OfVersion(ThreeOrders(), 1, 0x0105));
    ASSERT_EQ(list.Count(), 3);
    const OrderRecord first = MakeOrder(1);
    ExpectSameOrder(InList(list, first.OrderKey), ordertest::ReadAsVersion(Stored(first), 1));
}

struct RefusedCase {
    const char* name;
    std::uint16_t word;
};

class OrderListWordRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(OrderListWordRefused, RaisesBadSchemaAtTheOrderSourceAndReadsNothing)
{
    // The body is a valid list of version 11, so the word alone can be the reason for the refusal.
    Blob blob(OfVersion(ThreeOrders(), 11, GetParam().word));
    OrderList list;
    // An order that is there beforehand shows that the list is emptied even when the word is
    // refused.
    list.Add(MakeOrder(9));
    // Caught by hand instead of with EXPECT_THROW because the message is checked too: it must have
    // a line that begins with "order(".
    try {
        ReadOrderList(blob.archive, list);
        FAIL() << "read";
    } catch (const Archive::BadSchema& error) {
        EXPECT_NE(std::string(error.what()).find("\norder("), std::string::npos) << error.what();
    }
    EXPECT_EQ(list.Count(), 0);
}

// 0x0201 is version 2 with a low byte that is not zero, 0x0C00 is one version past the last, and
// 0x0000 is one before the first.
INSTANTIATE_TEST_SUITE_P(, OrderListWordRefused,
                         ::testing::Values(RefusedCase{"LowByteOfALaterVersion", 0x0201},
                                           RefusedCase{"VersionTwelve", 0x0C00}, RefusedCase{"Zero", 0x0000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrderListReader, UpToVersionSixGivesTheItemImagesToEveryComponent)
{
    OrderRecord order = MakeOrder(1);
    OrderItem& item = order.Items.first();
    // Only the first component gets these images. Up to version 6 an item stores one image list,
    // written from its first component, and the reader has to hand that list to both components.
    item.Components.first().Images = {OrderComponentImage{1, QStringLiteral("i1"), QString()},
                                       OrderComponentImage{2, QStringLiteral("i2"), QStringLiteral("bg")},
                                       OrderComponentImage{3, QStringLiteral("i3"), QString()}};
    OrderList list = Read(OfVersion({order}, 6));
    const OrderRecord read = list.At(0);
    ASSERT_EQ(read.Items.first().Components.size(), 2);
    for (const OrderComponent& component : read.Items.first().Components)
        EXPECT_EQ(component.Images, item.Components.first().Images);
}

TEST(OrderListReader, OfTwoTextsWhoseNamesDifferOnlyInCaseKeepsTheFirst)
{
    OrderRecord order = MakeOrder(1);
    // The names have to differ while the order is built, since the Texts map ignores case and
    // would merge Frame and frame into one entry. Patching the bytes afterwards turns grame into
    // frame, of the same five letters, and gives the reader two names that collide.
    order.Items.first().Texts = {{QStringLiteral("Frame"), QStringLiteral("gold")},
                                 {QStringLiteral("grame"), QStringLiteral("silver")}};
    Bytes bytes = OfVersion({order}, 11);
    Patch(bytes, "grame", "frame");
    OrderList list = Read(bytes);
    const OrderItemTexts& texts = list.At(0).Items.first().Texts;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.begin()->first, QStringLiteral("Frame"));
    EXPECT_EQ(texts.begin()->second, QStringLiteral("gold"));
}

// An identification of a kind the reader has no class for.
class UnknownIdentification : public COrderItemIdentifiyObject {
public:
    // Kind 3 is written to the stored item but matches none of the identification classes.
    std::int32_t GetKind() const override { return 3; }
    bool IsValid() const override { return false; }
    QString GetKey() const override { return QString(); }
    QString GetLabel() const override { return QString(); }
    std::unique_ptr<COrderItemIdentifiyObject> Clone() const override
    {
        return std::make_unique<UnknownIdentification>();
    }
    // With no texts, the next item starts directly after the kind in the stored bytes.
    QStringList GetFieldTexts() const override { return {}; }
};

TEST(OrderListReader, AnIdentificationOfAnotherKindHasNoTextsAndGivesNoObject)
{
    OrderRecord order = MakeOrder(1);
    order.Items.first().Identification = std::make_shared<UnknownIdentification>();
    OrderList list = Read(OfVersion({order}, 11));
    const OrderRecord read = list.At(0);
    ASSERT_EQ(read.Items.size(), 2);
    EXPECT_FALSE(read.Items.first().Identification);
    // The second item comes out right only if the reader took no bytes for the unknown kind;
    // reading even one text would shift everything after it.
    ExpectSameItem(read.Items.at(1), Stored(order).Items.at(1));
}

TEST(OrderListReader, ARecordCutShortRaisesEndOfFileAndTheRecordsBeforeItStay)
{
    Bytes bytes = OfVersion(ThreeOrders(), 11);
    // Three bytes off the end cut into the last record only, so the two before it are complete.
    bytes.resize(bytes.size() - 3);
    Blob blob(bytes);
    OrderList list;
    EXPECT_THROW(ReadOrderList(blob.archive, list), Archive::EndOfFile);
    // Records enter the list one at a time as they are read, so the two complete ones stay and the
    // third is not added in part.
    ASSERT_EQ(list.Count(), 2);
    ExpectSameOrder(InList(list, MakeOrder(2).OrderKey), Stored(MakeOrder(2, CObjectRef::kFolder)));
    EXPECT_EQ(list.IndexOf(MakeOrder(3).OrderKey), -1);
}

TEST(OrderListReader, ARecordWordOtherThanVersionOneIsRefused)
{
    OrderRecord order = MakeOrder(1);
    // A code that occurs nowhere else in the bytes, so that the search below finds this cost line.
    order.Costs = {OrderCost{QStringLiteral("zzcost"), 1}};
    Bytes bytes = OfVersion({order}, 11);
    const std::string code = "zzcost";
    // Before the text stand the word 0x0100, stored as 00 01, and a one-byte count of 6. So found
    // - 2 points at the 01, and writing 02 there makes the word 0x0200.
    auto found = std::search(bytes.begin(), bytes.end(), code.begin(), code.end());
    ASSERT_NE(found, bytes.end());
    *(found - 2) = 0x02; // the high byte of the line's word, before the text's count
    Blob blob(bytes);
    OrderList list;
    EXPECT_THROW(ReadOrderList(blob.archive, list), Archive::BadSchema);
}

TEST(OrderListReader, ACountOfNoneReadsNoFurther)
{
    // A negative count is taken like zero: the list ends up empty and nothing is raised.
    for (const std::int32_t count : {0, -1}) {
        Bytes bytes = {0x00, 0x0B};
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> shift));
        bytes.push_back(0xFF); // not read
        Blob blob(bytes);
        OrderList list;
        list.Add(MakeOrder(1));
        ReadOrderList(blob.archive, list);
        EXPECT_EQ(list.Count(), 0);
        // Two bytes of word and four of count are read; the FF after them is left alone.
        EXPECT_EQ(blob.archive.Seek(0, Archive::Current), 6u);
    }
}

TEST(OrderListWriter, WritesVersionElevenAsTheReaderReadsIt)
{
    // The word 0x0B00 is stored low byte first, so the list starts with 00 0B.
    const Bytes bytes = Written(ThreeOrders());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0x0B);
    EXPECT_EQ(bytes, OfVersion(ThreeOrders(), 11)) << "the field order of the stored list";
}

TEST(OrderListWriter, EveryRecordReadsBackAsItWasWritten)
{
    QList<OrderRecord> records = ThreeOrders();
    records.append(MakeOrder(4, CObjectRef::kNone));
    // The other end of the range from the filled orders: empty dates, mostly empty texts, and one
    // item without components, texts, contact or identification, so that zero counts and absent
    // parts are read back too.
    OrderRecord bare(0, QDateTime(), QDate(), QStringLiteral("bare"), QString(), CObjectRef());
    bare.Items = {OrderItem()};
    records.append(bare);
    OrderList list = Read(Written(records));
    ASSERT_EQ(list.Count(), records.size());
    for (const OrderRecord& order : records)
        ExpectSameOrder(InList(list, order.OrderKey), Stored(order));
}

struct CardCase {
    const char* name;
    const char* number;
    const char* stored;
};

class OrderListCardNumber : public ::testing::TestWithParam<CardCase> {};

TEST_P(OrderListCardNumber, IsWrittenWithAllButItsLastFourCharactersMasked)
{
    OrderRecord order = MakeOrder(1);
    order.PmtCcNumber = QString::fromLatin1(GetParam().number);
    // The mask is applied on writing, so the stored bytes hold no more than the last four
    // characters. Each character before them becomes one star, blanks included: 19 characters with
    // blanks give 15 stars and 1111. A number already masked comes out unchanged, so a list can be
    // read and written again, and texts of up to four characters stay as they are.
    OrderList list = Read(Written({order}));
    EXPECT_EQ(list.At(0).PmtCcNumber, QString::fromLatin1(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(, OrderListCardNumber,
                         ::testing::Values(CardCase{"Full", "4111111111111111", "************1111"},
                                           CardCase{"MaskedBefore", "************1111", "************1111"},
                                           CardCase{"FourCharacters", "1234", "1234"},
                                           CardCase{"Short", "12", "12"}, CardCase{"None", "", ""},
                                           CardCase{"WithBlanks", "4111 1111 1111 1111", "***************1111"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
