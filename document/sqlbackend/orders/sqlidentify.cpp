// The SQL job's assignment of order items to job objects and its remembered identifications.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/orders/orderevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "foundation/errors/myexception.h"

#include <array>
#include <iterator>
#include <stdexcept>

namespace {

// The object's id in the item's SubjectID, FamilyID, FolderID and TicketID, in this order: the
// column of its kind gets it, the others NULL; any other kind, or the empty id, clears all.
std::array<sql::Value, 4> TargetIdColumns(const CObjectRef& object)
{
    std::array<sql::Value, 4> columns;
    const sql::Value id = SqlIdValue(object.Id);
    switch (object.Kind) {
    case CObjectRef::kSubject:
        columns[0] = id;
        break;
    case CObjectRef::kFamily:
        columns[1] = id;
        break;
    case CObjectRef::kFolder:
        columns[2] = id;
        break;
    case CObjectRef::kTicket:
        columns[3] = id;
        break;
    default:
        break;
    }
    return columns;
}

// The keys of what the item row points at, in the order the first one present decides the
// target by, and the target type of each.
constexpr char kTargetKeysStatement[] =
    "SELECT (SELECT SubjectKey FROM Subjects WHERE Subjects.SubjectID=items.SubjectID),"
    "(SELECT FamilyKey FROM Families WHERE Families.FamilyID=items.FamilyID),"
    "(SELECT FolderKey FROM Folders WHERE Folders.FolderID=items.FolderID),"
    "(SELECT TicketKey FROM Tickets WHERE Tickets.TicketID=items.TicketID),"
    "(SELECT JobKey FROM Jobs WHERE Jobs.JobID=items.JobID) FROM OrderItems AS items WHERE OrderItemID=?";
constexpr std::int32_t kTargetTypes[] = {OrderItem::kTargetSubject, OrderItem::kTargetFamily,
                                         OrderItem::kTargetFolder, OrderItem::kTargetTicket, OrderItem::kTargetJob};

// The item's target as the keys row gives it: none without a row or a key.
void ReadTarget(sql::Result& keys, OrderItem& item)
{
    item.TargetType = OrderItem::kTargetNone;
    item.TargetKey.clear();
    if (!keys.Next())
        return;
    for (int column = 0; column < static_cast<int>(std::size(kTargetTypes)); ++column) {
        const sql::Value targetKey = SqlColumn(keys, column);
        if (!targetKey.IsNull()) {
            item.TargetType = kTargetTypes[column];
            item.TargetKey = targetKey.ToString();
            return;
        }
    }
}

// The retouch rows of the item's own type-5 products that name its former object follow it
// to the new one, row by row: another item of the order may hold the same product for another
// object (its rows stay where they are), or still for the former object (then the row stays
// for that item), and a row the new object has already is not made twice.
constexpr char kRetouchStatement[] =
    "UPDATE Retouches r SET r.SubjectID=?,r.FamilyID=?,r.FolderID=? WHERE r.OrderID=? AND r.SubjectID<=>? "
    "AND r.FamilyID<=>? AND r.FolderID<=>? AND r.ProductID IN (SELECT ProductID FROM OrderComponents "
    "INNER JOIN Products USING (ProductID) WHERE Products.Type=5 AND OrderComponents.OrderItemID=?) "
    "AND NOT EXISTS (SELECT 1 FROM OrderItems other INNER JOIN OrderComponents held USING (OrderItemID) "
    "WHERE other.OrderID=r.OrderID AND other.OrderItemID<>? AND held.ProductID=r.ProductID "
    "AND other.SubjectID<=>r.SubjectID AND other.FamilyID<=>r.FamilyID AND other.FolderID<=>r.FolderID) "
    "AND NOT EXISTS (SELECT 1 FROM Retouches taken WHERE taken.OrderID=r.OrderID AND taken.ProductID=r.ProductID "
    "AND taken.SubjectID<=>? AND taken.FamilyID<=>? AND taken.FolderID<=>?)";

} // namespace

