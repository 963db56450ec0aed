/*
 * Builds the job the order-writing tests run against and the order they write. SetUp opens a job
 * on the probe back end, inserts one row for each object an order can name and keeps the row ids
 * by key, so FullOrder can refer to the same objects by key and by id. The event log is connected
 * to the document at the end of SetUp and disconnected in TearDown, so its entries belong to the
 * test body. AddPackPage works on components already written to the tables and finds them through
 * the key of their item.
 */
#include "sqlorderwriteprobe.h"

#include "document/orders/ordertestdata.h"

#include "document/orders/orderevents.h"

// Tells the events apart by dynamic_cast, and an event of another type leaves no entry. Entries
// keep the order of arrival, so a test can check that "begin" comes before an "item changed 1/A"
// and "end" after it.
bool OrderEventLog::OnEvent(EventSource*, Event& event)
{
    if (dynamic_cast<ProcessOrdersBeginEvent*>(&event))
        entries.push_back("begin");
    else if (dynamic_cast<ProcessOrdersEndEvent*>(&event))
        entries.push_back("end");
    else if (auto* removed = dynamic_cast<QueueRemoveEvent*>(&event))
        entries.push_back("queue remove " + removed->PackPageId.toStdString() + "/" + removed->QueueId.toStdString());
    else if (auto* changed = dynamic_cast<OrderItemChangedEvent*>(&event))
        entries.push_back("item changed " + changed->OrderKey.toStdString() + "/" + changed->OrderItemKey.toStdString());
    return false;
}

void SqlOrderWriteTest::SetUp()
{
    SqlDocumentTest::SetUp();
    // The base fixture can skip or fail without throwing, so the flags are checked before any row
    // is inserted. Leaving here keeps job at 0, which TearDown relies on.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The job comes first because Job() puts its id into most of the inserts below.
    job = AddJob("Orders job", "ORDERJOB");
    Orders().OpenAs(job, QStringLiteral("Orders job"));
    // Id() reads this map with at(), which throws for a key that was not entered here.
    ids["CUST1"] = Insert("INSERT INTO Customers (CustomerKey) VALUES ('CUST1')");
    ids["SUBJ1"] = Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + Job() + ",'SUBJ1')");
    ids["FAM1"] = Insert("INSERT INTO Families (JobID,FamilyKey) VALUES (" + Job() + ",'FAM1')");
    ids["FOLD1"] = Insert("INSERT INTO Folders (JobID,FolderKey) VALUES (" + Job() + ",'FOLD1')");
    ids["TK1"] = Insert("INSERT INTO Tickets (JobID,TicketKey) VALUES (" + Job() + ",'TK1')");
    // The pre-order belongs to SUBJ1, so that subject's id has to be in the map already.
    ids["PRE1"] = Insert("INSERT INTO PreOrders (SubjectID) VALUES (" + Id("SUBJ1") + ")");
    // Only the package row needs the offer's id, so it stays out of the map.
    const std::int32_t offer = Insert("INSERT INTO Offers (OfferKey,Code) VALUES ('OFR','OC')");
    ids["PK1"] = Insert("INSERT INTO Packages (OfferID,PackageKey,Code,Name) VALUES (" + std::to_string(offer)
                        + ",'PK1','PC','PN')");
    ids["PROD1"] = Insert("INSERT INTO Products (ProductKey,Code,Description,Type) VALUES ('PROD1','PRC','Print',0)");
    ids["RET"] = Insert("INSERT INTO Products (ProductKey,Code,Description,Type) VALUES ('RET','RC','Retouch',5)");
    ids["IMG1"] = Insert("INSERT INTO Images (JobID,ImageKey) VALUES (" + Job() + ",'IMG1')");
    ids["BG1"] = Insert("INSERT INTO Backgrounds (JobID,BackgroundKey) VALUES (" + Job() + ",'BG1')");
    // Connected last, so nothing raised while the job was being opened gets into the log.
    Document().Connect(&events);
}

void SqlOrderWriteTest::TearDown()
{
    // A job of 0 means SetUp left early and never connected the log. Disconnecting comes before
    // the base teardown, while the document is still there to ask.
    if (job != 0)
        Document().Disconnect(&events);
    SqlDocumentTest::TearDown();
}

std::shared_ptr<sqlbackendtest::OpenedSqlBackEnd> SqlOrderWriteTest::MakeDocumentBackEnd(CTheDocument& document)
{
    // Orders() casts the back end to SqlOrderProbe without a check, so this must keep making that
    // type, and DocumentBackEndType() must name the same one.
    return std::make_shared<SqlOrderProbe>(Server(), &document);
}

std::type_index SqlOrderWriteTest::DocumentBackEndType() const
{
    return typeid(SqlOrderProbe);
}

namespace {

// The texts are derived from the item key, so values that end up on the wrong item show: item "A"
// gets "Qual A" and "opt=A", item "B" gets "Qual B" and "opt=B".
OrderItem Item(const QString& orderKey, const QString& itemKey, std::int32_t targetType, const QString& targetKey)
{
    OrderItem item(itemKey, orderKey, targetType, targetKey, QStringLiteral("OFR"), QStringLiteral("PK1"),
                   QStringLiteral("PC"), QStringLiteral("PN"), QStringLiteral("Qual ") + itemKey,
                   QStringLiteral("opt=") + itemKey, 2);
    item.Cost = 4.25;
    return item;
}

OrderComponent Component(const QString& productKey, const QString& code, const QString& description)
{
    OrderComponent component;
    component.ProductKey = productKey;
    component.ProductCode = code;
    component.ProductDescription = description;
    component.ProductOptions = QStringLiteral("gloss");
    component.TemplateCode = QStringLiteral("TPL");
    component.Copies = 3;
    component.DigitalDPI = 300;
    return component;
}

} // namespace

