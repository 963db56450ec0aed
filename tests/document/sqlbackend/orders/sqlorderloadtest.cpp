// Loading a job's orders from the job database into the order cache: where each column
// lands, the rows left out, the failures and the number of statements.
#include "sqlorderprobe.h"

#include "document/sql/sqlerror.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Gives the kind as a number and the id, such as "2:15" for a subject with row id 15. A reference
// that was not set reads "0:".
QString Ref(const CObjectRef& ref)
{
    return QString::number(ref.Kind) + u':' + ref.Id;
}

// Gives "none" where the item has no identification, otherwise its kind and its field texts, such
// as "2:Doe|Jane|ID7|Class 1|x". The kind in front tells subject, folder and family rows apart
// even when their texts agree.
QString Identification(const OrderItem& item)
{
    if (!item.Identification)
        return QStringLiteral("none");
    return QString::number(item.Identification->GetKind()) + u':' + item.Identification->GetFieldTexts().join(u'|');
}

// Writes a component as eight fields parted by bars, the last being its images parted by commas,
// and parts components by semicolons. A component with no product and one copy gives five empty
// fields, 1, 0 and no images: "|||||1|0|".
QString Components(const OrderItem& item)
{
    QStringList parts;
    for (const OrderComponent& c : item.Components) {
        QStringList images;
        for (const OrderComponentImage& image : c.Images)
            images.append(QString::number(image.Sequence) + u'/' + image.ImageKey + u'/' + image.BackgroundKey);
        parts.append(QStringList{c.ProductKey, c.ProductCode, c.ProductDescription, c.ProductOptions, c.TemplateCode,
                                 QString::number(c.Copies), QString::number(c.DigitalDPI), images.join(u',')}
                         .join(u'|'));
    }
    return parts.join(u';');
}

QString Texts(const OrderItem& item)
{
    QStringList texts;
    for (const auto& [name, value] : item.Texts)
        texts.append(name + u'=' + value);
    return texts.join(u',');
}

// The line type has to be named in the call, as in Lines<OrderCost>, because it can't be deduced
// from a lambda passed for a std::function.
template <typename Line>
QString Lines(const QList<Line>& lines, const std::function<QString(const Line&)>& text)
{
    QStringList parts;
    for (const Line& line : lines)
        parts.append(text(line));
    return parts.join(u',');
}

