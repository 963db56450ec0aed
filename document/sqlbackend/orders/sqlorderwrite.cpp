// Writing the rows of one order record: the order row, its cost, surcharge and tax lines, its
// items with their contacts, identifications, components, images and texts, and the retouch
// requests the order asks for. Row ids flow through the connection's user variables, so no
// statement reads an id back per row.

#include "document/sqlbackend/orders/sqlorderrows.h"

#include "document/sqlbackend/sqlconnection.h"
#include "foundation/errors/myexception.h"

#include <memory>
#include <string>

namespace {

// Turns one order record into rows from the top down: the pre-orders are marked, then come the
// order row, its money lines, each item with what hangs off it, and last the retouch requests.
// After each order, item and component insert a SET keeps the new id in a user variable that the
// child statements name, so parents must be written before their children and everything must run
// on one connection. WriteOrderRows does this through an OrderWriter made for the one order, and
// its caller holds the transaction. RefuseOtherJobsOrderKey is a separate check, to be made before
// the rows are written.
constexpr char kOrderStatement[] =
    "INSERT INTO Orders (OrderKey,OrderCreated,OrderDate,Source,JobID,CustomerID,Language,ProductsCost,"
    "OptionsCost,Discount,Deductions,PostageCost,Surcharge,Tax,TaxIncluded,CcSurcharge,Currency,Lastname,"
    "Firstname,Address,City,State,Postal,Country,CountryCode,DeliveryOptionCode,Email,Notes,Paid,PmtMethod,"
    "PmtReference,PmtCcType,PmtCcNumber,PmtAmount,PmtCurrency,PmtFailureReason,Existence) "
    "VALUES (?:5,(SELECT CustomerID FROM Customers WHERE CustomerKey=?),?:31)";

// A placeholder such as ?:4 counts as four parameters, so this statement takes 15: two texts,
// three key and job pairs, three single keys and the last four. A look-up that finds no row gives
// NULL for its column. Subject, family and folder keys are looked up together with the job id, so
// that an equal key in another job is not taken.
constexpr char kItemStatement[] =
    "INSERT INTO OrderItems (OrderID,OrderItemKey,PreOrderID,SubjectID,FamilyID,FolderID,TicketID,JobID,"
    "PackageID,PackageQualifier,PackageOptions,Copies,Cost) VALUES (@order_id,?,?,"
    "(SELECT SubjectID FROM Subjects WHERE SubjectKey=? AND JobID=?),"
    "(SELECT FamilyID FROM Families WHERE FamilyKey=? AND JobID=?),"
    "(SELECT FolderID FROM Folders WHERE FolderKey=? AND JobID=?),"
    "(SELECT TicketID FROM Tickets WHERE TicketKey=?),(SELECT JobID FROM Jobs WHERE JobKey=?),"
    "(SELECT PackageID FROM Packages WHERE PackageKey=?),?:4)";

// The closing 1 is the Status each new component starts with; it is fixed in the statement and not
// bound.
constexpr char kComponentStatement[] =
    "INSERT INTO OrderComponents (OrderItemID,ProductID,ProductOptions,TemplateCode,Copies,DigitalDPI,Status) "
    "VALUES (@order_item_id,(SELECT ProductID FROM Products WHERE ProductKey=?),?:4,1)";

// The job id is bound twice, once for the image and once for the background, since each look-up is
// limited to the job by itself.
constexpr char kComponentImageStatement[] =
    "INSERT INTO OrderComponentImages (OrderComponentID,Sequence,ImageID,BackgroundID) VALUES "
    "(@order_component_id,?,(SELECT ImageID FROM Images WHERE ImageKey=? AND JobID=?),"
    "(SELECT BackgroundID FROM Backgrounds WHERE BackgroundKey=? AND JobID=?))";

constexpr char kItemTextStatement[] = "INSERT INTO OrderItemText (OrderItemID,Name,Value) VALUES (@order_item_id,?,?)";

constexpr char kContactStatement[] =
    "INSERT INTO OrderItemIdentifyContacts (OrderItemID,Name,Phone,Email,Notes) VALUES (@order_item_id,?:4)";

constexpr char kIdentifyStatusStatement[] =
    "INSERT INTO OrderItemIdentifyStatus (OrderItemID,Status) VALUES (@order_item_id,?)";

// One retouch request for each distinct retouch product (type 5) of the order on items that
// a subject or family holds, dated when the order was made.
constexpr char kRetouchStatement[] =
    "INSERT IGNORE INTO Retouches (OrderID,RetouchDate,ProductID,SubjectID,FamilyID) SELECT DISTINCT "
    "OrderID,OrderCreated,ProductID,SubjectID,FamilyID FROM Orders LEFT JOIN OrderItems USING (OrderID) "
    "LEFT JOIN OrderComponents USING (OrderItemID) LEFT JOIN Products USING (ProductID) WHERE Products.Type=5 "
    "AND OrderID=@order_id AND (SubjectID IS NOT NULL OR FamilyID IS NOT NULL)";

sql::Value Text(const QString& text)
{
    return sql::Value::FromString(text);
}

// Stores an empty text as NULL, where Text keeps it as an empty string.
sql::Value TextOrNull(const QString& text)
{
    return sql::Value::FromStringOrNull(text);
}

sql::Value Int32(std::int32_t value)
{
    return sql::Value::FromInt32(value);
}

// Amounts whose 0 means "none" are stored as NULL.
sql::Value AmountOrNull(double amount)
{
    return amount == 0 ? sql::Value() : sql::Value::FromDouble(amount);
}

// The statement of an identification kind, its texts in field order; none for the kinds that
// name nobody.
const char* IdentificationStatement(std::int32_t kind)
{
    switch (kind) {
    // The column order here must follow the order of the identification's field texts: they are
    // bound by position, five for a subject or family and four for a folder.
    case CObjectRef::kSubject:
        return "INSERT INTO OrderItemIdentifySubjects (OrderItemID,Lastname,Firstname,ID,Folder,Extra) "
               "VALUES (@order_item_id,?:5)";
    case CObjectRef::kFamily:
        return "INSERT INTO OrderItemIdentifyFamilies (OrderItemID,Name,Members,ID,Folder,Extra) "
               "VALUES (@order_item_id,?:5)";
    case CObjectRef::kFolder:
        return "INSERT INTO OrderItemIdentifyFolders (OrderItemID,Name,ID,Folder,Extra) VALUES (@order_item_id,?:4)";
    default:
        return nullptr;
    }
}

// Writes a single order. It keeps references to the connection and its server, so it must not
// outlive them; the item statements are prepared once and run again for each row.
class OrderWriter {
public:
    OrderWriter(SqlConnection& connection, std::int32_t jobId)
        : m_connection(connection)
        , m_server(*connection.Server())
        , m_job(Int32(jobId))
    {
    }

