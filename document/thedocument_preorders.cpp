// The document's order-set, pre-order and ordered-product operations, each forwarded to the
// back end.

#include "document/thedocument.h"

// Without a back end the list is empty, the same answer the interface's default gives for a job
// without order sets.
CTheDocumentImpl::OrderSetIds CTheDocument::GetOrderSetIds()
{
    return m_impl ? m_impl->GetOrderSetIds() : CTheDocumentImpl::OrderSetIds();
}

// The empty id returned without a back end also means "no set" to the pre-order calls, so check it
// before passing it on.
CObjectID CTheDocument::AddOrderSet(const QString& name)
{
    return m_impl ? m_impl->AddOrderSet(name) : CObjectID();
}

void CTheDocument::MoveOrderSet(const CObjectID& target, const CObjectID& source)
{
    // Target comes before source, and both are CObjectID, so swapped arguments compile and move
    // the pre-orders the other way.
    if (m_impl)
        m_impl->MoveOrderSet(target, source);
}

void CTheDocument::RemoveOrderSet(const CObjectID& orderSet)
{
    if (m_impl)
        m_impl->RemoveOrderSet(orderSet);
}

void CTheDocument::RenameOrderSet(const CObjectID& orderSet, const QString& name)
{
    if (m_impl)
        m_impl->RenameOrderSet(orderSet, name);
}

QString CTheDocument::GetOrderSetName(const CObjectID& orderSet)
{
    return m_impl ? m_impl->GetOrderSetName(orderSet) : QString();
}

CObjectID CTheDocument::ReplacePreOrders(const CObjectRef& object, const PreOrderItemList& items,
                                         const CObjectID& customer, const CObjectID& orderSet)
{
    // Forwarded as one call, so a back end can override the whole replacement. The default's
    // delete step takes no customer, so it clears the set's pre-orders of every customer, not just
    // this one.
    return m_impl ? m_impl->ReplacePreOrders(object, items, customer, orderSet) : CObjectID();
}

CObjectID CTheDocument::AddPreOrder(const CObjectRef& object, const PreOrderItemList& items, const CObjectID& customer,
                                    const CObjectID& orderSet)
{
    return m_impl ? m_impl->AddPreOrder(object, items, customer, orderSet) : CObjectID();
}

PreOrderGroupMap CTheDocument::GetObjectPreOrders(const CObjectRef& object)
{
    return m_impl ? m_impl->GetObjectPreOrders(object) : PreOrderGroupMap();
}

PreOrderMap CTheDocument::GetPreOrders(const CObjectRef& object, const CObjectID& customer, const CObjectID& orderSet)
{
    // Object, customer and order set together select the pre-orders; an empty customer or set id
    // selects those stored without one.
    return m_impl ? m_impl->GetPreOrders(object, customer, orderSet) : PreOrderMap();
}

CTheDocumentImpl::ObjectRefs CTheDocument::GetPreOrderedObjects(const CObjectID& orderSet)
{
    return m_impl ? m_impl->GetPreOrderedObjects(orderSet) : CTheDocumentImpl::ObjectRefs();
}

void CTheDocument::DeletePreOrders(const CObjectRef& object, const CObjectID& orderSet)
{
    if (m_impl)
        m_impl->DeletePreOrders(object, orderSet);
}

bool CTheDocument::HasPreOrders(const CObjectRef& object, const CObjectID& orderSet)
{
    // False means either no pre-orders or no back end; the && keeps a null pointer from being
    // called.
    return m_impl && m_impl->HasPreOrders(object, orderSet);
}

void CTheDocument::UpdatePreOrder(const CObjectID& preOrder, const PreOrderItemList& items)
{
    // Without a back end the new items are dropped silently, as nothing is returned to tell the
    // caller.
    if (m_impl)
        m_impl->UpdatePreOrder(preOrder, items);
}

bool CTheDocument::HasOpenPreOrders(const CObjectID& orderSet)
{
    return m_impl && m_impl->HasOpenPreOrders(orderSet);
}

PreOrderItemList CTheDocument::ExpandPackageItems(const PreOrderItemList& items)
{
    // The fallback is the caller's own list, not an empty one, so the ordered items survive
    // unexpanded.
    return m_impl ? m_impl->ExpandPackageItems(items) : items;
}

TemplateCopies CTheDocument::GetOrderedTemplates(const CObjectRef& object, std::int32_t productType)
{
    return m_impl ? m_impl->GetOrderedTemplates(object, productType) : TemplateCopies();
}

OptionCopies CTheDocument::GetOrderedProductOptions(const CObjectRef& object)
{
    // The product type is fixed to the group product here, whereas GetOrderedTemplates lets its
    // caller choose it.
    return m_impl ? m_impl->GetOrderedProductOptions(object, kProductGroup) : OptionCopies();
}
