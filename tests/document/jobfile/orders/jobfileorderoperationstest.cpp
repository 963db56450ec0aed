// The job file's order operations on the job in memory: the per-object queries through the
// order-item index, the items texts, the assignment of items and the subject candidates.
#include "orderjobfixture.h"

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"
#include "document/detailfieldset.h"
#include "document/orders/orderevents.h"

#include <string>
#include <typeinfo>

namespace {

// Works on orders of a job in memory and checks what the order-item index, the order texts, the
// assignment of items and the search for subjects give back. Inserted orders are found through
// their items' target kind and key, which the job resolves to an object. The index is built by the
// first query and kept up to date afterwards, so several tests query once before they change
// anything. Tests of the modified mark save first, which clears it, and a sink on the document
// collects the identifications raised.
CObjectRef Ref(std::int32_t kind, const char* id)
{
    return CObjectRef(kind, CObjectID(QString::fromLatin1(id)));
}

// Remembers the identifications raised.
class IdentifiedLog : public EventSink {
public:
    bool OnEvent(EventSource*, Event& event) override
    {
        // The event is copied, since the reference is only good during the call.
        if (const auto* identified = dynamic_cast<OrderItemIdentifiedEvent*>(&event))
            events.push_back(*identified);
        return false;
    }
    std::vector<OrderItemIdentifiedEvent> events;
};

// A new job with a folder, a family and a subject of known keys.
class JobFileOrderOperations : public OrderJobFileTest {
protected:
    void SetUp() override
    {
        NewJobWithOneOfEachKind();
        // Connected after the job is made, so the log holds only what the test itself raises.
        document.Connect(&identified);
    }

    // The (order key, item key) of each item the query gives.
    std::vector<std::pair<QString, QString>> ItemsOf(const CObjectRef& object, const QList<std::int32_t>& groups = {},
                                                    const QList<std::int32_t>& variants = {})
    {
        // Empty groups and variants, the defaults, do not restrict the query.
        std::vector<std::pair<QString, QString>> keys;
        for (const OrderItemWithOrder& entry : job.GetObjectOrderItems(object, groups, variants))
            keys.emplace_back(entry.OrderKey, entry.Item.OrderItemKey);
        return keys;
    }

    IdentifiedLog identified;
};

using Keys = std::vector<std::pair<QString, QString>>;

TEST_F(JobFileOrderOperations, TheIndexIsBuiltAtTheFirstQueryAndThenFollowsInsertsAndDeletes)
{
    job.InsertOrder(OrderOf("O1", 0, {{OrderItem::kTargetSubject, "subject-key"}}));
    EXPECT_TRUE(job.m_orderItemIndexStale); // an insert before the first query builds nothing
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kSubject, "S1")), (Keys{{"O1", "O1-0"}}));
    EXPECT_FALSE(job.m_orderItemIndexStale);
    // A mark the build would not make: it stays, so the next queries do not build again.
    job.m_orderItemIndex[Ref(CObjectRef::kSubject, "mark")];
    // The key is matched without regard to case: "SUBJECT-KEY" is entered under the same subject
    // S1.
    job.InsertOrder(OrderOf("O2", 0, {{OrderItem::kTargetSubject, "SUBJECT-KEY"}, {OrderItem::kTargetFolder, "folder-key"}}));
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kSubject, "S1")), (Keys{{"O1", "O1-0"}, {"O2", "O2-0"}}));
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kFolder, "F1")), (Keys{{"O2", "O2-1"}}));
    job.DeleteOrder(QStringLiteral("O1"));
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kSubject, "S1")), (Keys{{"O2", "O2-0"}}));
    // The mark is still there after an insert, a delete and four queries, so the index was changed
    // in place and not built anew.
    EXPECT_EQ(job.m_orderItemIndex.count(Ref(CObjectRef::kSubject, "mark")), 1u);
}

