// The job file's order storages: what an open reads from "@Orders2" and "@Orders", and what
// a save writes back, over job files the tests build.
#include "orderjobfixture.h"

#include "document/orders/identifiedlookupsformat.h"
#include "document/orders/orderlist.h"
#include "document/orders/orderlistformat.h"
#include "document/orders/ordertestdata.h"
#include "document/orders/preordercounters.h"
#include "document/orders/preorderformat.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <string>

namespace {

const QString kOrderTable = QStringLiteral("@Orders2/@Table");
const QString kIdentifications = QStringLiteral("@Orders2/@ItemIdentifies");

QByteArray OrderTableStream(const std::vector<OrderRecord>& records, std::uint16_t streamWord = 0x0100)
{
    return BytesOf([&](Archive& archive) {
        archive.WriteWord(streamWord);
        OrderList list;
        for (const OrderRecord& record : records)
            list.Add(record);
        WriteOrderList(archive, list);
    });
}

QByteArray PreOrderTableStream(const PreOrderBlock& block)
{
    return Worded([&](Archive& archive) { WritePreOrderTable(archive, block); });
}

QByteArray FlatTableStream(const FlatPreOrderBlock& block)
{
    return Worded([&](Archive& archive) {
        archive.WriteWord(0x0100);
        archive.Write32(static_cast<std::uint32_t>(block.size()));
        for (const auto& [objectId, items] : block) {
            CObjectID::Write(archive, objectId);
            WritePreOrderItems(archive, items);
        }
    });
}

// Entries of (order set, customer, block).
QByteArray KeyedTableStream(const std::vector<std::tuple<const char*, const char*, PreOrderBlock>>& entries)
{
    return Worded([&](Archive& archive) {
        archive.Write32(static_cast<std::uint32_t>(entries.size()));
        for (const auto& [orderSet, customer, block] : entries) {
            CObjectID::Write(archive, CObjectID(QString::fromLatin1(orderSet)));
            CObjectID::Write(archive, CObjectID(QString::fromLatin1(customer)));
            WritePreOrderTable(archive, block);
        }
    });
}

QByteArray OrderSetsStream(const OrderSetTable& sets)
{
    return BytesOf([&](Archive& archive) { WriteOrderSetTable(archive, sets); });
}

CObjectRef Ref(std::int32_t kind, const char* id)
{
    return CObjectRef(kind, CObjectID(QString::fromLatin1(id)));
}

// Two folders, a family and a subject, each with a key of its own, saved and closed.
class OrderStorages : public OrderJobFileTest {
protected:
    void SetUp() override
    {
        NewJob();
        AddFolder("F1", "folder-key");
        AddFolder("F2", "folder-key-2");
        AddFamily("M1", "family-key");
        AddSubject("S1", "subject-key");
        SaveAndClose();
    }