// One order written with every column the load reads, items of each kind of target and
// identification. Its ids, by the names the expected texts use ("$customer" and so on).
class SqlOrderLoad : public SqlOrderTest {
protected:
    void SetUp() override
    {
        SqlOrderTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only ids that an expected text mentions go into the map; the others are needed just
        // while the rows are written.
        ids["$customer"] = Insert("INSERT INTO Customers (CustomerKey) VALUES ('CUST1')");
        ids["$subject"] = AddSubject("SUBJ1");
        const std::int32_t family = Insert("INSERT INTO Families (JobID,FamilyKey) VALUES (" + Job() + ",'FAM1')");
        const std::int32_t folder = Insert("INSERT INTO Folders (JobID,FolderKey) VALUES (" + Job() + ",'FOLD1')");
        const std::int32_t ticket = Insert("INSERT INTO Tickets (JobID,TicketKey) VALUES (" + Job() + ",'TK1')");
        ids["$preorder"] = Insert("INSERT INTO PreOrders (SubjectID,PreOrderSetID) VALUES ("
                                  + std::to_string(ids["$subject"]) + ",77)");
        const std::int32_t offer = Insert("INSERT INTO Offers (OfferKey,Code) VALUES ('OFR','OC')");
        const std::int32_t package = Insert("INSERT INTO Packages (OfferID,PackageKey,Code,Name) VALUES ("
                                            + std::to_string(offer) + ",'PK1','PC','PN')");
        const std::int32_t product =
            Insert("INSERT INTO Products (ProductKey,Code,Description) VALUES ('PROD1','PRC','Print')");
        const std::int32_t image = Insert("INSERT INTO Images (JobID,ImageKey) VALUES (" + Job() + ",'IMG1')");
        const std::int32_t background =
            Insert("INSERT INTO Backgrounds (JobID,BackgroundKey) VALUES (" + Job() + ",'BG1')");

        // The amounts run from 1.5 to 10.5 without a repeat, so a value that lands in the wrong
        // field changes the text of its case. Source 0 together with a customer is what fills the
        // owner and object references.
        const std::int32_t order = Insert(
            "INSERT INTO Orders (JobID,OrderKey,OrderCreated,OrderDate,Source,CustomerID,Language,ProductsCost,"
            "OptionsCost,Discount,Deductions,PostageCost,Surcharge,Tax,TaxIncluded,CcSurcharge,Currency,Lastname,"
            "Firstname,Address,City,State,Postal,Country,CountryCode,DeliveryOptionCode,Email,Notes,Paid,PmtMethod,"
            "PmtReference,PmtCcType,PmtCcNumber,PmtAmount,PmtCurrency,PmtFailureReason,Existence) VALUES ("
            + Job() + ",'O1','2026-03-04 05:06:07','2026-03-05',0," + std::to_string(ids["$customer"])
            + ",'de',1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,9.5,'EUR','Last','First','Street 1','Town','ST','12345',"
              "'Land','LD','POST','a@b.c','note',1,'card','ref','visa','4111',10.5,'USD','declined',2)");
        // Item A has both a subject and a folder, which shows that the subject is taken as its
        // target.
        const std::int32_t a = AddItem(order, "A",
                                       ",SubjectID,FolderID,PreOrderID,PackageID,PackageQualifier,PackageOptions,Copies,Cost",
                                       "," + std::to_string(ids["$subject"]) + "," + std::to_string(folder) + ","
                                           + std::to_string(ids["$preorder"]) + "," + std::to_string(package)
                                           + ",'Q','opt=1',3,9.25");
        AddItem(order, "B", ",FamilyID", "," + std::to_string(family));
        AddItem(order, "C", ",FolderID", "," + std::to_string(folder));
        AddItem(order, "D", ",TicketID", "," + std::to_string(ticket));
        AddItem(order, "E", ",JobID", "," + Job());
        const std::int32_t f = AddItem(order, "F");
        const std::int32_t b = ItemId("B");
        const std::int32_t c = ItemId("C");

        // The identification rows are spread on purpose: A has a status, a contact and a subject,
        // B a family without a status, C and D a status alone, E nothing, and F a subject and a
        // folder.
        const std::string itemA = std::to_string(a);
        Run("INSERT INTO OrderItemIdentifyStatus (OrderItemID,Status) VALUES (" + itemA + ",2)");
        Run("INSERT INTO OrderItemIdentifyContacts (OrderItemID,Name,Phone,Email,Notes) VALUES (" + itemA
            + ",'Ann','555','ann@x','call')");
        Run("INSERT INTO OrderItemIdentifySubjects (OrderItemID,Lastname,Firstname,ID,Folder,Extra) VALUES (" + itemA
            + ",'Doe','Jane','ID7','Class 1','x')");
        Run("INSERT INTO OrderItemIdentifyFamilies (OrderItemID,Name,Members,ID,Folder,Extra) VALUES ("
            + std::to_string(b) + ",'Does','Jane+John','FID','Class 2','y')");
        // A status with no contact, subject, family or folder row beside it is not taken over: C's
        // 5 and D's 9 are both expected to read -1.
        Run("INSERT INTO OrderItemIdentifyStatus (OrderItemID,Status) VALUES (" + std::to_string(c) + ",5)");
        // F gets a subject row and a folder row, and the load is expected to keep the folder.
        Run("INSERT INTO OrderItemIdentifySubjects (OrderItemID,Lastname) VALUES (" + std::to_string(f) + ",'Roe')");
        Run("INSERT INTO OrderItemIdentifyFolders (OrderItemID,Name,ID,Folder,Extra) VALUES (" + std::to_string(f)
            + ",'Class 3','GID','School','z')");
        Run("INSERT INTO OrderItemIdentifyStatus (OrderItemID,Status) VALUES (" + std::to_string(ItemId("D"))
            + ",9)");

        // Its images are stored with the sequences 2, 1 and NULL. They are expected back as 1 and
        // then 2, without the one that has no sequence.
        const std::int32_t component =
            Insert("INSERT INTO OrderComponents (OrderItemID,ProductID,ProductOptions,TemplateCode,Copies,DigitalDPI) "
                   "VALUES (" + itemA + "," + std::to_string(product) + ",'gloss','TPL',2,300)");
        // This component names no product, yet it must still be loaded, with empty product texts
        // and its one copy.
        Insert("INSERT INTO OrderComponents (OrderItemID,Copies) VALUES (" + itemA + ",1)");
        const std::string img = std::to_string(image);
        for (const std::string& row : {"2," + img + ",NULL", "1," + img + "," + std::to_string(background),
                                       "NULL," + img + ",NULL"})
            Run("INSERT INTO OrderComponentImages (OrderComponentID,Sequence,ImageID,BackgroundID) VALUES ("
                + std::to_string(component) + "," + row + ")");
        // Names are matched without regard to case, so 'frame' is a second 'Frame' and the first
        // value, oak, stays. Rows whose name or value is NULL are dropped, which leaves Frame and
        // Size.
        for (const char* row : {"'Frame','oak'", "'frame','pine'", "NULL,'lost'", "'Mat',NULL", "'Size','5x7'"})
            Run("INSERT INTO OrderItemText (OrderItemID,Name,Value) VALUES (" + itemA + "," + row + ")");

        const std::string o = std::to_string(order);
        // c2 is stored before c1, so the expected text can tell row order from an order by code.
        Run("INSERT INTO OrderCosts (OrderID,Code,Amount) VALUES (" + o + ",'c2',2.25),(" + o + ",'c1',1.25)");
        Run("INSERT INTO OrderSurcharges (OrderID,Code,Amount) VALUES (" + o + ",'s1',0.5)");
        Run("INSERT INTO OrderTaxes (OrderID,Type,TaxRate,ExTaxAmount,TaxAmount) VALUES (" + o + ",'VAT',19,100,19)");
    }