OrderRecord SqlOrderWriteTest::FullOrder(const QString& key) const
{
    // The order's own members as the order list's tests make them, with the customer and the
    // creation time of this job's rows.
    OrderRecord order = ordertest::MakeOrder(1);
    order.OrderKey = key;
    order.Source = 1;
    order.OrderCreated = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    order.CustomerKey = QStringLiteral("CUST1");
    // The customer is named twice, by key above and by row id here, and both must mean the CUST1
    // row.
    order.Owner = CObjectRef(CObjectRef::kCustomer, CObjectID(QString::fromStdString(Id("CUST1"))));
    order.Object = CObjectRef();
    order.PreOrderSetID = CObjectID();

    OrderItem subject = Item(key, QStringLiteral("A"), OrderItem::kTargetSubject, QStringLiteral("SUBJ1"));
    // PRE1 was inserted for SUBJ1, the same subject this item targets.
    subject.PreOrderID = CObjectID(QString::fromStdString(Id("PRE1")));
    OrderComponent print = Component(QStringLiteral("PROD1"), QStringLiteral("PRC"), QStringLiteral("Print"));
    // Both entries use the same image, and only the first has a background, so the pair covers a
    // component image with and without one.
    print.Images = {OrderComponentImage{1, QStringLiteral("IMG1"), QStringLiteral("BG1")},
                    OrderComponentImage{2, QStringLiteral("IMG1"), QString()}};
    subject.Components = {print, Component(QStringLiteral("RET"), QStringLiteral("RC"), QStringLiteral("Retouch"))};
    subject.Texts = {{QStringLiteral("size"), QStringLiteral("S")}, {QStringLiteral("Name"), QStringLiteral("Ann")}};
    subject.IdentificationStatus = 2;
    subject.Contact = OrderItemContact{QStringLiteral("Ann"), QStringLiteral("555"), QStringLiteral("ann@x"),
                                       QStringLiteral("call")};
    subject.Identification = std::make_shared<COrderItemIdentifiySubject>(
        QStringLiteral("Doe"), QStringLiteral("Jane"), QStringLiteral("ID7"), QStringLiteral("Class 1"),
        QStringLiteral("x"));

    // Same subject and retouch product as item A, but without texts, contact, identification or
    // pre-order.
    OrderItem second = Item(key, QStringLiteral("A2"), OrderItem::kTargetSubject, QStringLiteral("SUBJ1"));
    second.Components = {Component(QStringLiteral("RET"), QStringLiteral("RC"), QStringLiteral("Retouch"))};

    OrderItem family = Item(key, QStringLiteral("B"), OrderItem::kTargetFamily, QStringLiteral("FAM1"));
    family.IdentificationStatus = 3;
    family.Identification = std::make_shared<COrderItemIdentifiyFamily>(
        QStringLiteral("Does"), QStringLiteral("Jane+John"), QStringLiteral("FID"), QStringLiteral("Set"),
        QStringLiteral("y"));

    OrderItem folder = Item(key, QStringLiteral("C"), OrderItem::kTargetFolder, QStringLiteral("FOLD1"));
    folder.IdentificationStatus = 0;
    // The identification object exists but its four texts are null, which differs from the items
    // below that have no identification object at all.
    folder.Identification = std::make_shared<COrderItemIdentifiyFolder>(QString(), QString(), QString(), QString());

    OrderItem ticket = Item(key, QStringLiteral("D"), OrderItem::kTargetTicket, QStringLiteral("TK1"));
    ticket.Components = {Component(QStringLiteral("PROD1"), QStringLiteral("PRC"), QStringLiteral("Print"))};
    // Component() set 300; 0 here makes this print differ from the one in item A, which has the
    // same product.
    ticket.Components.front().DigitalDPI = 0;
    OrderItem wholeJob = Item(key, QStringLiteral("E"), OrderItem::kTargetJob, QStringLiteral("ORDERJOB"));
    OrderItem none = Item(key, QStringLiteral("F"), OrderItem::kTargetNone, QString());
    order.Items = {subject, second, family, folder, ticket, wholeJob, none};
    return order;
}

// MIN picks the component with the lowest id among those of items with this key. The key is
// matched over all orders, so it should be unique in the tables when this is called. An aggregate
// without GROUP BY yields one row even when nothing matches, and the component is then NULL.
std::int32_t SqlOrderWriteTest::AddPackPage(const std::string& itemKey, std::int32_t queue)
{
    return Insert("INSERT INTO PackPages (QueueID,OrderComponentID) SELECT " + std::to_string(queue)
                  + ",MIN(OrderComponentID) FROM OrderComponents INNER JOIN OrderItems USING (OrderItemID) "
                    "WHERE OrderItemKey='"
                  + itemKey + "'");
}
