// Reading every order of the open SQL job into the order cache: a fixed number of statements
// whatever the number of orders, joined in memory by component id and order item key.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sqlbackend/sqlbackendlog.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <map>
#include <memory>
#include <set>

namespace {

// The columns of the orders statement past the order's own: the item's, its package's and its
// identification's, then the order columns read besides them, then the item's row id.
constexpr int kItemKeyColumn = 36;
// ReadHeader counts on from here: 77 is Language, 78 Surcharge and 79 TaxIncluded, so a column
// added to the orders statement before Language moves all three along with this constant.
constexpr int kLanguageColumn = 77;
// The last column, 80. It is NULL when the order has no item, because the LEFT JOIN still gives
// such an order one row.
constexpr int kItemIdColumn = 80;

// Runs first in ReadOrders; the keys it returns decide which orders the later statements may
// contribute to.
constexpr char kOrderKeysStatement[] = "SELECT OrderKey FROM Orders WHERE Orders.JobID=?";

// Column 1, the component's row id, is what the components are joined to their images on. Sorting
// by Sequence within a component gives each image list its order, since ReadOrders appends rows as
// they arrive.
constexpr char kComponentImagesStatement[] =
    "SELECT OrderKey,OrderComponentID,ci.Sequence,(SELECT ImageKey FROM Images i WHERE i.ImageID=ci.ImageID),"
    "(SELECT BackgroundKey FROM Backgrounds b WHERE b.BackgroundID=ci.BackgroundID) FROM OrderComponentImages ci "
    "LEFT JOIN OrderComponents c USING (OrderComponentID) LEFT JOIN OrderItems items USING (OrderItemID) "
    "LEFT JOIN Orders orders USING (OrderID) WHERE orders.JobID=? "
    "ORDER BY items.OrderID,OrderComponentID,ci.Sequence";

// The item key in column 1 is the join to the orders statement, and the component id in column 2
// the join to the images. Sorting by OrderComponentID settles the order of an item's components.
constexpr char kComponentsStatement[] =
    "SELECT OrderKey,items.OrderItemKey,OrderComponentID,p.ProductKey,p.Code,p.Description,c.ProductOptions,"
    "c.TemplateCode,c.Copies,c.DigitalDPI FROM OrderComponents c LEFT JOIN OrderItems items USING (OrderItemID) "
    "LEFT JOIN Orders orders USING (OrderID) LEFT JOIN Products p ON p.ProductID=c.ProductID "
    "WHERE orders.JobID=? ORDER BY items.OrderID,OrderItemID,OrderComponentID";

constexpr char kItemTextsStatement[] =
    "SELECT OrderKey,OrderItemKey,text.Name,text.Value FROM OrderItemText text LEFT JOIN OrderItems items "
    "USING (OrderItemID) LEFT JOIN Orders orders USING (OrderID) WHERE orders.JobID=? "
    "ORDER BY items.OrderID,items.OrderItemID";

// Sorted by the line's own row id over the whole job. The rows of different orders may interleave,
// which does no harm: each row is appended to the list of its own order key. Surcharges and taxes
// work the same way.
constexpr char kCostsStatement[] =
    "SELECT OrderKey,l.Code,l.Amount FROM OrderCosts l LEFT JOIN Orders orders USING (OrderID) "
    "WHERE orders.JobID=? ORDER BY l.OrderCostID";

constexpr char kSurchargesStatement[] =
    "SELECT OrderKey,l.Code,l.Amount FROM OrderSurcharges l LEFT JOIN Orders orders USING (OrderID) "
    "WHERE orders.JobID=? ORDER BY l.OrderSurchargeID";

constexpr char kTaxesStatement[] =
    "SELECT OrderKey,l.Type,l.TaxRate,l.ExTaxAmount,l.TaxAmount FROM OrderTaxes l LEFT JOIN Orders orders "
    "USING (OrderID) WHERE orders.JobID=? ORDER BY l.OrderTaxID";

// ReadHeader, ItemObject, ReadItem and ReadIdentification read these columns by number, so
// inserting, removing or moving one means renumbering in all of them. One row comes back per order
// item. Sorting by OrderID first keeps an order's rows adjacent, which the loop in ReadOrders
// depends on; OrderItemID then fixes the order of the items.
constexpr char kOrdersStatement[] =
    "SELECT orders.OrderKey,orders.OrderCreated,orders.OrderDate,orders.Source,orders.CustomerID,"
    "(SELECT CustomerKey FROM Customers cu WHERE cu.CustomerID=orders.CustomerID),"
    "orders.ProductsCost,orders.OptionsCost,orders.Discount,orders.Deductions,orders.PostageCost,orders.Tax,"
    "orders.CcSurcharge,orders.Currency,orders.Lastname,orders.Firstname,orders.Address,orders.City,orders.State,"
    "orders.Postal,orders.Country,orders.CountryCode,orders.DeliveryOptionCode,orders.Email,orders.Notes,"
    "orders.Paid,orders.PmtMethod,orders.PmtReference,orders.PmtCcType,orders.PmtCcNumber,orders.PmtAmount,"
    "orders.PmtCurrency,orders.PmtFailureReason,orders.Existence,"
    "items.PreOrderID,(SELECT PreOrderSetID FROM PreOrders po WHERE po.PreOrderID=items.PreOrderID),"
    "items.OrderItemKey,items.SubjectID,items.FamilyID,items.FolderID,items.TicketID,"
    "(SELECT SubjectKey FROM Subjects s WHERE s.SubjectID=items.SubjectID),"
    "(SELECT FamilyKey FROM Families f WHERE f.FamilyID=items.FamilyID),"
    "(SELECT FolderKey FROM Folders g WHERE g.FolderID=items.FolderID),"
    "(SELECT TicketKey FROM Tickets t WHERE t.TicketID=items.TicketID),"
    "(SELECT JobKey FROM Jobs j WHERE j.JobID=items.JobID),"
    "offers.OfferKey,packages.PackageKey,packages.Code,packages.Name,items.PackageQualifier,items.PackageOptions,"
    "items.Copies,items.Cost,oit.Status,oic.OrderItemID,oic.Name,oic.Phone,oic.Email,oic.Notes,"
    "ois.OrderItemID,ois.Lastname,ois.Firstname,ois.ID,ois.Folder,ois.Extra,"
    "oif.OrderItemID,oif.Name,oif.Members,oif.ID,oif.Folder,oif.Extra,"
    "oig.OrderItemID,oig.Name,oig.ID,oig.Folder,oig.Extra,"
    "orders.Language,orders.Surcharge,orders.TaxIncluded,items.OrderItemID "
    "FROM Orders orders LEFT JOIN OrderItems items USING (OrderID) "
    "LEFT JOIN OrderItemIdentifyStatus oit ON oit.OrderItemID=items.OrderItemID "
    "LEFT JOIN OrderItemIdentifyContacts oic ON oic.OrderItemID=items.OrderItemID "
    "LEFT JOIN OrderItemIdentifySubjects ois ON ois.OrderItemID=items.OrderItemID "
    "LEFT JOIN OrderItemIdentifyFamilies oif ON oif.OrderItemID=items.OrderItemID "
    "LEFT JOIN OrderItemIdentifyFolders oig ON oig.OrderItemID=items.OrderItemID "
    "LEFT JOIN Packages packages ON packages.PackageID=items.PackageID "
    "LEFT JOIN Offers offers ON offers.OfferID=packages.OfferID "
    "WHERE orders.JobID=? ORDER BY orders.OrderID,items.OrderItemID";

// One row's columns, read by position.
class Row {
public:
    // Holds a reference to the result, not a copy of the row: it reads whichever row the result
    // stands on, and must not outlive the result.
    explicit Row(sql::Result& result)
        : m_result(result)
    {
    }