    // Looks the row id up by item key, for items whose id was not kept when they were added. The
    // key must exist, as std::stoi throws on text that is not a number.
    std::int32_t ItemId(const std::string& key)
    {
        return std::stoi(Scalar("SELECT OrderItemID FROM OrderItems WHERE OrderItemKey='" + key + "'"));
    }

    // The text with each id name replaced by the id.
    QString Expected(const char* text) const
    {
        // With a customer row id of 12, "7:$customer" becomes "7:12". Names are replaced wherever
        // they occur, so no name in the map may be the beginning of another.
        QString expected = QString::fromUtf8(text);
        for (const auto& [name, id] : ids)
            expected.replace(QString::fromLatin1(name.c_str()), QString::number(id));
        return expected;
    }

    // The database assigns these ids while SetUp runs, long after the table of cases was built,
    // which is why the cases hold names instead of numbers.
    std::map<std::string, std::int32_t> ids;
};

// One check of the loaded order: read turns the part in question into text, and expected is the
// text it must give once the id names are replaced.
struct ColumnCase {
    const char* name;
    std::function<QString(const OrderRecord&)> read;
    const char* expected;
};

// GoogleTest finds this by the type of its argument and prints the case name on a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const ColumnCase& column, std::ostream* os)
{
    *os << column.name;
}

// Whole numbers and amounts share this function: an int 2 gives "2" and 9.25 gives "9.25". The
// default format keeps six significant digits, enough for the values stored here.
QString N(double value)
{
    return QString::number(value);
}

// A position past the end gives an empty item, so when items are missing the cases fail on their
// text instead of reading outside the list. The item is static because a reference to it is
// returned.
const OrderItem& Item(const OrderRecord& order, int position)
{
    static const OrderItem kMissing;
    return position < order.Items.size() ? order.Items[position] : kMissing;
}

// Gives the target type as a number and the target's key, such as "0:SUBJ1"; an item without a
// target reads "-1:".
QString Target(const OrderItem& item)
{
    return QString::number(item.TargetType) + u':' + item.TargetKey;
}

