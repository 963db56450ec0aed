// The orders step of a transfer between two job files: which orders arrive, what of them is
// mapped into the target, and the backgrounds their images use, with the box that asks when
// a background's bitmap cannot be had.
#include "../../foundation/testpictures.h"
#include "../filecommands/filecommandtest.h"

#include "document/details/itemrecord.h"
#include "document/merge/mergeevents.h"
#include "foundation/errors/myexception.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "win/hresult.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace filecommandtest {
namespace {

// A job file whose background bitmaps cannot be had the first times they are asked for.
class FlakyBackgroundsJobFile final : public CTheDocumentQZH {
public:
    using CTheDocumentQZH::CTheDocumentQZH;

    // Each call is counted before it can throw, so a failed load counts as well. With failures at
    // 1 the first call throws and leaves failures at 0, and the second returns the bitmap the base
    // class loads.
    ImageBitmap LoadBackgroundBitmap(const CObjectID& background) override
    {
        ++loads;
        if (failures > 0) {
            --failures;
            throw CMyException(E_CANNOT_FIND_IMAGE_FILE, "the background file is missing");
        }
        return CTheDocumentQZH::LoadBackgroundBitmap(background);
    }

    // How many of the coming loads still throw. It starts at 0, so a test that leaves it alone
    // gets the base class's behaviour and only the count in loads.
    int failures = 0;
    int loads = 0;
};

// Counts the merge's end.
class MergeEnds : public EventSink {
public:
    // Events of other kinds fail the cast and add 0, so the sink can stay connected to a target
    // through a whole merge.
    bool OnEvent(EventSource*, Event& event) override
    {
        ends += dynamic_cast<MergeEndEvent*>(&event) ? 1 : 0;
        return true;
    }
    int ends = 0;
};

QString Q(const char* text)
{
    return QString::fromLatin1(text);
}

// An item for the subject's key whose one product shows the images, each on the background
// of the key given (none for an empty key).
OrderItem ItemFor(const char* itemKey, const QString& subjectKey, const std::vector<const char*>& backgrounds = {},
                  const char* preOrder = "")
{
    OrderItem item;
    item.OrderItemKey = Q(itemKey);
    item.TargetType = OrderItem::kTargetSubject;
    item.TargetKey = subjectKey;
    item.PreOrderID = CObjectID(Q(preOrder));
    OrderComponent component;
    component.ProductKey = Q("P1");
    // An empty key still adds an image, with the image key "IMG-" and an empty background key;
    // that is how a test gets an image without a background.
    for (const char* background : backgrounds) {
        OrderComponentImage image;
        // The image key is derived from the background's, so "BG-BLUE" gives "IMG-BG-BLUE". Two
        // uses of one background in an item thus share an image key too.
        image.ImageKey = Q("IMG-") + Q(background);
        image.BackgroundKey = Q(background);
        component.Images.append(image);
    }
    item.Components.append(component);
    return item;
}

// The items' own OrderKey is not set here; the tests read it back from the target, where it has to
// equal the key of the order that holds the item. The object is the fixture's subject s1 in each
// order, whatever the owner is.
OrderRecord OrderOf(const char* key, const CObjectRef& owner, const QList<OrderItem>& items, const char* set = "")
{
    OrderRecord order;
    order.Source = 1;
    order.OrderKey = Q(key);
    order.Owner = owner;
    order.Object = CObjectRef(CObjectRef::kSubject, CObjectID(Q("s1")));
    order.PreOrderSetID = CObjectID(Q(set));
    order.Lastname = Q("Smith");
    order.Items = items;
    return order;
}

// Two job files of the flaky kind: the source with a subject s1 (key SUBJKEY1) and two
// backgrounds, and an empty target.
class OrderMerge : public FileCommandTest {
protected:
    void SetUp() override
    {
        testpictures::RegisterEngines();
        // The registration has to stand before the first document is made, because its factory is
        // what supplies the flaky back end and notes its pointer in made_.
        m_kind = std::make_unique<BackEndRegistration>(
            kJobFileBackEnd, typeid(FlakyBackgroundsJobFile),
            [this](CTheDocument& owner) -> std::shared_ptr<CTheDocumentImpl> {
                auto made = std::make_shared<FlakyBackgroundsJobFile>(owner);
                made_.push_back(made.get());
                return made;
            });
        const NewJobParameters empty{{QStringLiteral("Empty"), oleauto::Variant(true)}};
        source = std::make_unique<CTheDocument>(kJobFileBackEnd);
        ASSERT_TRUE(source->NewJob(QString(), 0, empty, true));
        // made_.back() is the source's back end only until the target is made, so each pointer is
        // taken directly after its own document's NewJob.
        sourceBackEnd = made_.back();
        target = std::make_unique<CTheDocument>(kJobFileBackEnd);
        ASSERT_TRUE(target->NewJob(QString(), 0, empty, true));
        targetBackEnd = made_.back();
        // Only the target is listened to, since it is the document that runs the merge.
        target->Connect(&ends);

        // The subject goes straight into the back end's entities, which lets the test fix both its
        // id and its key. Orders refer to it in two ways: owner and object by the id s1, items by
        // the key SUBJKEY1.
        CItemRecord subject;
        subject.SubjectID = CObjectID(Q("s1"));
        subject.SubjectKey = Q("SUBJKEY1");
        subject.Label = Q("Ann");
        sourceBackEnd->GetEntities().Subjects.Add(subject);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_FALSE(source->AddBackgroundImage(Q("BG-BLUE"), Q("blue"), QString(), picture).isEmpty());
        picture.fill(Qt::red);
        ASSERT_FALSE(source->AddBackgroundImage(Q("BG-RED"), Q("red"), QString(), picture).isEmpty());
    }
    void TearDown() override
    {
        // The sink is disconnected while the target still exists. The registration goes last,
        // after both documents that were made through it.
        target->Disconnect(&ends);
        target.reset();
        source.reset();
        m_kind.reset();
    }