// Items are numbered by position. Items 2 and 3 carry the subject's key but target a ticket and
// the job, so S1 gets only items 0 and 1. Two items of one order for the same object are both
// kept.
TEST_F(JobFileOrderOperations, ItemsAreIndexedByTheirTargetOnly)
{
    job.InsertOrder(OrderOf("O1", 0,
                            {{OrderItem::kTargetSubject, "subject-key"},
                             {OrderItem::kTargetSubject, "subject-key"},
                             {OrderItem::kTargetTicket, "subject-key"},
                             {OrderItem::kTargetJob, "subject-key"},
                             {OrderItem::kTargetFamily, "family-key"},
                             {OrderItem::kTargetSubject, "nobody"}}));
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kSubject, "S1")), (Keys{{"O1", "O1-0"}, {"O1", "O1-1"}}));
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kFamily, "M1")), (Keys{{"O1", "O1-4"}}));
    // A key that names nobody is entered under the kind without an id.
    EXPECT_EQ(ItemsOf(CObjectRef(CObjectRef::kSubject, CObjectID())), (Keys{{"O1", "O1-5"}}));
}

// An empty list means no restriction on that side.
struct SourceCase {
    const char* name;
    QList<std::int32_t> groups;
    QList<std::int32_t> variants;
    Keys expected;
};

class ObjectOrderSources : public JobFileOrderOperations, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ObjectOrderSources, SelectTheOrdersOfTheGroupsAndVariants)
{
    // One order for each source from 0 to 4, all for the same folder, so only the source decides.
    // The temporary byte array lives until the whole InsertOrder expression ends, which keeps the
    // pointer valid for OrderOf.
    for (std::int32_t source = 0; source <= 4; ++source)
        job.InsertOrder(OrderOf(QStringLiteral("O%1").arg(source).toLatin1().constData(), source,
                                {{OrderItem::kTargetFolder, "folder-key"}}));
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kFolder, "F1"), GetParam().groups, GetParam().variants), GetParam().expected);
}