// The names also become the names of the tests, so they must be unique and consist of letters,
// digits or underscores.
const ColumnCase kColumnCases[] = {
    {"OrderKey", [](const OrderRecord& o) { return o.OrderKey; }, "O1"},
    {"OrderCreated", [](const OrderRecord& o) { return o.OrderCreated.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); },
     "2026-03-04 05:06:07"},
    {"OrderDate", [](const OrderRecord& o) { return o.OrderDate.toString(Qt::ISODate); }, "2026-03-05"},
    {"Source", [](const OrderRecord& o) { return N(o.Source); }, "0"},
    {"OwnerIsTheCustomer", [](const OrderRecord& o) { return Ref(o.Owner); }, "7:$customer"},
    {"CustomerKey", [](const OrderRecord& o) { return o.CustomerKey; }, "CUST1"},
    {"ObjectIsTheFirstItemsSubject", [](const OrderRecord& o) { return Ref(o.Object); }, "2:$subject"},
    {"Costs", [](const OrderRecord& o) {
         // Surcharge and TaxIncluded are left to a case of their own, which is why 6.5 and 8.5 are
         // absent from the expected list.
         return QStringList{N(o.ProductsCost), N(o.OptionsCost), N(o.Discount), N(o.Deductions), N(o.PostageCost),
                            N(o.Tax), N(o.CcSurcharge)}.join(u',');
     }, "1.5,2.5,3.5,4.5,5.5,7.5,9.5"},
    {"Currency", [](const OrderRecord& o) { return o.Currency; }, "EUR"},
    {"Names", [](const OrderRecord& o) { return o.Lastname + u',' + o.Firstname; }, "Last,First"},
    {"Address", [](const OrderRecord& o) {
         return QStringList{o.Address, o.City, o.State, o.Postal, o.Country, o.CountryCode, o.DeliveryOptionCode}
             .join(u',');
     }, "Street 1,Town,ST,12345,Land,LD,POST"},
    {"EmailAndNotes", [](const OrderRecord& o) { return o.Email + u',' + o.Notes; }, "a@b.c,note"},
    {"Paid", [](const OrderRecord& o) { return N(o.Paid); }, "1"},
    {"Payment", [](const OrderRecord& o) {
         return QStringList{o.PmtMethod, o.PmtReference, o.PmtCcType, o.PmtCcNumber, N(o.PmtAmount), o.PmtCurrency,
                            o.PmtFailureReason}.join(u',');
     }, "card,ref,visa,4111,10.5,USD,declined"},
    {"Existence", [](const OrderRecord& o) { return N(o.Existence); }, "2"},
    {"PreOrderSetOfTheFirstItem", [](const OrderRecord& o) { return o.PreOrderSetID; }, "77"},
    {"Language", [](const OrderRecord& o) { return o.Language; }, "de"},
    {"SurchargeAndTaxIncluded", [](const OrderRecord& o) { return N(o.Surcharge) + u',' + N(o.TaxIncluded); }, "6.5,8.5"},
    {"CostLinesInRowOrder", [](const OrderRecord& o) {
         return Lines<OrderCost>(o.Costs, [](const OrderCost& l) { return l.Code + u'=' + N(l.Amount); });
     }, "c2=2.25,c1=1.25"},
    {"SurchargeLines", [](const OrderRecord& o) {
         return Lines<OrderSurcharge>(o.Surcharges, [](const OrderSurcharge& l) { return l.Code + u'=' + N(l.Amount); });
     }, "s1=0.5"},
    {"TaxLines", [](const OrderRecord& o) {
         return Lines<OrderTax>(o.Taxes, [](const OrderTax& l) {
             return QStringList{l.Type, N(l.TaxRate), N(l.ExTaxAmount), N(l.TaxAmount)}.join(u':');
         });
     }, "VAT:19:100:19"},
    {"ItemsInRowOrder", [](const OrderRecord& o) {
         // Each item also carries the key of its order, so both are checked: "A@O1" is item A held
         // by order O1.
         QStringList keys;
         for (const OrderItem& item : o.Items)
             keys.append(item.OrderItemKey + u'@' + item.OrderKey);
         return keys.join(u',');
     }, "A@O1,B@O1,C@O1,D@O1,E@O1,F@O1"},
    {"SubjectTargetBeforeFolder", [](const OrderRecord& o) { return Target(Item(o, 0)); }, "0:SUBJ1"},
    {"FamilyTarget", [](const OrderRecord& o) { return Target(Item(o, 1)); }, "4:FAM1"},
    {"FolderTarget", [](const OrderRecord& o) { return Target(Item(o, 2)); }, "1:FOLD1"},
    {"TicketTarget", [](const OrderRecord& o) { return Target(Item(o, 3)); }, "2:TK1"},
    {"JobTarget", [](const OrderRecord& o) { return Target(Item(o, 4)); }, "3:ORDERJOB"},
    {"NoTarget", [](const OrderRecord& o) { return Target(Item(o, 5)); }, "-1:"},
    {"Package", [](const OrderRecord& o) {
         const OrderItem& i = Item(o, 0);
         return QStringList{i.OfferKey, i.PackageKey, i.PackageCode, i.PackageName, i.PackageQualifier,
                            i.PackageOptions, N(i.Copies), N(i.Cost)}.join(u',');
     }, "OFR,PK1,PC,PN,Q,opt=1,3,9.25"},
    {"ItemPreOrder", [](const OrderRecord& o) { return Item(o, 0).PreOrderID; }, "$preorder"},
    {"ComponentsWithImagesInSequenceAndNullSequenceLeftOut", [](const OrderRecord& o) { return Components(Item(o, 0)); },
     "PROD1|PRC|Print|gloss|TPL|2|300|1/IMG1/BG1,2/IMG1/;|||||1|0|"},
    {"TextsFirstOfANameAndNullsLeftOut", [](const OrderRecord& o) { return Texts(Item(o, 0)); }, "Frame=oak,Size=5x7"},
    {"StatusWithAnIdentifyRow", [](const OrderRecord& o) { return N(Item(o, 0).IdentificationStatus); }, "2"},
    {"StatusWithoutIdentifyRowsStaysUnset", [](const OrderRecord& o) {
         // Items C and D have the statuses 5 and 9 in the database, but no other identification
         // row.
         return N(Item(o, 2).IdentificationStatus) + u',' + N(Item(o, 3).IdentificationStatus);
     }, "-1,-1"},
    {"Contact", [](const OrderRecord& o) {
         const OrderItemContact& c = Item(o, 0).Contact;
         return QStringList{c.Name, c.Phone, c.Email, c.Notes}.join(u',');
     }, "Ann,555,ann@x,call"},
    {"SubjectIdentification", [](const OrderRecord& o) { return Identification(Item(o, 0)); }, "2:Doe|Jane|ID7|Class 1|x"},
    {"FamilyIdentification", [](const OrderRecord& o) { return Identification(Item(o, 1)); },
     "4:Does|Jane+John|FID|Class 2|y"},
    {"SubjectAndFolderRowsGiveTheFolder", [](const OrderRecord& o) { return Identification(Item(o, 5)); },
     "1:Class 3|GID|School|z"},
    {"NoIdentification", [](const OrderRecord& o) { return Identification(Item(o, 4)); }, "none"},
};