    QString Write(const OrderRecord& order)
    {
        // The mark belongs to the caller's transaction like the rows below it, so it is kept or
        // undone together with the order.
        for (const CObjectID& preOrder : order.GetPreOrderIds())
            Run("UPDATE PreOrders SET Processed=1 WHERE PreOrderID=?", {TextOrNull(preOrder)});
        WriteOrderRow(order);
        // Must come directly after the order insert, because later inserts can change
        // LAST_INSERT_ID() while the variable keeps the order's id.
        m_server.Query("SET @order_id:=LAST_INSERT_ID()");
        // Only an order with notes gets a row here.
        if (!order.Notes.isEmpty())
            m_server.Query("INSERT INTO OrderNoteReads (OrderID) VALUES (@order_id)");
        for (const OrderCost& cost : order.Costs)
            Run("INSERT INTO OrderCosts (OrderID,Code,Amount) VALUES (@order_id,?,?)",
                {Text(cost.Code), sql::Value::FromDouble(cost.Amount)});
        for (const OrderSurcharge& surcharge : order.Surcharges)
            Run("INSERT INTO OrderSurcharges (OrderID,Code,Amount) VALUES (@order_id,?,?)",
                {Text(surcharge.Code), sql::Value::FromDouble(surcharge.Amount)});
        for (const OrderTax& tax : order.Taxes)
            Run("INSERT INTO OrderTaxes (OrderID,Type,TaxRate,ExTaxAmount,TaxAmount) VALUES (@order_id,?:4)",
                {Text(tax.Type), sql::Value::FromDouble(tax.TaxRate), sql::Value::FromDouble(tax.ExTaxAmount),
                 sql::Value::FromDouble(tax.TaxAmount)});
        // The four statements stay null for an order without items. WriteItem and WriteComponent
        // use them unchecked and so may run only from inside this block.
        if (!order.Items.isEmpty()) {
            m_item = m_connection.Prepare(kItemStatement, 15);
            m_component = m_connection.Prepare(kComponentStatement, 5);
            m_image = m_connection.Prepare(kComponentImageStatement, 5);
            m_text = m_connection.Prepare(kItemTextStatement, 2);
            for (const OrderItem& item : order.Items)
                WriteItem(item);
        }
        // Comes after the items because it reads the order's stored items and components back. Two
        // components with the same retouch product for one subject give one request; an order
        // without items gives none.
        m_server.Query(kRetouchStatement);
        // Read from the variable, since LAST_INSERT_ID() may by now belong to an item, a component
        // or another later row.
        return m_server.Query("SELECT @order_id")->ScalarValue(true).ToString();
    }

private:
    // For statements that are prepared anew at each use. The number of values is passed on as the
    // parameter count, so the list must hold exactly as many values as the statement has
    // placeholders, with ?:4 counted as four.
    void Run(const std::string& statement, std::initializer_list<sql::Value> values)
    {
        const auto prepared = m_connection.Prepare(statement, static_cast<std::int32_t>(values.size()));
        BindInOrder(*prepared, values);
        prepared->Execute();
    }

