// The job file's order sets and pre-orders in memory: ids, the order-set table, the moves
// and deletions with the orders they take along, the queries through the pre-order index,
// and every change marked for the next save.
#include "orderjobfixture.h"

#include "document/orders/orderevents.h"
#include "document/orders/preordercounters.h"

#include <functional>
#include <string>

namespace {

CObjectRef Ref(std::int32_t kind, const char* id)
{
    return CObjectRef(kind, CObjectID(QString::fromLatin1(id)));
}

CObjectID Id(const char* id)
{
    return CObjectID(QString::fromLatin1(id));
}

const CObjectRef kSubject = Ref(CObjectRef::kSubject, "S1");
const CObjectRef kFamily = Ref(CObjectRef::kFamily, "M1");
const CObjectRef kFolder = Ref(CObjectRef::kFolder, "F1");

// The object-order changes raised, as (kind, id, order set).
class PreOrderEventLog : public EventSink {
public:
    // The first cast that fits takes the event, and events of other types are dropped. Adding,
    // renaming and removing a set all arrive as OrderSetEvent, so the run-time type name is logged
    // with the id to tell them apart.
    bool OnEvent(EventSource*, Event& event) override
    {
        if (const auto* change = dynamic_cast<ObjectOrderChangeEvent*>(&event))
            changes.push_back({change->ObjectKind, change->ObjectId, change->PreOrderSetKey});
        else if (const auto* set = dynamic_cast<OrderSetEvent*>(&event))
            sets.push_back(std::string(typeid(event).name()) + ":" + set->OrderSetId.toStdString());
        else if (const auto* move = dynamic_cast<MoveOrderSetEvent*>(&event))
            moves.emplace_back(move->TargetOrderSetId, move->SourceOrderSetId);
        else if (dynamic_cast<ProcessOrdersBeginEvent*>(&event))
            processing.push_back("begin");
        else if (dynamic_cast<ProcessOrdersEndEvent*>(&event))
            processing.push_back("end");
        return false;
    }

    struct Change {
        std::int32_t kind;
        QString id;
        QString orderSet;
        // Memberwise comparison lets a test check the whole vector of changes at once, and so
        // their number and order too.
        friend bool operator==(const Change&, const Change&) = default;
    };
    std::vector<Change> changes;
    std::vector<std::string> sets;
    // Target first, then source, the same order as the arguments of MoveOrderSet.
    std::vector<std::pair<QString, QString>> moves;
    std::vector<std::string> processing;
};

// Builds the text that OnEvent logs for a set event. The form of type.name() depends on the
// compiler, so expected values must be made this way and not written out as literals.
std::string SetEvent(const std::type_info& type, const char* id)
{
    return std::string(type.name()) + ":" + id;
}

// A new job with a folder, a family and a subject, the job's changes cleared.
class JobFilePreOrders : public OrderJobFileTest {
protected:
    // Saving and opening again gives the tests a job as read from its file. The log is connected
    // last, so that it holds nothing from the setup.
    void SetUp() override
    {
        NewJobWithOneOfEachKind();
        SaveAndClose();
        Open();
        document.Connect(&log);
    }

