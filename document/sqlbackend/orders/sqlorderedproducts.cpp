// The SQL back end's products of an object's orders: the package lines of the job's offer as
// components, and the templates, sub-types and versions the object's order items ask for,
// each answer kept by object and product type.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/sqlbackend/sqlrecordcolumns.h"

namespace {

// The object's order items of the product type that count: made from a pre-order, or of
// an order taken from source 1 or 3. Three placeholders for the object, by kind, then the type.
constexpr char kOrderedComponents[] =
    " FROM OrderItems LEFT JOIN Orders ON Orders.OrderID=OrderItems.OrderID"
    " LEFT JOIN OrderComponents ON OrderComponents.OrderItemID=OrderItems.OrderItemID"
    " LEFT JOIN Products ON Products.ProductID=OrderComponents.ProductID"
    " WHERE (OrderItems.SubjectID=? OR OrderItems.FamilyID=? OR OrderItems.FolderID=?)"
    " AND (OrderItems.PreOrderID IS NOT NULL OR Orders.Source IN (1,3)) AND Products.Type=?";

// The object's id at the placeholder of its kind, NULL at the other two: an object of any
// other kind matches no item.
std::unique_ptr<sql::Result> RunOrderedComponents(SqlConnection& connection, const std::string& columns,
                                                  const CObjectRef& object, std::int32_t productType)
{
    const auto query = connection.Prepare("SELECT " + columns + kOrderedComponents, 4);
    query->BindValue(0, SqlIdValue(object.IdOfKind(CObjectRef::kSubject)));
    query->BindValue(1, SqlIdValue(object.IdOfKind(CObjectRef::kFamily)));
    query->BindValue(2, SqlIdValue(object.IdOfKind(CObjectRef::kFolder)));
    query->BindValue(3, sql::Value::FromInt32(productType));
    return query->Execute();
}

} // namespace

void CTheDocumentSQL::ResetOrderedProductCaches()
{
    m_orderedTemplates.clear();
    m_orderedOptions.clear();
}

PreOrderItemList CTheDocumentSQL::ExpandPackageItems(const PreOrderItemList& items)
{
    PreOrderItemList expanded;
    for (const PreOrderItem& item : items) {
        if (!item.Components.isEmpty()) {
            expanded.append(item);
            continue;
        }
        const auto query = m_connection.Prepare(
            "SELECT Products.Type,Products.TemplateKey,PackageProducts.Copies FROM Packages LEFT JOIN PackageProducts "
            "USING (PackageID) LEFT JOIN Products USING (ProductID) WHERE Packages.OfferID=JobOfferID(?) AND "
            "Packages.Code=? ORDER BY PackageProducts.Sequence",
            2);
        query->BindValue(0, sql::Value::FromInt32(m_jobId));
        query->BindValue(1, sql::Value::FromString(item.PackageCode));
        const auto rows = query->Execute();
        // A package the offer lacks still gives its line, without products.
        PreOrderItem line(QString(), item.PackageCode, QString(), 1);
        while (rows->Next()) {
            const sql::Value type = SqlColumn(*rows, 0);
            const auto component =
                PackageLineComponent(item, type.IsNull() ? std::nullopt : std::optional<std::int32_t>(type.ToInt()),
                                     SqlColumn(*rows, 1).ToString(), SqlColumn(*rows, 2).ToInt());
            if (component)
                line.Components.append(*component);
        }
        expanded.append(line);
    }
    return expanded;
}

TemplateCopies CTheDocumentSQL::GetOrderedTemplates(const CObjectRef& object, std::int32_t productType)
{
    const OrderedProductKey key(object, productType);
    if (const auto cached = m_orderedTemplates.find(key); cached != m_orderedTemplates.end())
        return cached->second;
    const auto rows =
        RunOrderedComponents(m_connection, "Products.TemplateKey,OrderComponents.Copies", object, productType);
    TemplateCopies copies;
    while (rows->Next())
        copies[SqlColumn(*rows, 0).ToString()] += SqlColumn(*rows, 1).ToInt();
    m_orderedTemplates.emplace(key, copies);
    return copies;
}

OptionCopies CTheDocumentSQL::GetOrderedProductOptions(const CObjectRef& object, std::int32_t productType)
{
    const OrderedProductKey key(object, productType);
    if (const auto cached = m_orderedOptions.find(key); cached != m_orderedOptions.end())
        return cached->second;
    const auto rows = RunOrderedComponents(m_connection,
                                           "ExtractProductOption(OrderItems.PackageOptions,Products.Type),"
                                           "OrderComponents.Copies,Products.SubType,Products.VersionCode",
                                           object, productType);
    OptionCopies copies;
    while (rows->Next())
        AddOrderedOptionCopies(copies, SqlColumn(*rows, 0).ToString(), SqlColumn(*rows, 2).ToString(),
                               SqlColumn(*rows, 3).ToString(), SqlColumn(*rows, 1).ToInt());
    m_orderedOptions.emplace(key, copies);
    return copies;
}