void CTheDocumentSQL::IdentifyOrderItem(const QString& orderItemKey, std::int32_t identificationStatus,
                                        const CObjectRef& object)
{
    const sql::Value key = sql::Value::FromString(orderItemKey);
    const QString unknown = QStringLiteral("No order item %1 in the open job").arg(orderItemKey);
    // The cache is made to hold the item first, so that nothing is written for an item it
    // cannot follow.
    const QString orderKey =
        m_connection
            .Scalar("SELECT OrderKey FROM OrderItems INNER JOIN Orders USING (OrderID) WHERE OrderItemKey=? "
                    "AND Orders.JobID=?",
                    {key, sql::Value::FromInt32(m_jobId)})
            .ToString();
    if (orderKey.isEmpty())
        throw CMyException(E_INVALIDARG, unknown);
    LoadOrders(orderKey);
    SqlOrderCache::ItemPlace place;
    try {
        place = m_orderCache.find_order_item(orderItemKey);
    } catch (const std::invalid_argument&) {
        throw CMyException(E_INVALIDARG, unknown);
    }

    OrderRecord order = m_orderCache[place.first];
    OrderItem& item = order.Items[place.second];
    {
        sql::Transaction transaction(*m_connection.Server());
        // The order key names one order of the whole database, and so the item's row.
        const auto row = m_connection.Run(
            "SELECT items.OrderItemID,items.OrderID,items.SubjectID,items.FamilyID,items.FolderID FROM OrderItems "
            "items INNER JOIN Orders USING (OrderID) WHERE items.OrderItemKey=? AND Orders.OrderKey=? "
            "ORDER BY items.OrderItemID",
            {key, sql::Value::FromString(place.first)});
        if (!row->Next())
            throw CMyException(E_INVALIDARG, unknown);
        const sql::Value itemId = SqlColumn(*row, 0);
        const sql::Value orderId = SqlColumn(*row, 1);
        const std::array<sql::Value, 3> former{SqlColumn(*row, 2), SqlColumn(*row, 3), SqlColumn(*row, 4)};
        const std::array<sql::Value, 4> target = TargetIdColumns(object);

        m_connection.Run("INSERT INTO OrderItemIdentifyStatus (OrderItemID,Status) VALUES (?,?) ON DUPLICATE KEY "
                         "UPDATE Status=VALUES(Status)",
                         {itemId, sql::Value::FromInt32(identificationStatus)});
        m_connection.Run("UPDATE OrderItems SET SubjectID=?,FamilyID=?,FolderID=?,TicketID=? WHERE OrderItemID=?",
                         {target[0], target[1], target[2], target[3], itemId});
        if (identificationStatus == 1) {
            m_connection.Run(kRetouchStatement, {target[0], target[1], target[2], orderId, former[0], former[1],
                                                 former[2], itemId, itemId, target[0], target[1], target[2]});
        }
        // The item's products are laid out anew for its new object; the components stay.
        m_connection.Run("DELETE FROM PackPages WHERE OrderComponentID IN (SELECT OrderComponentID FROM "
                         "OrderComponents WHERE OrderItemID=?)",
                         {itemId});

        ReadTarget(*m_connection.Run(kTargetKeysStatement, {itemId}), item);
        item.IdentificationStatus = identificationStatus;
        transaction.Commit();
    }

    // The item leaves its former object's entry in the order-item index for its new one.
    const bool indexed = !m_orderItemIndexStale;
    if (indexed)
        UnindexOrderItems(place.first);
    m_orderCache.erase_order(place.first);
    m_orderCache.insert_order(order);
    if (indexed)
        IndexOrderItems(place.first);

    OrderItemIdentifiedEvent identified(order.OrderKey, orderItemKey, identificationStatus, object.Kind, object.Id);
    FireEvent(identified);
}

void CTheDocumentSQL::AddIdentifiedLookup(const QString& key, const CObjectRef& object)
{
    const std::array<sql::Value, 4> target = TargetIdColumns(object);
    // The job's key is unique: a second one is refused by the database and ignored here.
    m_connection.Run("INSERT IGNORE INTO IdentifiedLookups (JobID,IdentifyKey,SubjectID,FamilyID,FolderID) VALUES (?:5)",
                     {sql::Value::FromInt32(m_jobId), sql::Value::FromString(key), target[0], target[1], target[2]});
}

IdentifiedLookupMap CTheDocumentSQL::GetIdentifiedLookups()
{
    constexpr std::int32_t kinds[] = {CObjectRef::kSubject, CObjectRef::kFamily, CObjectRef::kFolder};
    IdentifiedLookupMap lookups;
    for (const auto rows = RunJobStatement("SELECT IdentifyKey,SubjectID,FamilyID,FolderID FROM IdentifiedLookups "
                                           "WHERE JobID=?");
         rows->Next();) {
        CObjectRef object;
        for (int column = 1; column <= 3; ++column) {
            const sql::Value id = SqlColumn(*rows, column);
            if (!id.IsNull()) {
                object = CObjectRef(kinds[column - 1], CObjectID(id.ToString()));
                break;
            }
        }
        lookups[SqlColumn(*rows, 0).ToString()] = object;
    }
    return lookups;
}