    sql::Value At(int column) const { return SqlColumn(m_result, column); }
    QString Text(int column) const { return At(column).ToString(); }
    std::int32_t Int(int column) const { return At(column).ToInt(); }
    // Narrows to 16 bits without a range check, so it suits small codes such as Paid and Existence
    // only.
    std::int16_t Short(int column) const { return static_cast<std::int16_t>(At(column).ToInt()); }
    double Number(int column) const { return At(column).ToDouble(); }
    bool IsNull(int column) const { return At(column).IsNull(); }
    // The id as decimal text; empty for NULL.
    CObjectID Id(int column) const { return IsNull(column) ? CObjectID() : CObjectID(Text(column)); }

private:
    sql::Result& m_result;
};

// Everything the statements before the orders statement read, by the keys the orders
// statement joins them on.
struct OrderParts {
    // The snapshot of order keys taken at the start of the load; a row whose order key is not in
    // it is skipped.
    std::set<QString> keys;
    // Keyed by the component's row id as text. It is used up while the components are read, when
    // each component takes its own copy of the list.
    std::map<QString, QList<OrderComponentImage>> imagesByComponent;
    // Keyed by order item key, not by row id, as are the texts below.
    std::map<QString, QList<OrderComponent>> componentsByItem;
    std::map<QString, OrderItemTexts> textsByItem;
    std::map<QString, QList<OrderCost>> costsByOrder;
    std::map<QString, QList<OrderSurcharge>> surchargesByOrder;
    std::map<QString, QList<OrderTax>> taxesByOrder;
};

// The item's object: subject, family, folder or ticket, whichever id the row holds first.
CObjectRef ItemObject(const Row& row)
{
    // The raw id columns of the item, in order of precedence. With SubjectID NULL, FamilyID NULL
    // and FolderID 9, the loop passes 37 and 38 and returns folder 9.
    static constexpr std::pair<int, std::int32_t> kColumns[] = {
        {37, CObjectRef::kSubject}, {38, CObjectRef::kFamily}, {39, CObjectRef::kFolder}, {40, CObjectRef::kTicket}};
    for (const auto& [column, kind] : kColumns) {
        if (!row.IsNull(column))
            return CObjectRef(kind, row.Id(column));
    }
    // Reached by an item with none of the four ids, and by an order without items, whose item
    // columns are all NULL.
    return CObjectRef();
}

// Looks up with find because the map is const here; a key without lines is normal and gives an
// empty list. The result is a copy, so the record does not depend on OrderParts, which ends with
// the load.
template <typename Lines>
Lines LinesOf(const std::map<QString, Lines>& byKey, const QString& key)
{
    const auto found = byKey.find(key);
    return found == byKey.end() ? Lines() : found->second;
}

// Called for the first row of an order only. Values taken from item columns, the item object and
// the pre-order set, therefore come from the order's first item, the one with the lowest
// OrderItemID.
void ReadHeader(const Row& row, const OrderParts& parts, OrderRecord& order)
{
    order.OrderKey = row.Text(0);
    order.Source = row.Int(3);
    order.CustomerKey = row.Text(5);
    order.OrderCreated = row.At(1).ToDateTime();
    order.OrderDate = row.At(2).ToDate();
    const CObjectRef itemObject = ItemObject(row);
    // A customer on the order takes precedence as owner. Without one, only an order of source 0
    // falls back to its first item's object: source 0, CustomerID NULL and SubjectID 12 make
    // subject 12 both Owner and Object. With any other source the owner keeps its default.
    if (!row.IsNull(4))
        order.Owner = CObjectRef(CObjectRef::kCustomer, row.Id(4));
    else if (order.Source == 0)
        order.Owner = itemObject;
    if (order.Source == 0)
        order.Object = itemObject;
    // Pairs of member and column, so that the loops below can fill the record. The numbers are
    // positions in the orders statement and must follow any change to its column list.
    static constexpr std::pair<double OrderRecord::*, int> kNumbers[] = {
        {&OrderRecord::ProductsCost, 6}, {&OrderRecord::OptionsCost, 7}, {&OrderRecord::Discount, 8},
        {&OrderRecord::Deductions, 9}, {&OrderRecord::PostageCost, 10}, {&OrderRecord::Tax, 11},
        {&OrderRecord::CcSurcharge, 12}, {&OrderRecord::PmtAmount, 30}, {&OrderRecord::Surcharge, kLanguageColumn + 1},
        {&OrderRecord::TaxIncluded, kLanguageColumn + 2}};
    static constexpr std::pair<QString OrderRecord::*, int> kTexts[] = {
        {&OrderRecord::Currency, 13}, {&OrderRecord::Lastname, 14}, {&OrderRecord::Firstname, 15},
        {&OrderRecord::Address, 16}, {&OrderRecord::City, 17}, {&OrderRecord::State, 18},
        {&OrderRecord::Postal, 19}, {&OrderRecord::Country, 20}, {&OrderRecord::CountryCode, 21},
        {&OrderRecord::DeliveryOptionCode, 22}, {&OrderRecord::Email, 23}, {&OrderRecord::Notes, 24},
        {&OrderRecord::PmtMethod, 26}, {&OrderRecord::PmtReference, 27}, {&OrderRecord::PmtCcType, 28},
        {&OrderRecord::PmtCcNumber, 29}, {&OrderRecord::PmtCurrency, 31}, {&OrderRecord::PmtFailureReason, 32},
        {&OrderRecord::Language, kLanguageColumn}};
    for (const auto& [member, column] : kNumbers)
        order.*member = row.Number(column);
    for (const auto& [member, column] : kTexts)
        order.*member = row.Text(column);
    order.Paid = row.Short(25);
    order.Existence = row.Short(33);
    // Column 35 is the set of the pre-order behind the first item; if that item has no pre-order,
    // the subquery gives NULL and the id is empty.
    order.PreOrderSetID = row.Id(35);
    // The key must be in the record by now, since these three look-ups use it.
    order.Costs = LinesOf(parts.costsByOrder, order.OrderKey);
    order.Surcharges = LinesOf(parts.surchargesByOrder, order.OrderKey);
    order.Taxes = LinesOf(parts.taxesByOrder, order.OrderKey);
}

// The identification the item's rows name; a folder row wins over a family row, which wins
// over a subject row.
std::shared_ptr<const COrderItemIdentifiyObject> ReadIdentification(const Row& row)
{
    std::shared_ptr<const COrderItemIdentifiyObject> identification;
    // Columns 60, 66 and 72 are the OrderItemID of each joined table, so a non-NULL value means
    // that the table has a row for this item, even if its other columns are NULL.
    if (!row.IsNull(60))
        identification = std::make_shared<COrderItemIdentifiySubject>(row.Text(61), row.Text(62), row.Text(63),
                                                                      row.Text(64), row.Text(65));
    // The tests are not exclusive: each later match replaces the earlier object, which is how the
    // precedence comes about.
    if (!row.IsNull(66))
        identification = std::make_shared<COrderItemIdentifiyFamily>(row.Text(67), row.Text(68), row.Text(69),
                                                                     row.Text(70), row.Text(71));
    if (!row.IsNull(72))
        identification =
            std::make_shared<COrderItemIdentifiyFolder>(row.Text(73), row.Text(74), row.Text(75), row.Text(76));
    return identification;
}

OrderItem ReadItem(const Row& row, const OrderParts& parts)
{
    OrderItem item;
    item.OrderItemKey = row.Text(kItemKeyColumn);
    item.OrderKey = row.Text(0);
    // These are the looked-up keys in 41 to 45, not the ids ItemObject reads, and they include the
    // job. The job stands last, so an item with both a subject key and a job key targets the
    // subject. If all are NULL, the target keeps its defaults.
    static constexpr std::pair<int, std::int32_t> kTargets[] = {{41, OrderItem::kTargetSubject},
                                                                {42, OrderItem::kTargetFamily},
                                                                {43, OrderItem::kTargetFolder},
                                                                {44, OrderItem::kTargetTicket},
                                                                {45, OrderItem::kTargetJob}};
    for (const auto& [column, type] : kTargets) {
        if (!row.IsNull(column)) {
            item.TargetType = type;
            item.TargetKey = row.Text(column);
            break;
        }
    }
    item.OfferKey = row.Text(46);
    item.PackageKey = row.Text(47);
    item.PackageCode = row.Text(48);
    item.PackageName = row.Text(49);
    item.PackageQualifier = row.Text(50);
    item.PackageOptions = row.Text(51);
    item.Copies = row.Int(52);
    item.Cost = row.Number(53);
    item.PreOrderID = row.Id(34);
    // The components and texts were collected beforehand under the same item key; an item without
    // any gets empty ones.
    item.Components = LinesOf(parts.componentsByItem, item.OrderItemKey);
    item.Texts = LinesOf(parts.textsByItem, item.OrderItemKey);
    // The status counts only alongside a contact, subject, family or folder row. If there is a
    // status row but none of those, the item keeps its default status.
    if (!row.IsNull(55) || !row.IsNull(60) || !row.IsNull(66) || !row.IsNull(72))
        item.IdentificationStatus = row.Int(54);
    if (!row.IsNull(55))
        item.Contact = OrderItemContact{row.Text(56), row.Text(57), row.Text(58), row.Text(59)};
    item.Identification = ReadIdentification(row);
    return item;
}

} // namespace