    // Key option 0 keeps the source's keys and 1 gives new ones. The first of the two flags is the
    // choice to copy the offer, which is off here.
    void Merge(std::uint8_t keyOption = 0) { target->MergeJobFrom(*source, keyOption, 0, false, false); }

    std::unique_ptr<CTheDocument> source;
    std::unique_ptr<CTheDocument> target;
    // Non-owning views of the back ends inside the two documents. They dangle once TearDown has
    // reset the documents.
    FlakyBackgroundsJobFile* sourceBackEnd = nullptr;
    FlakyBackgroundsJobFile* targetBackEnd = nullptr;
    MergeEnds ends;

private:
    std::unique_ptr<BackEndRegistration> m_kind;
    std::vector<FlakyBackgroundsJobFile*> made_;
};

TEST_F(OrderMerge, OnlyATransferWithTheOrdersFlagCopiesOrders)
{
    sourceBackEnd->InsertOrder(OrderOf("O1", CObjectRef(), {ItemFor("I1", Q("SUBJKEY1"))}));

    // The two masks differ in their low three bits, 101 here and 010 below. Bit 0x02 is the only
    // one the second has and the first lacks, so it is the one that brings the orders.
    target->CopyJobFrom(*source, 0, 0, false, false, 0xF5);
    EXPECT_TRUE(targetBackEnd->GetOrderIds().isEmpty());
    // Without the offer's bit, as the delete command's backup asks.
    target->CopyJobFrom(*source, 0, 0, false, false, 0xF2);
    EXPECT_EQ(targetBackEnd->GetOrderIds(), QStringList{Q("O1")});
}

// Merging the same job twice: the keys compared are the source's, so only new keys copy the
// orders again.
struct TwiceCase {
    const char* name;
    std::uint8_t keyOption;
    // How many times each source order is in the target after both merges.
    int copies;
};

class OrderMergeTwice : public OrderMerge, public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(OrderMergeTwice, CopiesEachOrderOnceUnlessKeysAreNew)
{
    // O1 has two items and O2 has none, so an order without items has to arrive as well. The key X
    // belongs to no subject and does not hold its item back.
    sourceBackEnd->InsertOrder(OrderOf("O1", CObjectRef(), {ItemFor("I1", Q("SUBJKEY1")), ItemFor("I2", Q("X"))}));
    sourceBackEnd->InsertOrder(OrderOf("O2", CObjectRef(), {}));

    Merge(GetParam().keyOption);
    Merge(GetParam().keyOption);