// Joins the full order with one column case. SetUp runs for each case, so each one loads from a
// fresh back end state and doesn't depend on the others.
class SqlOrderColumns : public SqlOrderLoad, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SqlOrderColumns, LandWhereTheRecordKeepsThem)
{
    const OrderRecord order = backEnd->LoadOrders(QStringLiteral("O1"));
    EXPECT_EQ(GetParam().read(order), Expected(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Columns, SqlOrderColumns, ::testing::ValuesIn(kColumnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Orders of the job beside the full one.
class SqlOrderLoadRules : public SqlOrderTest {};

TEST_F(SqlOrderLoadRules, AnOrderWithoutItemsHasNoneAndWithoutCustomerOrSourceZeroNoReferences)
{
    // O2 has an item for a subject but source 2, and its owner and object must both stay unset:
    // the item's subject alone doesn't fill them.
    const std::int32_t subject = AddSubject("SUBJ1");
    const std::int32_t order = AddOrder("O2", 2);
    AddItem(order, "I1", ",SubjectID", "," + std::to_string(subject));
    AddOrder("O3", 0);

    const OrderRecord withItem = backEnd->LoadOrders(QStringLiteral("O2"));
    EXPECT_EQ(Ref(withItem.Owner), QStringLiteral("0:"));
    EXPECT_EQ(Ref(withItem.Object), QStringLiteral("0:"));
    const OrderRecord empty = backEnd->LoadOrders(QStringLiteral("O3"));
    EXPECT_TRUE(empty.Items.isEmpty());
    EXPECT_EQ(Ref(empty.Owner), QStringLiteral("0:")) << "source 0 without items or customer";
}

TEST_F(SqlOrderLoadRules, OrdersStoredAfterTheKeySnapshotAreLeftOutWhole)
{
    AddOrder("O1");
    // The hook runs inside the load, once the list of order keys has been read, and stores a whole
    // order at that moment. The statements that follow can meet its rows, although its key is not
    // in the list.
    backEnd->m_afterOrderKeySnapshot = [this] {
        const std::int32_t late = AddOrder("LATE");
        const std::int32_t item = AddItem(late, "L1");
        // A text and a cost are added as well, so that the statements for the parts of orders also
        // meet rows whose order must be left out.
        Run("INSERT INTO OrderItemText (OrderItemID,Name,Value) VALUES (" + std::to_string(item) + ",'n','v')");
        Run("INSERT INTO OrderCosts (OrderID,Code,Amount) VALUES (" + std::to_string(late) + ",'c',1)");
    };

    backEnd->LoadOrders(QStringLiteral("O1"));
    // The hook has to go before the next load, which would otherwise store LATE a second time.
    backEnd->m_afterOrderKeySnapshot = nullptr;

    EXPECT_FALSE(backEnd->m_orderCache.has_order(QStringLiteral("LATE")));
    EXPECT_THROW(backEnd->m_orderCache.find_order_item(QStringLiteral("L1")), std::invalid_argument);
    // The cache is current but lacks the key, so this call reloads once, and the new list of keys
    // includes LATE.
    const OrderRecord late = backEnd->LoadOrders(QStringLiteral("LATE"));
    EXPECT_EQ(late.Items.size(), 1) << "the next reload takes it";
    EXPECT_EQ(late.Costs.size(), 1);
}

TEST_F(SqlOrderLoadRules, AMissingKeyGivesTheEmptyRecordAfterOneReloadWhenCurrentAndThrowsWhenStale)
{
    AddOrder("O1");
    // Nothing has been loaded yet, so the cache is stale. The call fills it, still finds no such
    // key and lets the exception of the lookup out.
    try {
        backEnd->LoadOrders(QStringLiteral("NONE"));
        ADD_FAILURE() << "a stale cache passes the miss on";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid argument for CTheDocumentSQL::COrderCache::operator[]()");
    }
    EXPECT_FALSE(backEnd->m_orderCache.stale) << "the load itself ran to its end";

    // The cache is current from here on, which changes how a miss ends: one more reload, and then
    // the empty record with source -1 in place of an exception.
    const std::int64_t before = SessionStatus("Com_select");
    const OrderRecord& missing = backEnd->LoadOrders(QStringLiteral("NONE"));
    // The count is taken before the next call for the missing key, since that call reloads as well
    // and would add its own statements.
    const std::int64_t reload = SessionStatus("Com_select") - before;
    EXPECT_EQ(missing.Source, -1);
    EXPECT_TRUE(missing.OrderKey.isEmpty());
    EXPECT_EQ(&backEnd->LoadOrders(QStringLiteral("NONE")), &missing) << "one shared record";
    EXPECT_EQ(reload, 8) << "one reload: the snapshot, the orders and six statements of their parts";
    EXPECT_FALSE(backEnd->m_orderCache.stale);
    EXPECT_TRUE(backEnd->m_orderCache.has_order(QStringLiteral("O1")));
}

TEST_F(SqlOrderLoadRules, AFailingStatementPassesOnAndTheNextCallLoadsAgain)
{
    AddItem(AddOrder("O1"), "I1");
    // With the table renamed, one of the statements for the parts of the orders fails in the
    // middle of the load.
    Run("RENAME TABLE OrderItemText TO OrderItemTextAway");

    EXPECT_THROW(backEnd->LoadOrders(QStringLiteral("O1")), sql::Error);
    // The flag is cleared only by a load that reaches its end, so the next call starts afresh and
    // doesn't serve a half-filled cache.
    EXPECT_TRUE(backEnd->m_orderCache.stale);

    Run("RENAME TABLE OrderItemTextAway TO OrderItemText");
    EXPECT_EQ(backEnd->LoadOrders(QStringLiteral("O1")).Items.size(), 1);
    EXPECT_FALSE(backEnd->m_orderCache.stale);
}

TEST_F(SqlOrderLoadRules, ACurrentCacheThatLacksTheKeySwallowsAFailingReload)
{
    AddOrder("O1");
    // This first load makes the cache current, and that decides the outcome below: with a stale
    // cache the same failure would reach the caller.
    backEnd->LoadOrders(QStringLiteral("O1"));
    Run("RENAME TABLE OrderTaxes TO OrderTaxesAway");

    // The missing key starts a reload, which fails on the renamed table. The caller sees only the
    // empty record with source -1.
    EXPECT_EQ(backEnd->LoadOrders(QStringLiteral("O2")).Source, -1);
    EXPECT_TRUE(backEnd->m_orderCache.stale) << "the failed load leaves it to the next call";
    Run("RENAME TABLE OrderTaxesAway TO OrderTaxes");
}

TEST_F(SqlOrderLoadRules, ALoadRunsAsManyStatementsForOneOrderAsForTwoHundred)
{
    AddItem(AddOrder("K0"), "I0");
    std::int64_t before = SessionStatus("Com_select");
    backEnd->LoadOrders(QStringLiteral("K0"));
    const std::int64_t one = SessionStatus("Com_select") - before;

    // The recursion counts from 1 to 199, giving K1 to K199, which together with K0 makes two
    // hundred orders.
    Run("INSERT INTO Orders (JobID,OrderKey,Source) WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i+1 FROM n "
        "WHERE i<199) SELECT " + Job() + ",CONCAT('K',i),1 FROM n");
    // Every order gets an item, so K0 now has two and each of the others one.
    Run("INSERT INTO OrderItems (OrderID,OrderItemKey) SELECT OrderID,CONCAT(OrderKey,'-item') FROM Orders");
    // The rows were written without the back end knowing. Freezing and unfreezing kind 1 makes the
    // cache stale; without it K0 would come from the cache and the count would be 0.
    backEnd->Freeze(1);
    backEnd->Unfreeze(1);
    before = SessionStatus("Com_select");
    backEnd->LoadOrders(QStringLiteral("K0"));
    const std::int64_t many = SessionStatus("Com_select") - before;
    // Equal counts show that the parts are read for all orders at once, since a statement for each
    // order would make the number grow with the orders.
    EXPECT_EQ(many, one);
    EXPECT_EQ(backEnd->LoadOrders(QStringLiteral("K199")).Items.size(), 1);

    before = SessionStatus("Com_select");
    backEnd->LoadOrders(QStringLiteral("K150"));
    EXPECT_EQ(SessionStatus("Com_select") - before, 0) << "a cached key runs no statement";
}

TEST_F(SqlOrderLoadRules, TheOrderKeyCacheIsReadAgainOnlyAfterAFreezeOfKindOne)
{
    // The cache maps an order key to its row id, which is held as text.
    const std::int32_t id = AddOrder("O1");
    EXPECT_EQ(backEnd->GetOrderKeyCache().at(QStringLiteral("O1")), QString::number(id));
    AddOrder("O2");

    std::int64_t before = SessionStatus("Com_select");
    // O2 is already in the database, but the map read before it was added is still in use. Kind 2
    // leaves that map alone, so no statement runs up to the check of the count.
    EXPECT_EQ(backEnd->GetOrderKeyCache().count(QStringLiteral("O2")), 0u);
    backEnd->Freeze(2);
    backEnd->Unfreeze(2);
    EXPECT_EQ(backEnd->GetOrderKeyCache().count(QStringLiteral("O2")), 0u);
    EXPECT_EQ(SessionStatus("Com_select") - before, 0);

    backEnd->Freeze(1);
    backEnd->Unfreeze(1);
    before = SessionStatus("Com_select");
    // After kind 1 the map is read again, with a single statement for all keys.
    EXPECT_EQ(backEnd->GetOrderKeyCache().count(QStringLiteral("O2")), 1u);
    EXPECT_EQ(SessionStatus("Com_select") - before, 1);
}

TEST_F(SqlOrderLoadRules, OrderKeysKeepCharactersBeyondAnyCodePage)
{
    const QString key = QStringLiteral("Ω-東-1");
    // The key is bound as a value, so its characters reach the database without passing through
    // the text of a statement. Parameters are numbered from 0.
    auto insert = Connection().Prepare("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (?,?,1)", 2);
    insert->BindValue(0, sql::Value::FromInt32(job));
    insert->BindValue(1, sql::Value::FromString(key));
    insert->Execute();

    EXPECT_EQ(backEnd->GetOrderKeyCache().count(key), 1u);
    EXPECT_EQ(backEnd->LoadOrders(key).OrderKey, key) << "the order and its row id are found by one key";
}

TEST_F(SqlOrderLoadRules, AnOrderWithoutAKeyIsLeftOutAndEveryOtherOrderTextLists)
{
    AddItem(AddOrder("O1"), "I1");
    const std::int32_t keyless = Insert("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (" + Job() + ",NULL,1)");
    AddItem(keyless, "I2");
    // Closing and opening the job drops what was kept, so the lists below are read with the
    // keyless order in the database.
    backEnd->Close();
    backEnd->OpenAs(job, QStringLiteral("Orders job"));
    const auto writes = [this] {
        return SessionStatus("Com_insert") + SessionStatus("Com_update") + SessionStatus("Com_delete");
    };
    // Taken after the opening, so the comparison at the end covers only the listing, the order
    // texts and the load.
    const std::int64_t before = writes();

    EXPECT_EQ(backEnd->GetOrderIds(), QStringList{QStringLiteral("O1")});
    EXPECT_EQ(backEnd->GetFilteredOrderIds(), QStringList{QStringLiteral("O1")});
    for (const QString& key : backEnd->GetOrderIds())
        EXPECT_NO_THROW(backEnd->GetOrderText(key)) << key.toStdString();
    EXPECT_EQ(backEnd->LoadOrders(QStringLiteral("O1")).Items.size(), 1);
    EXPECT_EQ(writes(), before) << "nothing is written";
}

TEST_F(SqlOrderLoadRules, AfterACloseAndAnotherOpenTheItemIndexRefills)
{
    AddItem(AddOrder("O1"), "I1");
    backEnd->LoadOrders(QStringLiteral("O1"));
    EXPECT_EQ(backEnd->m_orderCache.find_order_item(QStringLiteral("I1")).first, QStringLiteral("O1"));

    // The second job has an order and an item of its own. After the switch, I1 must no longer be
    // found, and J1 must be found at position 0 of P1.
    backEnd->Close();
    const std::int32_t other = AddJob("Other job", "OTHERJOB");
    const std::int32_t order = Insert("INSERT INTO Orders (JobID,OrderKey,Source) VALUES (" + std::to_string(other)
                                      + ",'P1',1)");
    AddItem(order, "J1");
    backEnd->OpenAs(other, QStringLiteral("Other job"));
    backEnd->LoadOrders(QStringLiteral("P1"));

    EXPECT_THROW(backEnd->m_orderCache.find_order_item(QStringLiteral("I1")), std::invalid_argument);
    EXPECT_EQ(backEnd->m_orderCache.find_order_item(QStringLiteral("J1")), (SqlOrderCache::ItemPlace{QStringLiteral("P1"), 0}));
}

} // namespace