    PreOrderEventLog log;
};

TEST_F(JobFilePreOrders, NewPreOrderIdsGoOnAfterTheHighestStoredAndStartAtOneAfterAClose)
{
    // The table nests order set, customer and object, down to a map from pre-order id to items.
    // Writing to it directly bypasses the methods that record a change, so the flag for the save
    // is set by hand on the next line.
    job.m_preOrders[CObjectID()][CObjectID()][kSubject] = OnePreOrder("12", PreOrderLine("A"));
    job.m_preOrdersChanged = true;
    SaveAndClose();
    Open();
    // The highest id read back is 12, so the next is 13, although it goes to another object: the
    // ids are counted across the job and not per object.
    EXPECT_EQ(job.AddPreOrder(kFolder, {PreOrderLine("B")}, CObjectID(), CObjectID()), Id("13"));
    ASSERT_TRUE(job.CloseJob());
    ASSERT_TRUE(job.NewJob(PathOf(QStringLiteral("second.qzh")), 0, {{QStringLiteral("Empty"), oleauto::Variant(true)}},
                           false));
    // Closing resets the count. Had it run on, this pre-order of the second job would get 14.
    EXPECT_EQ(job.AddPreOrder(kSubject, {PreOrderLine("C")}, CObjectID(), CObjectID()), Id("1"));
}

TEST_F(JobFilePreOrders, OrderSetsOfOneNameGetConsecutiveIdsAndAreListedWithTheirNames)
{
    const CObjectID first = job.AddOrderSet(QStringLiteral("Spring"));
    const CObjectID second = job.AddOrderSet(QStringLiteral("Spring"));
    // A name is no key: a second set called Spring becomes a set of its own with the next id, for
    // instance 2 after 1.
    EXPECT_EQ(second.toInt(), first.toInt() + 1);
    EXPECT_EQ(job.GetOrderSetIds(), (CTheDocumentImpl::OrderSetIds{first, second}));
    EXPECT_EQ(job.GetOrderSetName(second), QStringLiteral("Spring"));
    EXPECT_EQ(log.sets, (std::vector<std::string>{SetEvent(typeid(AddOrderSetEvent), first.toLatin1().constData()),
                                                  SetEvent(typeid(AddOrderSetEvent), second.toLatin1().constData())}));
}

TEST_F(JobFilePreOrders, TheNameOfAnUnknownSetIsEmptyAndEntersNothing)
{
    // The table may hold an entry under the empty id. Its name can be asked for, but the list of
    // set ids leaves it out.
    job.m_preOrderSets = {{CObjectID(), QStringLiteral("none")}, {Id("4"), QStringLiteral("Fall")}};
    EXPECT_EQ(job.GetOrderSetName(Id("9")), QString());
    EXPECT_EQ(job.GetOrderSetName(CObjectID()), QStringLiteral("none"));
    EXPECT_EQ(job.GetOrderSetIds(), (CTheDocumentImpl::OrderSetIds{Id("4")})); // never the empty id
    // Asking for the unknown set 9 must not create it; a lookup that inserts on a miss would leave
    // three entries here.
    EXPECT_EQ(job.m_preOrderSets.size(), 2u);
}

TEST_F(JobFilePreOrders, RenamingEntersAnUnknownSetAndRemovingKeepsTheSetsPreOrders)
{
    // Set 5 does not exist yet, so the renaming has to create it under exactly that id, and it is
    // announced as a rename, not as an addition.
    job.RenameOrderSet(Id("5"), QStringLiteral("Fall"));
    EXPECT_EQ(job.GetOrderSetName(Id("5")), QStringLiteral("Fall"));
    const CObjectID preOrder = job.AddPreOrder(kSubject, {PreOrderLine("A")}, Id("C1"), Id("5"));
    // Only the entry in the table of sets goes. The pre-orders stay reachable under the id 5,
    // which from now on has no name.
    job.RemoveOrderSet(Id("5"));
    EXPECT_TRUE(job.GetOrderSetIds().empty());
    EXPECT_EQ(job.GetPreOrders(kSubject, Id("C1"), Id("5")), OnePreOrder(preOrder.toLatin1().constData(), PreOrderLine("A")));
    EXPECT_EQ(log.sets, (std::vector<std::string>{SetEvent(typeid(RenameOrderSetEvent), "5"),
                                                  SetEvent(typeid(RemoveOrderSetEvent), "5")}));
}

TEST_F(JobFilePreOrders, MovingASetJoinsItsPreOrdersToTheTargetsUnderTheirCustomersAndDropsTheSource)
{
    job.m_preOrderSets = {{Id("3"), QStringLiteral("Spring")}, {Id("5"), QStringLiteral("Fall")}};
    job.m_preOrders[Id("3")][Id("C1")][kSubject] = OnePreOrder("1", PreOrderLine("A"));
    job.m_preOrders[Id("3")][CObjectID()][kFamily] = OnePreOrder("2", PreOrderLine("B"));
    // Pre-order id 1 exists in both sets for the same customer and object, which forces a choice
    // when they are joined. Id 7 exists only in the target and has to survive.
    job.m_preOrders[Id("5")][Id("C1")][kSubject] = OnePreOrder("1", PreOrderLine("old"));
    job.m_preOrders[Id("5")][Id("C1")][kSubject].insert(Id("7"), PreOrderItemList{PreOrderLine("C")});
    // Asking once builds the index while set 3 still has its pre-orders. Without this the index
    // would first be built after the move, and the check for set 3 below could not show that the
    // move renews it.
    EXPECT_TRUE(job.HasPreOrders(kSubject, Id("3"))); // the index is current now
    // The target comes first: set 3 is emptied into set 5. For S1 under C1, {1: A} joined to {1:
    // old, 7: C} gives {1: A, 7: C}.
    job.MoveOrderSet(Id("5"), Id("3"));

    EXPECT_EQ(job.m_preOrders.count(Id("3")), 0u);
    PreOrderMap subjects = OnePreOrder("1", PreOrderLine("A")); // the moved items win
    subjects.insert(Id("7"), PreOrderItemList{PreOrderLine("C")});
    EXPECT_EQ(job.GetPreOrders(kSubject, Id("C1"), Id("5")), subjects);
    // The pre-order of no customer stays under the empty customer, a level the target did not have
    // before the move.
    EXPECT_EQ(job.GetPreOrders(kFamily, CObjectID(), Id("5")), OnePreOrder("2", PreOrderLine("B")));
    EXPECT_FALSE(job.HasPreOrders(kSubject, Id("3"))); // the index was built again
    EXPECT_EQ(job.GetOrderSetIds(), (CTheDocumentImpl::OrderSetIds{Id("5")}));
    EXPECT_EQ(log.moves, (std::vector<std::pair<QString, QString>>{{QStringLiteral("5"), QStringLiteral("3")}}));
}

TEST_F(JobFilePreOrders, MovingASetOntoItselfKeepsItsPreOrders)
{
    job.m_preOrderSets = {{Id("3"), QStringLiteral("Spring")}};
    const CObjectID preOrder = job.AddPreOrder(kSubject, {PreOrderLine("A")}, CObjectID(), Id("3"));
    // Source and target are one here, so joining and then dropping the source would delete
    // everything. The set and its pre-order have to be left as they are.
    job.MoveOrderSet(Id("3"), Id("3"));
    EXPECT_EQ(job.GetPreOrders(kSubject, CObjectID(), Id("3")).keys(), QList<CObjectID>{preOrder});
    EXPECT_EQ(job.GetOrderSetIds(), (CTheDocumentImpl::OrderSetIds{Id("3")}));
}

TEST_F(JobFilePreOrders, DeletingAnObjectsPreOrdersTakesItsOrdersOfThatSetAlong)
{
    // Makes an order without items for a given owner and set, the two things that decide whether a
    // deletion takes it along.
    const auto order = [](const char* key, const CObjectRef& owner, const char* set) {
        OrderRecord record = OrderOf(key, 0, {});
        record.Owner = owner;
        record.PreOrderSetID = Id(set);
        return record;
    };
    job.InsertOrder(order("O1", kSubject, "5"));
    job.InsertOrder(order("O2", kSubject, "5"));
    job.InsertOrder(order("O3", kSubject, "6"));
    // This folder has the same id as the subject. Its order must stay, since the owner is matched
    // by kind as well as by id.
    job.InsertOrder(order("O4", Ref(CObjectRef::kFolder, "S1"), "5"));
    job.AddPreOrder(kSubject, {PreOrderLine("A")}, Id("C1"), Id("5"));
    job.AddPreOrder(kSubject, {PreOrderLine("B")}, Id("C2"), Id("5"));
    job.AddPreOrder(kSubject, {PreOrderLine("C")}, Id("C1"), Id("6"));
    // The query brings the index up to date, so that the stale flag seen after the deletion can
    // only come from the deletion.
    job.GetObjectOrderItems(kSubject, {}, {}); // the order-item index is current
    // Cleared for the same reason: inserting the orders is a change too and would hide whether the
    // deletion sets the flag.
    job.m_ordersChanged = false;
    log.processing.clear();
    log.changes.clear();

    job.DeletePreOrders(kSubject, Id("5"));
    // O1 and O2 belong to S1 in set 5 and go. O3 is of set 6 and O4 of the folder, so both stay.
    EXPECT_EQ(job.GetOrderIds(), (QStringList{QStringLiteral("O3"), QStringLiteral("O4")}));
    EXPECT_TRUE(job.m_orderItemIndexStale);
    EXPECT_TRUE(job.m_ordersChanged);
    EXPECT_TRUE(job.GetPreOrders(kSubject, Id("C1"), Id("5")).isEmpty());
    EXPECT_TRUE(job.GetPreOrders(kSubject, Id("C2"), Id("5")).isEmpty());
    EXPECT_FALSE(job.HasPreOrders(kSubject, Id("5")));
    EXPECT_TRUE(job.HasPreOrders(kSubject, Id("6")));
    // Once per customer of the set; the second finds nothing more to take.
    EXPECT_EQ(log.processing, (std::vector<std::string>{"begin", "end", "begin", "end"}));
    // Both customers lose pre-orders, yet the object and set are announced once.
    EXPECT_EQ(log.changes, (std::vector<PreOrderEventLog::Change>{{CObjectRef::kSubject, "S1", "5"}}));
}

struct HasPreOrdersCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must differ from
    // case to case.
    const char* name;
    CObjectRef object;
    const char* orderSet;
    bool expected;
};