    const QStringList keys = targetBackEnd->GetOrderIds();
    // Two source orders, so 2 keys when the keys are kept and 4 when each merge makes new ones.
    ASSERT_EQ(keys.size(), 2 * GetParam().copies);
    for (const QString& key : keys) {
        const OrderRecord order = targetBackEnd->GetOrder(key);
        for (const OrderItem& item : order.Items)
            EXPECT_EQ(item.OrderKey, key);
    }
    if (GetParam().keyOption == 1) {
        QStringList itemKeys;
        for (const QString& key : keys)
            for (const OrderItem& item : targetBackEnd->GetOrder(key).Items)
                itemKeys.append(item.OrderItemKey);
        // O1 brings two items in each of the two merges and O2 brings none, which makes 4. The
        // size has to be read before the next line, because removeDuplicates changes the list; its
        // result is the number of entries removed, so 0 means that the keys all differ.
        EXPECT_EQ(itemKeys.size(), 4);
        EXPECT_EQ(itemKeys.removeDuplicates(), 0);
        EXPECT_FALSE(itemKeys.contains(Q("I1")));
        EXPECT_FALSE(keys.contains(Q("O1")));
    } else {
        EXPECT_EQ(keys, (QStringList{Q("O1"), Q("O2")}));
    }
}

INSTANTIATE_TEST_SUITE_P(KeyOptions, OrderMergeTwice,
                         ::testing::Values(TwiceCase{"KeysKept", 0, 1}, TwiceCase{"NewKeys", 1, 2}),
                         [](const ::testing::TestParamInfo<TwiceCase>& info) { return std::string(info.param.name); });

TEST_F(OrderMerge, AnOrderTheTargetHasIsSkippedAlsoWithNewKeys)
{
    // The target holds the source's own key O1 before the merge, so the order is skipped even
    // though a copy would have got a new key. In the test above the first merge stored its copies
    // under new keys, so the second found no O1 to skip.
    sourceBackEnd->InsertOrder(OrderOf("O1", CObjectRef(), {}));
    targetBackEnd->InsertOrder(OrderOf("O1", CObjectRef(), {}));

    Merge(1);

    EXPECT_EQ(targetBackEnd->GetOrderIds(), QStringList{Q("O1")});
}

TEST_F(OrderMerge, OwnersSetsAndPreOrdersAreMappedOrClearedAndTheRestIsCopied)
{
    // O1's owner is the subject that the merge brings along. The customer c1 and the family "gone"
    // exist in neither job, so the merge has nothing to map them to.
    sourceBackEnd->InsertOrder(OrderOf("O1", CObjectRef(CObjectRef::kSubject, CObjectID(Q("s1"))),
                                       {ItemFor("I1", Q("SUBJKEY1"), {}, "p1")}, "set1"));
    sourceBackEnd->InsertOrder(OrderOf("O2", CObjectRef(CObjectRef::kCustomer, CObjectID(Q("c1"))), {}));
    sourceBackEnd->InsertOrder(OrderOf("O3", CObjectRef(CObjectRef::kFamily, CObjectID(Q("gone"))), {}));

    Merge();

    const OrderRecord mapped = targetBackEnd->GetOrder(Q("O1"));
    // The subject arrives under its old id in the empty target, so the mapped owner reads the same
    // as in the source. The set and the pre-order have no counterpart there and are cleared.
    EXPECT_EQ(mapped.Owner, CObjectRef(CObjectRef::kSubject, CObjectID(Q("s1"))));
    EXPECT_TRUE(mapped.PreOrderSetID.isEmpty());
    ASSERT_EQ(mapped.Items.size(), 1);
    EXPECT_TRUE(mapped.Items[0].PreOrderID.isEmpty());
    EXPECT_EQ(mapped.Items[0].TargetKey, Q("SUBJKEY1"));
    EXPECT_EQ(mapped.Object, CObjectRef(CObjectRef::kSubject, CObjectID(Q("s1"))));
    EXPECT_EQ(mapped.Lastname, Q("Smith"));
    // Owners the merge did not map keep their kind.
    EXPECT_EQ(targetBackEnd->GetOrder(Q("O2")).Owner, CObjectRef(CObjectRef::kCustomer, CObjectID()));
    EXPECT_EQ(targetBackEnd->GetOrder(Q("O3")).Owner, CObjectRef(CObjectRef::kFamily, CObjectID()));
}

TEST_F(OrderMerge, WithNewKeysAnItemFollowsItsMergedObjectToItsNewKey)
{
    sourceBackEnd->InsertOrder(OrderOf("O1", CObjectRef(),
                                       {ItemFor("I1", Q("SUBJKEY1"), {"BG-BLUE"}), ItemFor("I2", Q("NOBODY"))}));

    Merge(1);

    const QStringList keys = targetBackEnd->GetOrderIds();
    ASSERT_EQ(keys.size(), 1);
    const OrderRecord order = targetBackEnd->GetOrder(keys.front());
    const std::vector<CObjectID> subjects = target->GetSubjects();
    ASSERT_EQ(subjects.size(), 1u);
    // The subject's key must really have changed, or the comparison of the item's target key below
    // would also hold for an item that was merely copied.
    const QString newSubjectKey = target->GetSubjectKey(subjects.front());
    ASSERT_FALSE(newSubjectKey.isEmpty());
    ASSERT_NE(newSubjectKey, Q("SUBJKEY1"));
    ASSERT_EQ(order.Items.size(), 2);
    EXPECT_EQ(order.Items[0].TargetKey, newSubjectKey);
    // No merged subject had the key NOBODY, so the item keeps it unchanged.
    EXPECT_EQ(order.Items[1].TargetKey, Q("NOBODY"));
    // Component images keep their keys.
    ASSERT_EQ(order.Items[0].Components.size(), 1);
    EXPECT_EQ(order.Items[0].Components[0].Images[0].ImageKey, Q("IMG-BG-BLUE"));
    EXPECT_EQ(order.Items[0].Components[0].Images[0].BackgroundKey, Q("BG-BLUE"));
}

TEST_F(OrderMerge, EachBackgroundIsCopiedOnceUnderItsKeyAndCode)
{
    // BG-BLUE is used three times over two orders, BG-RED once, and one image has no background.
    // That makes two loads in all: a background is loaded at its first use only, also across
    // orders, and the empty key asks for nothing.
    sourceBackEnd->InsertOrder(
        OrderOf("O1", CObjectRef(), {ItemFor("I1", Q("SUBJKEY1"), {"BG-BLUE", "", "BG-BLUE"}), ItemFor("I2", Q("X"))}));
    sourceBackEnd->InsertOrder(OrderOf("O2", CObjectRef(), {ItemFor("I3", Q("SUBJKEY1"), {"BG-RED", "BG-BLUE"})}));

    Merge();

    EXPECT_EQ(sourceBackEnd->loads, 2);
    EXPECT_EQ(targetBackEnd->GetBackgrounds().size(), 2u);
    const CObjectID blue = target->FindBackgroundByKey(Q("BG-BLUE"));
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_EQ(target->GetBackgroundCode(blue), Q("blue"));
    EXPECT_FALSE(target->FindBackgroundByKey(Q("BG-RED")).isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// The answer to the box of a background that cannot be had.
struct BoxCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool copied;
    bool aborted;
};

class OrderMergeBackgroundBox : public OrderMerge, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(OrderMergeBackgroundBox, RetryLoadsAgainIgnoreGoesOnWithoutItAbortEndsTheMerge)
{
    // The background is used twice: an ignored one is not asked for again.
    sourceBackEnd->InsertOrder(OrderOf("O1", CObjectRef(), {ItemFor("I1", Q("SUBJKEY1"), {"BG-BLUE", "BG-BLUE"})}));
    // One failure is enough for all three answers: Retry succeeds at its second load, while Ignore
    // and Abort never load again. A box shown a second time would appear as a second entry in
    // messages.
    sourceBackEnd->failures = 1;
    messageAnswers = {GetParam().answer};

    try {
        Merge();
        // Reached only when the merge returns normally, which is wrong for Abort. The catch block
        // checks the opposite, and prints the error if an answer that should go on has thrown.
        EXPECT_FALSE(GetParam().aborted) << "the merge went on";
    } catch (const CMyException& error) {
        EXPECT_TRUE(GetParam().aborted) << error.what();
        EXPECT_EQ(error.GetHResult(), E_ABORT);
    }

    QString expected = LoadStringResource(IDS_CANNOT_ACCESS_BACKGROUND);
    // The box names the background by its code "blue", not by its key BG-BLUE.
    expected.replace(Q("%1!s!"), Q("blue"));
    EXPECT_EQ(messages, QStringList{expected});
    EXPECT_EQ(!target->FindBackgroundByKey(Q("BG-BLUE")).isEmpty(), GetParam().copied);
    // An ignored background does not hold its order back: O1 arrives though BG-BLUE is missing in
    // the target. After an abort the target has no order at all.
    EXPECT_EQ(targetBackEnd->GetOrderIds().size(), GetParam().aborted ? 0 : 1);
    // The end event comes once for each answer, so listeners hear of the end of an aborted merge
    // too.
    EXPECT_EQ(ends.ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, OrderMergeBackgroundBox,
                         ::testing::Values(BoxCase{"Retry", QMessageBox::Retry, true, false},
                                           BoxCase{"Ignore", QMessageBox::Ignore, false, false},
                                           BoxCase{"Abort", QMessageBox::Abort, false, true}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(OrderMerge, TheOfferAndTheOrderedProductsComeWithTheCopyOfferChoice)
{
    OfferRecord offer;
    offer.Present = true;
    offer.OfferKey = Q("OFFER-1");
    ASSERT_TRUE(source->SaveOffer(offer, {}));
    ProductRecord product;
    product.ProductKey = Q("P1");
    product.Code = Q("8x10");
    source->SaveProduct({product});

    // The same target is merged into twice. The first run, without the choice, must leave it
    // without an offer, so the offer found after the second can only have come through the flag.
    target->MergeJobFrom(*source, 0, 0, false, false);
    EXPECT_FALSE(target->GetOffer().Present);
    target->MergeJobFrom(*source, 0, 0, true, false);
    EXPECT_TRUE(target->GetOffer().Present);
    EXPECT_EQ(target->GetOffer().OfferKey, Q("OFFER-1"));
    EXPECT_EQ(targetBackEnd->GetProduct(Q("P1")).Code, Q("8x10"));
}

} // namespace
} // namespace filecommandtest