// Groups 0 and 1 cover sources 0 to 2, and variant 2 covers sources 2 and 4. When both lists are
// given an order must pass both: group 2 with variant 1 leaves source 3 alone.
INSTANTIATE_TEST_SUITE_P(
    , ObjectOrderSources,
    ::testing::Values(
        SourceCase{"All", {}, {}, {{"O0", "O0-0"}, {"O1", "O1-0"}, {"O2", "O2-0"}, {"O3", "O3-0"}, {"O4", "O4-0"}}},
        SourceCase{"GroupsZeroAndOne", {0, 1}, {}, {{"O0", "O0-0"}, {"O1", "O1-0"}, {"O2", "O2-0"}}},
        SourceCase{"VariantTwo", {}, {2}, {{"O2", "O2-0"}, {"O4", "O4-0"}}},
        SourceCase{"GroupTwoVariantOne", {2}, {1}, {{"O3", "O3-0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two packages of the offer; item lines of the package key, copies and options.
class JobFileOrderTexts : public JobFileOrderOperations {
protected:
    void SetUp() override
    {
        JobFileOrderOperations::SetUp();
        OfferRecord offer;
        offer.Present = true;
        offer.AddPackage(PackageRecord{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("Basic"), {}});
        offer.AddPackage(PackageRecord{QStringLiteral("P2"), QStringLiteral("B"), QStringLiteral("Large"), {}});
        job.SaveOffer(offer, {});
    }

    // Builds an order from short lines, all for the same subject, so that the texts differ only by
    // package, copies and options.
    static OrderRecord Order(const char* key, std::int32_t source, const char* orderSet,
                             const std::vector<std::tuple<const char*, std::int32_t, const char*>>& lines)
    {
        OrderRecord order = OrderOf(key, source, {});
        order.PreOrderSetID = CObjectID(QString::fromLatin1(orderSet));
        for (const auto& [package, copies, options] : lines) {
            OrderItem item = OrderOf(key, source, {{OrderItem::kTargetSubject, "subject-key"}}).Items.at(0);
            // Each item is taken from a one-item order and would have the same key, "O1-0".
            // Appending the current count gives "O1-00", "O1-01" and so on, which keeps them
            // distinct.
            item.OrderItemKey += QString::number(order.Items.size());
            item.PackageKey = QString::fromLatin1(package);
            item.Copies = copies;
            item.PackageOptions = QString::fromLatin1(options);
            order.Items.append(item);
        }
        return order;
    }
};

// The two P1 lines add up to "[A] x 2". A single copy shows no number, the options appear without
// their tags, and the parts are sorted by code, since B was entered first.
TEST_F(JobFileOrderTexts, SumTheCopiesPerPackageCodeAndOptions)
{
    job.InsertOrder(Order("O1", 0, "", {{"P2", 1, "<portrait>glossy</portrait>"}, {"P1", 1, ""}, {"P1", 1, ""}}));
    EXPECT_EQ(job.GetOrderText(QStringLiteral("O1")), QStringLiteral("[A] x 2 / [B] (glossy)"));
    EXPECT_EQ(job.GetOrderText(QStringLiteral("none")), QString());
}

// "*" takes orders of any set, an empty filter only those without a set, and "7" only those of set
// 7. O3 has no set but source 3, so it never counts: with it the first text would end in "x 4".
TEST_F(JobFileOrderTexts, OfAnObjectTakeTheOrderSetsTheFilterNamesAndTheFirstSourcesOnly)
{
    job.InsertOrder(Order("O1", 0, "", {{"P1", 1, ""}}));
    job.InsertOrder(Order("O2", 2, "7", {{"P2", 3, ""}}));
    job.InsertOrder(Order("O3", 3, "", {{"P2", 1, ""}}));
    const CObjectRef subject = Ref(CObjectRef::kSubject, "S1");
    EXPECT_EQ(job.GetOrdersText(subject, QStringLiteral("*")), QStringLiteral("[A] / [B] x 3"));
    EXPECT_EQ(job.GetOrdersText(subject, QString()), QStringLiteral("[A]"));
    EXPECT_EQ(job.GetOrdersText(subject, QStringLiteral("7")), QStringLiteral("[B] x 3"));
}

// Deleting a key that no order has still raises the begin and end events and marks the job
// modified.
TEST_F(JobFileOrderOperations, InsertAndDeleteAreBracketedAndMarkTheJobModified)
{
    ASSERT_TRUE(job.Save());
    // The log also holds the events of making and saving the job. Clearing it leaves only those of
    // the delete.
    events.types.clear();
    job.DeleteOrder(QStringLiteral("none"));
    EXPECT_EQ(events.Count<ProcessOrdersBeginEvent>(), 1);
    EXPECT_EQ(events.Count<ProcessOrdersEndEvent>(), 1);
    EXPECT_TRUE(job.IsModified());
    EXPECT_EQ(job.m_orders.Count(), 0);
}

// The target an item must have once it is assigned to the object.
struct IdentifyCase {
    const char* name;
    CObjectRef object;
    std::int32_t targetType;
    QString targetKey; // for the job: none, its own key is taken
};

class OrderItemIdentification : public JobFileOrderOperations, public ::testing::WithParamInterface<IdentifyCase> {};

TEST_P(OrderItemIdentification, AssignsTheItemToTheObjectsKey)
{
    // The item starts without a target, so the type and key found later come from the assignment.
    job.InsertOrder(OrderOf("O1", 0, {{OrderItem::kTargetNone, ""}}));
    ASSERT_TRUE(job.Save());
    job.IdentifyOrderItem(QStringLiteral("O1-0"), 2, GetParam().object);
    // Read again by its key, to see what the job holds after the change.
    const OrderItem item = job.GetOrderItem(QStringLiteral("O1-0"));
    EXPECT_EQ(item.TargetType, GetParam().targetType);
    EXPECT_EQ(item.TargetKey, GetParam().object.Kind == CObjectRef::kJob ? job.GetJobKey() : GetParam().targetKey);
    EXPECT_EQ(item.IdentificationStatus, 2);
    EXPECT_TRUE(job.IsModified());
    // An ASSERT, because the checks below index the first event.
    ASSERT_EQ(identified.events.size(), 1u);
    EXPECT_EQ(identified.events[0].OrderKey, QStringLiteral("O1"));
    EXPECT_EQ(identified.events[0].OrderItemKey, QStringLiteral("O1-0"));
    EXPECT_EQ(identified.events[0].IdentificationStatus, 2);
    EXPECT_EQ(identified.events[0].ObjectKind, GetParam().object.Kind);
    EXPECT_EQ(identified.events[0].ObjectId, GetParam().object.Id);
}

// A ticket gives the item no target: type none and an empty key. The status and the event come all
// the same.
INSTANTIATE_TEST_SUITE_P(
    , OrderItemIdentification,
    ::testing::Values(IdentifyCase{"Subject", Ref(CObjectRef::kSubject, "S1"), OrderItem::kTargetSubject, "subject-key"},
                      IdentifyCase{"Family", Ref(CObjectRef::kFamily, "M1"), OrderItem::kTargetFamily, "family-key"},
                      IdentifyCase{"Folder", Ref(CObjectRef::kFolder, "F1"), OrderItem::kTargetFolder, "folder-key"},
                      IdentifyCase{"Job", Ref(CObjectRef::kJob, ""), OrderItem::kTargetJob, ""},
                      IdentifyCase{"Ticket", Ref(CObjectRef::kTicket, "T1"), OrderItem::kTargetNone, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An item key that matches nothing is ignored quietly, in contrast to deleting an unknown order,
// which marks the job.
TEST_F(JobFileOrderOperations, IdentifyingAnItemNoOrderHoldsChangesAndRaisesNothing)
{
    job.InsertOrder(OrderOf("O1", 0, {{OrderItem::kTargetNone, ""}}));
    ASSERT_TRUE(job.Save());
    job.IdentifyOrderItem(QStringLiteral("other"), 2, Ref(CObjectRef::kSubject, "S1"));
    EXPECT_TRUE(identified.events.empty());
    EXPECT_FALSE(job.IsModified());
    EXPECT_EQ(job.GetOrderItem(QStringLiteral("O1-0")).TargetType, OrderItem::kTargetNone);
}

TEST_F(JobFileOrderOperations, AnIdentifiedItemMovesInTheIndex)
{
    job.InsertOrder(OrderOf("O1", 0, {{OrderItem::kTargetFolder, "folder-key"}}));
    // This query builds the index, so the assignment below has to move an entry that already
    // exists.
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kFolder, "F1")), (Keys{{"O1", "O1-0"}}));
    job.IdentifyOrderItem(QStringLiteral("O1-0"), 1, Ref(CObjectRef::kSubject, "S1"));
    EXPECT_TRUE(ItemsOf(Ref(CObjectRef::kFolder, "F1")).empty());
    EXPECT_EQ(ItemsOf(Ref(CObjectRef::kSubject, "S1")), (Keys{{"O1", "O1-0"}}));
}

// The second call with key "k" takes the place of the first, so the map ends with one entry, the
// subject.
TEST_F(JobFileOrderOperations, AnAddedIdentificationReplacesTheKeysObjectAndMarksTheJobModified)
{
    ASSERT_TRUE(job.Save());
    job.AddIdentifiedLookup(QStringLiteral("k"), Ref(CObjectRef::kFolder, "F1"));
    job.AddIdentifiedLookup(QStringLiteral("k"), Ref(CObjectRef::kSubject, "S1"));
    EXPECT_EQ(job.GetIdentifiedLookups(), (IdentifiedLookupMap{{QStringLiteral("k"), Ref(CObjectRef::kSubject, "S1")}}));
    EXPECT_TRUE(job.IsModified());
}

// Subjects with the names, unique values and home folders of the list.
class SubjectCandidates : public OrderJobFileTest {
protected:
    void SetUp() override
    {
        NewJob();
        AddFolder("F1", "folder-key", "Class 5A");
        DetailFields fields;
        for (const auto& [name, special] : {std::pair{"Last", DetailSpecialLastName},
                                            std::pair{"First", DetailSpecialFirstName},
                                            std::pair{"Number", DetailSpecialUnique}}) {
            DetailFieldDef field;
            field.Name = QString::fromLatin1(name);
            field.Special = special;
            fields.Add(field);
        }
        // The ids are read back from the job's stored fields, because the local definitions were
        // given none. Positions 0, 1 and 2 are last name, first name and unique value, the order
        // in which Subject writes its texts.
        job.SetSubjectDetailFields(fields);
        const DetailFields& stored = job.GetDetailFieldSet().ItemFields;
        for (int i = 0; i < 3; ++i)
            fieldIds[i] = stored.GetAt(i).Id;
    }

    // The id also serves as the subject's key. An empty text stores no value at all, and an empty
    // folder leaves the home folder unset.
    void Subject(const char* id, const char* last, const char* first = "", const char* unique = "",
                 const char* folder = "")
    {
        DetailValues values;
        const char* texts[] = {last, first, unique};
        for (int i = 0; i < 3; ++i) {
            if (*texts[i])
                values.SetValue(fieldIds[i], oleauto::Variant(QString::fromUtf8(texts[i])));
        }
        AddSubject(id, id, values);
        // Comes after AddSubject, since it refers to the subject by its id.
        if (*folder)
            job.SetSubjectHomeFolder(CObjectID(QString::fromLatin1(id)), CObjectID(QString::fromLatin1(folder)));
    }

    // (label, id) of every candidate.
    std::vector<std::pair<QString, QString>> Candidates(const COrderItemIdentifiySubject& identification)
    {
        std::vector<std::pair<QString, QString>> pairs;
        // The iterator stands before the first candidate, so Next() must be called before a label
        // or object is read. The loop checks for null again because EXPECT_NE does not stop the
        // function.
        const auto iterator = job.GetIdentifyCandidates(identification);
        EXPECT_NE(iterator, nullptr);
        while (iterator && iterator->Next()) {
            EXPECT_EQ(iterator->GetObject().Kind, CObjectRef::kSubject);
            pairs.emplace_back(iterator->GetLabel(), iterator->GetObject().Id);
        }
        return pairs;
    }

    // A text left empty sets no condition. The last one, extra, is free text.
    static COrderItemIdentifiySubject Named(const char* last, const char* first = "", const char* unique = "",
                                            const char* folder = "", const char* extra = "")
    {
        return COrderItemIdentifiySubject(QString::fromUtf8(last), QString::fromUtf8(first), QString::fromUtf8(unique),
                                          QString::fromUtf8(folder), QString::fromUtf8(extra));
    }

    CObjectID fieldIds[3];
};

using Pairs = std::vector<std::pair<QString, QString>>;

TEST_F(SubjectCandidates, AreTheSubjectsWhoseTextsBeginWithTheIdentificationsInAnyCase)
{
    Subject("1", "Smith", "Ann", "77", "F1");
    Subject("2", "SMYTHE", "Bo");
    Subject("3", "sm");
    Subject("4", "S");
    // "S" is shorter than the wanted "sm" and drops out. Matching ignores case but sorting does
    // not: 'M' comes before 'm' and 'S' before 's', which puts SMYTHE before Smith and sm last.
    // Missing parts leave their punctuation in the label.
    EXPECT_EQ(Candidates(Named("sm")), (Pairs{{"SMYTHE, Bo () []", "2"}, {"Smith, Ann (77) [Class 5A]", "1"}, {"sm,  () []", "3"}}));
    EXPECT_EQ(Candidates(Named("", "an")), (Pairs{{"Smith, Ann (77) [Class 5A]", "1"}}));
    EXPECT_EQ(Candidates(Named("", "", "7")), (Pairs{{"Smith, Ann (77) [Class 5A]", "1"}}));
    EXPECT_EQ(Candidates(Named("", "", "", "class 5")), (Pairs{{"Smith, Ann (77) [Class 5A]", "1"}}));
    // The conditions must hold for one and the same subject: "Smith" fits only subject 1 and "Bo"
    // only subject 2.
    EXPECT_TRUE(Candidates(Named("Smith", "Bo")).empty());
}

// Free text is not compared with the subjects, so no condition is left and both are listed, sorted
// by label and not by the order they were added.
TEST_F(SubjectCandidates, OnlyAFreeTextListsEverySubject)
{
    Subject("1", "Smith");
    Subject("2", "Jones");
    EXPECT_EQ(Candidates(Named("", "", "", "", "anything")), (Pairs{{"Jones,  () []", "2"}, {"Smith,  () []", "1"}}));
}

// With equal labels numeric ids go by value, 9 before 10, where a plain text comparison would put
// "10" first. A1 follows the numbers. The subjects are added in the reverse order, so the sequence
// cannot come from insertion.
TEST_F(SubjectCandidates, EqualLabelsComeInTheOrderOfTheIds)
{
    Subject("A1", "abc");
    Subject("10", "abc");
    Subject("9", "abc");
    EXPECT_EQ(Candidates(Named("abc")), (Pairs{{"abc,  () []", "9"}, {"abc,  () []", "10"}, {"abc,  () []", "A1"}}));
}

} // namespace
