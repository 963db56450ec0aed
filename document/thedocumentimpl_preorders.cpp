// What a back end without order sets and pre-orders answers, and the expansion of package
// lines it leaves to the items themselves.

#include "document/thedocumentimpl.h"

// Gives empty answers for order sets and pre-orders, and adds two pieces of behaviour: replacing
// pre-orders, which is a delete followed by an add, and expanding package lines, which returns
// them as they came. An empty id from the adding calls means that nothing was created.
CTheDocumentImpl::OrderSetIds CTheDocumentImpl::GetOrderSetIds()
{
    return OrderSetIds();
}

CObjectID CTheDocumentImpl::AddOrderSet(const QString&)
{
    return CObjectID();
}

void CTheDocumentImpl::MoveOrderSet(const CObjectID&, const CObjectID&) {}

void CTheDocumentImpl::RemoveOrderSet(const CObjectID&) {}

void CTheDocumentImpl::RenameOrderSet(const CObjectID&, const QString&) {}

QString CTheDocumentImpl::GetOrderSetName(const CObjectID&)
{
    return QString();
}

CObjectID CTheDocumentImpl::ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items,
                                             const CObjectID& customer, const CObjectID& orderSet)
{
    // The delete has to come first; after the add it would take the new pre-order away as well. It
    // is given the object and the order set but not the customer, so the customer does not narrow
    // what is removed.
    DeletePreOrders(object, orderSet);
    return AddPreOrder(object, items, customer, orderSet);
}

CObjectID CTheDocumentImpl::AddPreOrder(const CObjectRef&, const PreOrderItemList&, const CObjectID&,
                                        const CObjectID&)
{
    return CObjectID();
}

PreOrderGroupMap CTheDocumentImpl::GetObjectPreOrders(const CObjectRef&)
{
    return PreOrderGroupMap();
}

PreOrderMap CTheDocumentImpl::GetPreOrders(const CObjectRef&, const CObjectID&, const CObjectID&)
{
    return PreOrderMap();
}

CTheDocumentImpl::ObjectRefs CTheDocumentImpl::GetPreOrderedObjects(const CObjectID&)
{
    return ObjectRefs();
}

void CTheDocumentImpl::DeletePreOrders(const CObjectRef&, const CObjectID&) {}

// Has to agree with the maps above: false goes with no pre-orders listed for the object.
bool CTheDocumentImpl::HasPreOrders(const CObjectRef&, const CObjectID&)
{
    return false;
}

void CTheDocumentImpl::UpdatePreOrder(const CObjectID&, const PreOrderItemList&) {}

bool CTheDocumentImpl::HasOpenPreOrders(const CObjectID&)
{
    return false;
}

PreOrderItemList CTheDocumentImpl::ExpandPackageItems(const PreOrderItemList& items)
{
    // A package line stays one line: three items in give the same three out, in the same order.
    return items;
}