    void WriteOrderRow(const OrderRecord& order)
    {
        const auto number = [](double value) { return sql::Value::FromDouble(value); };
        // The 37 values follow the column list one by one: five up to the job id, the customer key
        // for the look-up, then 31 from the language on. A column added to the statement needs its
        // value at the same place here. An empty customer key is bound as NULL, which equals no
        // CustomerKey, so the order is stored without a customer.
        Run(kOrderStatement,
            {Text(order.OrderKey), sql::Value::FromDateTime(order.OrderCreated), sql::Value::FromDate(order.OrderDate),
             Int32(order.Source), m_job, TextOrNull(order.CustomerKey), TextOrNull(order.Language),
             number(order.ProductsCost), number(order.OptionsCost), number(order.Discount), number(order.Deductions),
             number(order.PostageCost), number(order.Surcharge), number(order.Tax), number(order.TaxIncluded),
             AmountOrNull(order.CcSurcharge), TextOrNull(order.Currency), TextOrNull(order.Lastname),
             TextOrNull(order.Firstname), TextOrNull(order.Address), TextOrNull(order.City), TextOrNull(order.State),
             TextOrNull(order.Postal), TextOrNull(order.Country), TextOrNull(order.CountryCode),
             TextOrNull(order.DeliveryOptionCode), TextOrNull(order.Email), TextOrNull(order.Notes),
             sql::Value::FromInt16(order.Paid), TextOrNull(order.PmtMethod), TextOrNull(order.PmtReference),
             TextOrNull(order.PmtCcType), TextOrNull(order.PmtCcNumber),
             AmountOrNull(order.PmtAmount), TextOrNull(order.PmtCurrency), TextOrNull(order.PmtFailureReason),
             sql::Value::FromInt16(order.Existence)});
    }

    // Writes the item row first and then its identification, components and texts, which all refer
    // to it through @order_item_id.
    void WriteItem(const OrderItem& item)
    {
        // Exactly one of the object columns can take the target key; the others look up the
        // empty text.
        const auto target = [&item](std::int32_t type) { return Text(item.TargetType == type ? item.TargetKey : QString()); };
        // An item for folder F7 binds F7 only in the folder look-up; subject, family, ticket and
        // job get the empty text, which leaves their columns NULL as long as no row has an empty
        // key.
        BindInOrder(*m_item, {TextOrNull(item.OrderItemKey), TextOrNull(item.PreOrderID),
                              target(OrderItem::kTargetSubject), m_job, target(OrderItem::kTargetFamily), m_job,
                              target(OrderItem::kTargetFolder), m_job, target(OrderItem::kTargetTicket),
                              target(OrderItem::kTargetJob), Text(item.PackageKey), TextOrNull(item.PackageQualifier),
                              TextOrNull(item.PackageOptions), Int32(item.Copies),
                              sql::Value::FromDouble(item.Cost)});
        m_item->Execute();
        // The next item overwrites this variable, so all that hangs off the item must be written
        // before WriteItem returns.
        m_server.Query("SET @order_item_id:=LAST_INSERT_ID()");
        WriteIdentification(item);
        for (const OrderComponent& component : item.Components)
            WriteComponent(component);
        for (const auto& [name, value] : item.Texts) {
            // Both go in as plain texts, so an empty value is stored as an empty string and not as
            // NULL.
            BindInOrder(*m_text, {Text(name), Text(value)});
            m_text->Execute();
        }
    }

