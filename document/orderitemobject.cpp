/*
 * Chooses the back end's key look-up by the item's target type and pairs the id it finds with the
 * matching reference kind.
 */
#include "document/orderitemobject.h"

#include "document/thedocumentimpl.h"

std::optional<CObjectRef> OrderItemObject(CTheDocumentImpl& backEnd, const OrderItem& item)
{
    switch (item.TargetType) {
    case OrderItem::kTargetSubject:
        return CObjectRef(CObjectRef::kSubject, backEnd.FindSubjectByKey(item.TargetKey));
    case OrderItem::kTargetFolder:
        return CObjectRef(CObjectRef::kFolder, backEnd.FindFolderByKey(item.TargetKey));
    case OrderItem::kTargetFamily:
        return CObjectRef(CObjectRef::kFamily, backEnd.FindFamilyByKey(item.TargetKey));
    default:
        // Differs from a key that finds nothing, which still gives a reference of its kind.
        return std::nullopt;
    }
}