// Runs a statement whose single placeholder is the job id; one with more placeholders needs its
// own binding. The result is read after the local query has gone out of scope.
std::unique_ptr<sql::Result> CTheDocumentSQL::RunJobStatement(const char* statement)
{
    const auto query = m_connection.Prepare(statement, 1);
    query->BindValue(0, sql::Value::FromInt32(m_jobId));
    return query->Execute();
}

// Empties the order cache, the order-item index and the key cache and marks each stale, so the
// next use of each reads again. Clearing without the flag would make an empty cache pass for a job
// without orders.
void CTheDocumentSQL::ResetOrderCaches()
{
    m_orderCache.clear();
    m_orderCache.stale = true;
    m_orderItemIndex.clear();
    m_orderItemIndexStale = true;
    m_orderKeys.clear();
    m_orderKeysStale = true;
    m_retouchPending.clear();
}

// Serves from the cache, or reads all orders of the job if it is stale. The reference points into
// the cache and dies with the next reload, which a call for an uncached key sets off, so callers
// copy the record before asking for another.
const OrderRecord& CTheDocumentSQL::LoadOrders(const QString& orderKey)
{
    // Handed out for a key no load finds; const, so no caller can change what all share.
    static const OrderRecord kNoOrder;
    if (!m_orderCache.stale) {
        if (m_orderCache.has_order(orderKey))
            return m_orderCache[orderKey];
        // A miss may mean that the order was stored after the last load, so the cache is marked
        // stale and the call repeated once. The inner call takes the path below, so the recursion
        // goes one level deep.
        m_orderCache.stale = true;
        try {
            return LoadOrders(orderKey);
        } catch (const std::exception& error) {
            // Covers both a key that is still absent after the reload and a reload that failed.
            // After a failed one the cache stays stale and the next call reads again.
            qCWarning(lcSqlBackend) << "No order" << orderKey << "after a reload:" << error.what();
        } catch (...) {
            qCWarning(lcSqlBackend) << "No order" << orderKey << "after a reload";
        }
        return kNoOrder;
    }
    // The flag is cleared only after ReadOrders returns. If that throws, the cache may hold part
    // of the orders but is still stale, and the next call starts by emptying it.
    m_orderCache.clear();
    ReadOrders();
    m_orderCache.stale = false;
    // Throws std::invalid_argument for a key the load did not find. When the cache was current on
    // entry, the outer call catches this and returns the empty record; when it was stale from the
    // start, the exception reaches the caller.
    return m_orderCache[orderKey];
}