    // The contact, the identification, and the identification status, which is read back only
    // beside one of the two.
    void WriteIdentification(const OrderItem& item)
    {
        const OrderItemContact& contact = item.Contact;
        // Notes alone do not make a contact: they are stored only beside a name, a phone or an
        // email.
        const bool hasContact = !contact.Name.isEmpty() || !contact.Phone.isEmpty() || !contact.Email.isEmpty();
        if (hasContact)
            Run(kContactStatement, {TextOrNull(contact.Name), TextOrNull(contact.Phone), TextOrNull(contact.Email),
                                    TextOrNull(contact.Notes)});
        // Null both when the item has no identification and when its kind has no table here; in
        // either case no identification row is written.
        const char* statement = item.Identification ? IdentificationStatement(item.Identification->GetKind()) : nullptr;
        if (statement) {
            const QStringList texts = item.Identification->GetFieldTexts();
            // The parameter count comes from the texts and must equal the number of columns the
            // kind's statement fills.
            const auto prepared = m_connection.Prepare(statement, static_cast<std::int32_t>(texts.size()));
            for (int i = 0; i < texts.size(); ++i)
                prepared->BindValue(i, TextOrNull(texts.at(i)));
            prepared->Execute();
        }
        if (hasContact || statement)
            Run(kIdentifyStatusStatement, {Int32(item.IdentificationStatus)});
    }

    // Runs while @order_item_id still names the item that holds the component.
    void WriteComponent(const OrderComponent& component)
    {
        BindInOrder(*m_component, {Text(component.ProductKey), TextOrNull(component.ProductOptions),
                                   TextOrNull(component.TemplateCode), Int32(component.Copies),
                                   component.DigitalDPI == 0 ? sql::Value() : Int32(component.DigitalDPI)});
        m_component->Execute();
        // Set again for each component, so its images have to follow before the next component is
        // inserted.
        m_server.Query("SET @order_component_id:=LAST_INSERT_ID()");
        for (const OrderComponentImage& image : component.Images) {
            // An image or background key not found in the job leaves that column NULL, and the row
            // is still inserted.
            BindInOrder(*m_image, {Int32(image.Sequence), Text(image.ImageKey), m_job, Text(image.BackgroundKey), m_job});
            m_image->Execute();
        }
    }

    SqlConnection& m_connection;
    sql::Server& m_server;
    // Built once, because the order row, the items and the component images all bind the same job
    // id.
    const sql::Value m_job;
    // These four are filled by Write only when the order has items; each run binds all parameters
    // again, so no value of the previous row is left over.
    std::shared_ptr<sql::PreparedStmt> m_item;
    std::shared_ptr<sql::PreparedStmt> m_component;
    std::shared_ptr<sql::PreparedStmt> m_image;
    std::shared_ptr<sql::PreparedStmt> m_text;
};

} // namespace

void BindInOrder(sql::PreparedStmt& statement, std::initializer_list<sql::Value> values)
{
    int index = 0;
    for (const sql::Value& value : values)
        statement.BindValue(index++, value);
}

void RefuseOtherJobsOrderKey(SqlConnection& connection, std::int32_t jobId, const QString& orderKey)
{
    // A key that no order holds, or that only this job holds, gives no row and passes. InsertOrder
    // asks this only for keys missing from the job's own key cache, and does so before the first
    // row is written.
    const auto query = connection.Prepare("SELECT JobID FROM Orders WHERE OrderKey=? AND JobID<>? LIMIT 1", 2);
    BindInOrder(*query, {Text(orderKey), Int32(jobId)});
    if (query->Execute()->Next())
        throw CMyException(E_INVALIDARG,
                           QStringLiteral("The order %1 belongs to another job and is not stored in this one.").arg(orderKey));
}

QString WriteOrderRows(SqlConnection& connection, std::int32_t jobId, const OrderRecord& order)
{
    // A new writer for each call, so prepared statements are shared by the items of one order but
    // not between orders.
    return OrderWriter(connection, jobId).Write(order);
}