class JobFileHasPreOrders : public JobFilePreOrders, public ::testing::WithParamInterface<HasPreOrdersCase> {};

// Subject 7 has pre-orders in set 5 and an emptied entry in set 6.
TEST_P(JobFileHasPreOrders, AnswersForTheObjectsOwnPreOrdersInThatSet)
{
    const CObjectRef subject = Ref(CObjectRef::kSubject, "7");
    job.AddPreOrder(subject, {PreOrderLine("A")}, Id("C1"), Id("5"));
    // Entered directly to get an object entry without a pre-order in it. The entry alone must not
    // count: the answer depends on whether the map holds anything.
    job.m_preOrders[Id("6")][CObjectID()][subject] = PreOrderMap();
    EXPECT_EQ(job.HasPreOrders(GetParam().object, Id(GetParam().orderSet)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobFileHasPreOrders,
    ::testing::Values(HasPreOrdersCase{"SubjectInItsSet", Ref(CObjectRef::kSubject, "7"), "5", true},
                      HasPreOrdersCase{"FolderOfTheSameId", Ref(CObjectRef::kFolder, "7"), "5", false},
                      HasPreOrdersCase{"SubjectInAnotherSet", Ref(CObjectRef::kSubject, "7"), "4", false},
                      HasPreOrdersCase{"SubjectWithAnEmptiedEntry", Ref(CObjectRef::kSubject, "7"), "6", false},
                      HasPreOrdersCase{"AStarIsAnOrdinaryId", Ref(CObjectRef::kSubject, "7"), "*", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobFilePreOrders, AnObjectsPreOrdersComeByOrderSetAndCustomerAndThoseOfItsIdUnderOtherKindsAsEmptyMaps)
{
    const CObjectID first = job.AddPreOrder(kSubject, {PreOrderLine("A")}, Id("C1"), Id("5"));
    const CObjectID second = job.AddPreOrder(kSubject, {PreOrderLine("B")}, CObjectID(), CObjectID());
    // The index is kept by object id alone, without the kind. The folder S1 therefore adds the
    // group of set 5 and customer C2 to the subject's answer, where it has an empty map because
    // nothing in it is the subject's.
    job.AddPreOrder(Ref(CObjectRef::kFolder, "S1"), {PreOrderLine("C")}, Id("C2"), Id("5"));
    const PreOrderGroupMap expected = {
        {{CObjectID(), CObjectID()}, OnePreOrder(second.toLatin1().constData(), PreOrderLine("B"))},
        {{Id("5"), Id("C1")}, OnePreOrder(first.toLatin1().constData(), PreOrderLine("A"))},
        {{Id("5"), Id("C2")}, PreOrderMap()}};
    EXPECT_EQ(job.GetObjectPreOrders(kSubject), expected);
    // The query above built the index. From here on it has to be kept up to date by the changes
    // themselves, which the last check reads directly from the member.
    EXPECT_FALSE(job.m_preOrderIndexStale);
    // While current, the index follows additions and deletions.
    job.AddPreOrder(kSubject, {PreOrderLine("D")}, Id("C3"), Id("6"));
    job.DeletePreOrders(kSubject, Id("5"));
    // The group of set 5 and C1 is gone, as no object with the id S1 has a pre-order there any
    // more. The one of C2 stays because of the folder, and the addition brought the one of set 6
    // and C3.
    EXPECT_EQ(job.m_preOrderIndex.at(Id("S1")),
              (std::set<PreOrderGroupKey>{{CObjectID(), CObjectID()}, {Id("5"), Id("C2")}, {Id("6"), Id("C3")}}));
}

TEST_F(JobFilePreOrders, PreOrderedObjectsComeOncePerCustomerOfTheSet)
{
    job.AddPreOrder(kSubject, {PreOrderLine("A")}, Id("C2"), Id("5"));
    job.AddPreOrder(kFolder, {PreOrderLine("B")}, Id("C1"), Id("5"));
    job.AddPreOrder(kSubject, {PreOrderLine("C")}, Id("C1"), Id("5"));
    job.AddPreOrder(kFamily, {PreOrderLine("D")}, Id("C1"), Id("6"));
    // C1 comes first with the folder and the subject, then C2 with the subject again, so a caller
    // that needs distinct objects has to remove the repeats. The family is in set 6 only.
    EXPECT_EQ(job.GetPreOrderedObjects(Id("5")), (CTheDocumentImpl::ObjectRefs{kFolder, kSubject, kSubject}));
    EXPECT_TRUE(job.GetPreOrderedObjects(Id("7")).empty());
}

TEST_F(JobFilePreOrders, ReplacingKeepsThePreOrdersOfTheSetsOtherCustomers)
{
    job.AddPreOrder(kSubject, {PreOrderLine("A")}, Id("C1"), Id("5"));
    job.AddPreOrder(kSubject, {PreOrderLine("B")}, Id("C1"), Id("5"));
    const CObjectID other = job.AddPreOrder(kSubject, {PreOrderLine("C")}, Id("C2"), Id("5"));
    log.changes.clear();
    // Both pre-orders of C1, A and B, give way to one with a new id. Deleting by object and set,
    // as DeletePreOrders does, would take the one of C2 as well.
    const CObjectID made = job.ReplacePreOrders(kSubject, {PreOrderLine("D")}, Id("C1"), Id("5"));
    EXPECT_EQ(job.GetPreOrders(kSubject, Id("C1"), Id("5")), OnePreOrder(made.toLatin1().constData(), PreOrderLine("D")));
    EXPECT_EQ(job.GetPreOrders(kSubject, Id("C2"), Id("5")), OnePreOrder(other.toLatin1().constData(), PreOrderLine("C")));
    // Removing the old ones and adding the new one are announced as a single change.
    EXPECT_EQ(log.changes, (std::vector<PreOrderEventLog::Change>{{CObjectRef::kSubject, "S1", "5"}}));
}

TEST_F(JobFilePreOrders, UpdatingFindsThePreOrderUnderAnySetAndCustomerAndNamesThatSet)
{
    // Another object's pre-order under no set and no customer, so that the one looked for is not
    // the only one in the table.
    job.AddPreOrder(kFamily, {PreOrderLine("A")}, CObjectID(), CObjectID());
    const CObjectID preOrder = job.AddPreOrder(kSubject, {PreOrderLine("B"), PreOrderLine("C")}, Id("C1"), Id("5"));
    log.changes.clear();
    // Only the id is given, so set, customer and object have to be found from it. The new list
    // replaces the old one whole: the two lines B and C become the single line D.
    job.UpdatePreOrder(preOrder, {PreOrderLine("D")});
    EXPECT_EQ(job.GetPreOrders(kSubject, Id("C1"), Id("5")), OnePreOrder(preOrder.toLatin1().constData(), PreOrderLine("D")));
    EXPECT_EQ(log.changes, (std::vector<PreOrderEventLog::Change>{{CObjectRef::kSubject, "S1", "5"}}));

    // Saved and opened again so that the job starts unmodified; otherwise the last check would see
    // the earlier changes.
    SaveAndClose();
    Open();
    document.Connect(&log);
    log.changes.clear();
    // An unknown id changes nothing: no event, no mark, and no new pre-order under 99.
    job.UpdatePreOrder(Id("99"), {PreOrderLine("E")});
    EXPECT_TRUE(log.changes.empty());
    EXPECT_FALSE(job.IsModified());
}

// Each change marks the job modified and the pre-orders changed, and the save writes it: the
// job opened again holds what the change left.
struct PreOrderChangeCase {
    const char* name;
    // Run on the reopened job; it must make a real change to the entries that SetUp stored, or the
    // checks for the marks fail.
    std::function<void(CTheDocumentImpl&)> change;
};

class JobFilePreOrderChanges : public JobFilePreOrders, public ::testing::WithParamInterface<PreOrderChangeCase> {
protected:
    // The base has to run first, since it makes and opens the job. The seeded entries are then
    // saved and read back, so each case starts with stored data and an unmodified job.
    void SetUp() override
    {
        JobFilePreOrders::SetUp();
        job.m_preOrderSets = {{Id("3"), QStringLiteral("Spring")}};
        job.m_preOrders[Id("3")][Id("C1")][kSubject] = OnePreOrder("1", PreOrderLine("A"));
        job.m_preOrders[CObjectID()][CObjectID()][kFolder] = OnePreOrder("2", PreOrderLine("B"));
        job.m_preOrdersChanged = true;
        SaveAndClose();
        Open();
    }
};

TEST_P(JobFilePreOrderChanges, MarkTheJobAndAreInTheFileAfterASave)
{
    ASSERT_FALSE(job.IsModified());
    GetParam().change(job);
    EXPECT_TRUE(job.IsModified());
    EXPECT_TRUE(job.m_preOrdersChanged);
    // Copies, because the job is closed and opened again before they are compared with what was
    // read.
    const PreOrderTable preOrders = job.m_preOrders;
    const OrderSetTable sets = job.m_preOrderSets;
    SaveAndClose();
    Open();
    EXPECT_EQ(job.m_preOrderSets, sets);
    // What the save leaves out: a level with no pre-order of any kind under it.
    PreOrderTable withoutEmpty = preOrders;
    // Drops objects whose map is empty, such as one left by a deletion. The levels of customer and
    // set are not removed, and the table read back is treated alike, so those levels still have to
    // agree.
    for (auto& [orderSet, customers] : withoutEmpty)
        for (auto& [customer, objects] : customers)
            std::erase_if(objects, [](const auto& entry) { return entry.second.isEmpty(); });
    PreOrderTable reopened = job.m_preOrders;
    for (auto& [orderSet, customers] : reopened)
        for (auto& [customer, objects] : customers)
            std::erase_if(objects, [](const auto& entry) { return entry.second.isEmpty(); });
    EXPECT_EQ(reopened, withoutEmpty);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobFilePreOrderChanges,
    ::testing::Values(
        PreOrderChangeCase{"AddOrderSet", [](CTheDocumentImpl& b) { b.AddOrderSet(QStringLiteral("Fall")); }},
        PreOrderChangeCase{"RenameOrderSet", [](CTheDocumentImpl& b) { b.RenameOrderSet(Id("3"), QStringLiteral("Fall")); }},
        PreOrderChangeCase{"RemoveOrderSet", [](CTheDocumentImpl& b) { b.RemoveOrderSet(Id("3")); }},
        PreOrderChangeCase{"MoveOrderSet", [](CTheDocumentImpl& b) { b.MoveOrderSet(CObjectID(), Id("3")); }},
        PreOrderChangeCase{"AddPreOrder",
                           [](CTheDocumentImpl& b) { b.AddPreOrder(kFamily, {PreOrderLine("C")}, Id("C2"), Id("3")); }},
        PreOrderChangeCase{"ReplacePreOrders",
                           [](CTheDocumentImpl& b) { b.ReplacePreOrders(kSubject, {PreOrderLine("C")}, Id("C1"), Id("3")); }},
        PreOrderChangeCase{"DeletePreOrders", [](CTheDocumentImpl& b) { b.DeletePreOrders(kFolder, CObjectID()); }},
        PreOrderChangeCase{"UpdatePreOrder", [](CTheDocumentImpl& b) { b.UpdatePreOrder(Id("1"), {PreOrderLine("C", 4)}); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