    const PreOrderObjects& PreOrdersOf(const char* orderSet, const char* customer)
    {
        return job.m_preOrders[CObjectID(QString::fromLatin1(orderSet))][CObjectID(QString::fromLatin1(customer))];
    }
};

TEST_F(OrderStorages, AJobWithNeitherStorageOpensWithoutOrdersAndWithTheCountersAtZero)
{
    SetPreOrderCounters(12, 3);
    Open();
    EXPECT_EQ(job.m_orders.Count(), 0);
    EXPECT_TRUE(job.m_identifiedLookups.empty());
    EXPECT_TRUE(job.m_preOrders.empty());
    EXPECT_TRUE(job.m_preOrderSets.empty());
    EXPECT_EQ(NewPreOrderId(), QStringLiteral("1"));
    EXPECT_EQ(NewOrderSetId(), QStringLiteral("1"));
}

TEST_F(OrderStorages, IdentificationsAreReadWithoutAnOrderTable)
{
    const IdentifiedLookupMap lookups = {{QStringLiteral("k1"), Ref(CObjectRef::kFolder, "F1")},
                                         {QStringLiteral("k2"), Ref(CObjectRef::kSubject, "S1")}};
    AddStreams({{kIdentifications, Worded([&](Archive& archive) { WriteIdentifiedLookups(archive, lookups); })}});
    Open();
    EXPECT_EQ(job.m_orders.Count(), 0);
    EXPECT_EQ(job.m_identifiedLookups, lookups);
}

struct OwnerCase {
    const char* name;
    std::int32_t source;
    std::vector<QString> keys;
    CObjectRef owner;
};

class OrderOwners : public OrderStorages, public ::testing::WithParamInterface<OwnerCase> {};

// The stored orders carry no owner. Every item's key is tried as a subject's, a family's and a folder's, whatever the item's
// target type; the last that names something decides.
TEST_P(OrderOwners, AreTakenFromTheItemsKeysForOrdersTakenForAnObject)
{
    std::vector<std::pair<std::int32_t, QString>> targets;
    for (const QString& key : GetParam().keys)
        targets.emplace_back(OrderItem::kTargetNone, key);
    AddStreams({{kOrderTable, OrderTableStream({OrderOf("O1", GetParam().source, targets)})}});
    Open();
    ASSERT_EQ(job.m_orders.Count(), 1);
    EXPECT_EQ(job.GetOrder(QStringLiteral("O1")).Owner, GetParam().owner);
}

INSTANTIATE_TEST_SUITE_P(
    , OrderOwners,
    ::testing::Values(
        OwnerCase{"SubjectThenFolder", 0, {QStringLiteral("subject-key"), QStringLiteral("folder-key")},
                  Ref(CObjectRef::kFolder, "F1")},
        OwnerCase{"FolderThenSubject", 0, {QStringLiteral("FOLDER-KEY"), QStringLiteral("subject-key")},
                  Ref(CObjectRef::kSubject, "S1")},
        OwnerCase{"FamilyThenNothing", 0, {QStringLiteral("family-key"), QStringLiteral("nobody")},
                  Ref(CObjectRef::kFamily, "M1")},
        OwnerCase{"SourceThreeKeepsNone", 3, {QStringLiteral("subject-key"), QStringLiteral("folder-key")},
                  CObjectRef()},
        OwnerCase{"NoKeyNamesAnything", 0, {QStringLiteral("nobody")}, CObjectRef()}),
    [](const auto& info) { return std::string(info.param.name); });

struct WordCase {
    const char* name;
    std::uint16_t word;
    bool opens;
};

class OrderStreamWords : public OrderStorages, public ::testing::WithParamInterface<WordCase> {};

TEST_P(OrderStreamWords, OfVersionOneOnlyAreTaken)
{
    AddStreams({{kOrderTable, OrderTableStream({OrderOf("O1", 1, {})}, GetParam().word)}});
    if (GetParam().opens) {
        Open();
        EXPECT_EQ(job.GetOrderIds(), QStringList{QStringLiteral("O1")});
        return;
    }
    try {
        job.OpenJob(path, 0);
        ADD_FAILURE() << "the job opened";
    } catch (const CMyException& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), LoadStringResource(IDS_FILE_TOO_NEW));
    }
    EXPECT_FALSE(job.IsOpen());
    EXPECT_EQ(job.m_orders.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(, OrderStreamWords,
                         ::testing::Values(WordCase{"Version2", 0x0200, false}, WordCase{"Version1HighLowByte", 0x01FF, true},
                                           WordCase{"Version0", 0x00FF, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderStorages, FamiliesKeyedPreOrdersOfOldFilesBecomeFamilyAndFolderPreOrdersThenTheMissingGo)
{
    const PreOrderBlock block = {{CObjectID("M1"), OnePreOrder("1", PreOrderLine("A"))},
                                 {CObjectID("F1"), OnePreOrder("2", PreOrderLine("B"))},
                                 {CObjectID("gone"), OnePreOrder("3", PreOrderLine("C"))}};
    AddStreams({{QStringLiteral("@Orders/@TableFamiliesX"), KeyedTableStream({{"S1", "C1", block}})}});
    Open();
    const PreOrderObjects expected = {{Ref(CObjectRef::kFolder, "F1"), block.at(CObjectID("F1"))},
                                      {Ref(CObjectRef::kFamily, "M1"), block.at(CObjectID("M1"))}};
    EXPECT_EQ(PreOrdersOf("S1", "C1"), expected);
    EXPECT_TRUE(PreOrdersOf("", "").empty()); // made by the read, though nothing is there
}

TEST_F(OrderStorages, FoldersKeyedPreOrdersAreReadFromTheirOwnStreamWhenThereIsOne)
{
    const PreOrderBlock families = {{CObjectID("F1"), OnePreOrder("1", PreOrderLine("A"))},
                                    {CObjectID("M1"), OnePreOrder("2", PreOrderLine("B"))}};
    const PreOrderBlock folders = {{CObjectID("F2"), OnePreOrder("3", PreOrderLine("C"))}};
    AddStreams({{QStringLiteral("@Orders/@TableFamiliesX"), KeyedTableStream({{"S1", "", families}})},
                {QStringLiteral("@Orders/@TableFoldersX"), KeyedTableStream({{"S1", "", folders}})}});
    Open();
    const PreOrderObjects expected = {{Ref(CObjectRef::kFolder, "F2"), folders.at(CObjectID("F2"))},
                                      {Ref(CObjectRef::kFamily, "M1"), families.at(CObjectID("M1"))}};
    EXPECT_EQ(PreOrdersOf("S1", ""), expected);
}

TEST_F(OrderStorages, TheCountersGoOnAfterTheHighestNumericIds)
{
    PreOrderMap preOrders = OnePreOrder("7", PreOrderLine("A"));
    preOrders.insert(CObjectID("12"), PreOrderItemList{PreOrderLine("B")});
    preOrders.insert(CObjectID("A1"), PreOrderItemList{PreOrderLine("C")});
    AddStreams({{QStringLiteral("@Orders/@TableFolders1"), PreOrderTableStream({{CObjectID("F1"), preOrders}})},
                {QStringLiteral("@Orders/@Sets"),
                 OrderSetsStream({{CObjectID("3"), QStringLiteral("Spring")}, {CObjectID(), QStringLiteral("None")}})}});
    Open();
    EXPECT_EQ(PreOrdersOf("", "").at(Ref(CObjectRef::kFolder, "F1")), preOrders);
    EXPECT_EQ(job.m_preOrderSets.size(), 2u);
    EXPECT_EQ(NewPreOrderId(), QStringLiteral("13"));
    EXPECT_EQ(NewOrderSetId(), QStringLiteral("4"));
}

struct FlatCase {
    const char* name;
    FlatPreOrderBlock flat;
    PreOrderObjects expected;
};

class FlatPreOrderTables : public OrderStorages, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(FlatPreOrderTables, AddPreOrdersOnlyForObjectsTheFullTableLacksWhenTheyDisagree)
{
    const PreOrderBlock base = {{CObjectID("F1"), OnePreOrder("5", PreOrderLine("A"))}};
    AddStreams({{QStringLiteral("@Orders/@TableFolders1"), PreOrderTableStream(base)},
                {QStringLiteral("@Orders/@TableFolders2"), FlatTableStream(GetParam().flat)}});
    Open();
    EXPECT_EQ(PreOrdersOf("", ""), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    , FlatPreOrderTables,
    ::testing::Values(
        FlatCase{"Agreeing",
                 {{CObjectID("F1"), {PreOrderLine("A")}}},
                 {{Ref(CObjectRef::kFolder, "F1"), OnePreOrder("5", PreOrderLine("A"))}}},
        FlatCase{"Disagreeing",
                 {{CObjectID("F1"), {PreOrderLine("Z")}}, {CObjectID("F2"), {PreOrderLine("B")}}},
                 {{Ref(CObjectRef::kFolder, "F1"), OnePreOrder("5", PreOrderLine("A"))},
                  {Ref(CObjectRef::kFolder, "F2"), OnePreOrder("1", PreOrderLine("B"))}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The streams of both storages, by path.
FileStreams OrderStoragesOf(const FileStreams& streams)
{
    FileStreams orders;
    for (const auto& [name, bytes] : streams) {
        if (name.startsWith(QLatin1String("@Orders2/")) || name.startsWith(QLatin1String("@Orders/")))
            orders[name] = bytes;
    }
    return orders;
}

// A file as an earlier writer left it: a flat table beside the full one, which a rewrite
// would not write again.
class StoredOrderStorages : public OrderStorages {
protected:
    void SetUp() override
    {
        OrderStorages::SetUp();
        AddStreams({{kOrderTable, OrderTableStream({OrderOf("O1", 1, {{OrderItem::kTargetFolder, "folder-key"}})})},
                    {kIdentifications, Worded([](Archive& archive) { WriteIdentifiedLookups(archive, {}); })},
                    {QStringLiteral("@Orders/@Sets"), OrderSetsStream({{CObjectID("3"), QStringLiteral("Spring")}})},
                    {QStringLiteral("@Orders/@TableFolders1"),
                     PreOrderTableStream({{CObjectID("F1"), OnePreOrder("5", PreOrderLine("A"))}})},
                    {QStringLiteral("@Orders/@TableFolders2"), FlatTableStream({{CObjectID("F1"), {PreOrderLine("A")}}})}});
        before = OrderStoragesOf(ReadFileStreams(path));
        Open();
    }

    FileStreams before;
};

TEST_F(StoredOrderStorages, ASaveWithoutOrderChangesLeavesBothStoragesAsTheyWere)
{
    job.SetJobNotes(QStringLiteral("changed"));
    SaveAndClose();
    EXPECT_EQ(OrderStoragesOf(ReadFileStreams(path)), before);
}

TEST_F(StoredOrderStorages, AnOrderChangeRewritesTheOrdersStorageAlone)
{
    job.InsertOrder(OrderOf("O2", 1, {}));
    SaveAndClose();
    FileStreams after = OrderStoragesOf(ReadFileStreams(path));
    EXPECT_NE(after.at(kOrderTable), before.at(kOrderTable));
    std::erase_if(after, [](const auto& entry) { return entry.first.startsWith(QLatin1String("@Orders2/")); });
    std::erase_if(before, [](const auto& entry) { return entry.first.startsWith(QLatin1String("@Orders2/")); });
    EXPECT_EQ(after, before);
    Open();
    EXPECT_EQ(job.GetOrderIds(), (QStringList{QStringLiteral("O1"), QStringLiteral("O2")}));
}

TEST_F(StoredOrderStorages, APreOrderChangeRewritesThePreOrderStorageWholeWithoutItsFlatTables)
{
    job.m_preOrders[CObjectID()][CObjectID()][Ref(CObjectRef::kFolder, "F2")] = OnePreOrder("6", PreOrderLine("B"));
    job.m_preOrdersChanged = true;
    SaveAndClose();
    const FileStreams after = OrderStoragesOf(ReadFileStreams(path));
    EXPECT_EQ(after.count(QStringLiteral("@Orders/@TableFolders2")), 0u);
    EXPECT_EQ(after.count(QStringLiteral("@Orders/@TableFoldersX")), 1u);
    EXPECT_EQ(after.at(kOrderTable), before.at(kOrderTable));
}

// Everything the two storages hold, of each kind, saved by one job and read by the next.
TEST_F(OrderStorages, OrdersIdentificationsSetsAndPreOrdersComeBackAsSaved)
{
    Open();
    AddFamily("F1", "family-of-a-folders-id"); // a family and a folder of one id
    SaveAndClose();
    Open();
    const OrderRecord first = ordertest::MakeOrder(1);
    const OrderRecord second = ordertest::MakeOrder(2, CObjectRef::kFolder);
    job.InsertOrder(first);
    job.InsertOrder(second);
    job.AddIdentifiedLookup(QStringLiteral("k1"), Ref(CObjectRef::kFamily, "M1"));
    job.m_preOrderSets = {{CObjectID("3"), QStringLiteral("Spring")}};
    const PreOrderTable preOrders = {
        {CObjectID(),
         {{CObjectID(),
           {{Ref(CObjectRef::kFolder, "F1"), OnePreOrder("1", PreOrderLine("A"))},
            {Ref(CObjectRef::kSubject, "S1"), OnePreOrder("2", PreOrderLine("B", 2))},
            {Ref(CObjectRef::kFamily, "F1"), OnePreOrder("3", PreOrderLine("C"))}}}}},
        {CObjectID("3"),
         {{CObjectID(), {{Ref(CObjectRef::kFamily, "M1"), OnePreOrder("4", PreOrderLine("D"))}}},
          {CObjectID("C1"),
           {{Ref(CObjectRef::kFolder, "F1"), OnePreOrder("5", PreOrderLine("E"))},
            {Ref(CObjectRef::kFamily, "F1"), OnePreOrder("6", PreOrderLine("F"))},
            {Ref(CObjectRef::kSubject, "S1"), OnePreOrder("7", PreOrderLine("G"))}}},
          {CObjectID("C2"), {}}}}};
    job.m_preOrders = preOrders;
    job.m_preOrdersChanged = true;
    SaveAndClose();
    Open();
    ASSERT_EQ(job.m_orders.Count(), 2);
    ordertest::ExpectSameOrder(job.GetOrder(first.OrderKey), ordertest::Stored(first));
    ordertest::ExpectSameOrder(job.GetOrder(second.OrderKey), ordertest::Stored(second));
    EXPECT_EQ(job.m_identifiedLookups, (IdentifiedLookupMap{{QStringLiteral("k1"), Ref(CObjectRef::kFamily, "M1")}}));
    EXPECT_EQ(job.m_preOrderSets, (OrderSetTable{{CObjectID("3"), QStringLiteral("Spring")}}));
    EXPECT_EQ(job.m_preOrders, preOrders);
}

} // namespace