// Fills the cache but neither empties it nor touches its stale flag; LoadOrders does both around
// this call. The statements run from the inside out: images before components, and all the parts
// before the orders that copy them.
void CTheDocumentSQL::ReadOrders()
{
    OrderParts parts;
    for (const auto rows = RunJobStatement(kOrderKeysStatement); rows->Next();) {
        const Row row(*rows);
        // An order without a key cannot be asked for: it is left out, and with it its rows.
        if (row.IsNull(0)) {
            qCWarning(lcSqlBackend) << "An order of job" << m_jobId << "has no order key and is left out.";
            continue;
        }
        parts.keys.insert(row.Text(0));
    }
    // Runs, if set, between the snapshot and the detail statements. An order stored at this point
    // is not in parts.keys, so its rows are skipped below.
    if (m_afterOrderKeySnapshot)
        m_afterOrderKeySnapshot();
    // Rows of orders stored after the snapshot are left out whole, not half read.
    const auto known = [&parts](const Row& row) { return parts.keys.count(row.Text(0)) != 0; };

    for (const auto rows = RunJobStatement(kComponentImagesStatement); rows->Next();) {
        const Row row(*rows);
        // An image row without a sequence number is dropped.
        if (known(row) && !row.IsNull(2))
            parts.imagesByComponent[row.Text(1)].append(OrderComponentImage{row.Int(2), row.Text(3), row.Text(4)});
    }
    for (const auto rows = RunJobStatement(kComponentsStatement); rows->Next();) {
        const Row row(*rows);
        if (!known(row))
            continue;
        // Copies the component's images out of the map, so the images loop must have finished
        // before this one starts.
        parts.componentsByItem[row.Text(1)].append(OrderComponent{row.Text(3), row.Text(4), row.Text(5), row.Text(6),
                                                                  row.Text(7), LinesOf(parts.imagesByComponent, row.Text(2)),
                                                                  row.Int(8), row.Int(9)});
    }
    for (const auto rows = RunJobStatement(kItemTextsStatement); rows->Next();) {
        const Row row(*rows);
        // A text needs both a name and a value; a row with either one NULL is dropped.
        if (known(row) && !row.IsNull(2) && !row.IsNull(3))
            parts.textsByItem[row.Text(1)].emplace(row.Text(2), row.Text(3));
    }
    for (const auto rows = RunJobStatement(kCostsStatement); rows->Next();) {
        const Row row(*rows);
        if (known(row))
            parts.costsByOrder[row.Text(0)].append(OrderCost{row.Text(1), row.Number(2)});
    }
    for (const auto rows = RunJobStatement(kSurchargesStatement); rows->Next();) {
        const Row row(*rows);
        if (known(row))
            parts.surchargesByOrder[row.Text(0)].append(OrderSurcharge{row.Text(1), row.Number(2)});
    }
    for (const auto rows = RunJobStatement(kTaxesStatement); rows->Next();) {
        const Row row(*rows);
        if (known(row))
            parts.taxesByOrder[row.Text(0)].append(
                OrderTax{row.Text(1), row.Number(2), row.Number(3), row.Number(4)});
    }

    // The rows of one order come together, so each order is finished when the key changes.
    OrderRecord order;
    // Tells whether the header is still to be read. The key alone cannot tell, as the record is
    // blank after each change of order.
    bool newOrder = true;
    const auto rows = RunJobStatement(kOrdersStatement);
    // Makes one pass more than there are rows, to store the last order. For rows A, A, B: the
    // first pass finds no order to store and starts A, the third stores A and starts B, and the
    // fourth, without a row, stores B and leaves.
    for (bool more = rows->Next();; more = rows->Next()) {
        // The test of more comes first, so that no column is read once the rows have run out.
        if (!more || Row(*rows).Text(0) != order.OrderKey) {
            // An empty key means that no order has been started: before the first row, or after
            // rows that were skipped.
            if (!order.OrderKey.isEmpty())
                m_orderCache.insert_order(order);
            order = OrderRecord();
            newOrder = true;
        }
        if (!more)
            break;
        const Row row(*rows);
        // Comes after the change of key, so the order before an unknown one is already stored. The
        // record stays blank while unknown rows pass, and nothing is inserted for them.
        if (!known(row))
            continue;
        if (newOrder)
            ReadHeader(row, parts, order);
        newOrder = false;
        // An order without items has one row with a NULL item id: its header is kept and its item
        // list stays empty.
        if (!row.IsNull(kItemIdColumn))
            order.Items.append(ReadItem(row, parts));
    }
}
