// What a back end without products, an offer or orders answers.

#include "document/thedocumentimpl.h"

// Answers product, offer, package and order queries with empty records, lists and strings, and
// lets the storing calls pass without effect. Nothing here throws, so callers tell a missing
// record by its empty content. The single-value package getters all read from GetPackageTexts,
// which makes it the one place that decides a package's code, name, label and sequence.
ProductRecord CTheDocumentImpl::GetProduct(const QString&)
{
    return ProductRecord();
}

ProductList CTheDocumentImpl::GetOrderedProducts()
{
    return ProductList();
}

void CTheDocumentImpl::SaveProduct(const ProductList&) {}

OfferRecord CTheDocumentImpl::GetOffer()
{
    return OfferRecord();
}

// False tells the caller that the offer was not stored; SaveProduct has no such answer to give.
bool CTheDocumentImpl::SaveOffer(const OfferRecord&, const OfferScopeKeys&)
{
    return false;
}

QString CTheDocumentImpl::GetOfferDescription(const QString&)
{
    return QString();
}

// This getter and the next three fetch the whole record to return one member, so reading several
// values of a package is cheaper through one GetPackageTexts call.
QString CTheDocumentImpl::GetPackageCode(const QString& packageKey)
{
    return GetPackageTexts(packageKey).Code;
}

QString CTheDocumentImpl::GetPackageName(const QString& packageKey)
{
    return GetPackageTexts(packageKey).Name;
}

QString CTheDocumentImpl::GetPackageLabel(const QString& packageKey)
{
    return GetPackageTexts(packageKey).Label;
}

std::int32_t CTheDocumentImpl::GetPackageSequence(const QString& packageKey)
{
    return GetPackageTexts(packageKey).Sequence;
}

// An unknown package reads as a default record, and the four getters above pass its members on as
// they are.
PackageTexts CTheDocumentImpl::GetPackageTexts(const QString&)
{
    return PackageTexts();
}

// The price is a plain zero amount, so sums over packages still work. A caller cannot tell it from
// a package that costs nothing.
COleCurrency CTheDocumentImpl::GetPackageSellPrice(const QString&, std::int32_t)
{
    return COleCurrency(CY{0});
}

QStringList CTheDocumentImpl::GetOrderIds()
{
    return QStringList();
}

QStringList CTheDocumentImpl::GetFilteredOrderIds()
{
    return QStringList();
}

OrderRecord CTheDocumentImpl::GetOrder(const QString&)
{
    return OrderRecord();
}

OrderItem CTheDocumentImpl::GetOrderItem(const QString&)
{
    return OrderItem();
}

void CTheDocumentImpl::InsertOrder(const OrderRecord&) {}

void CTheDocumentImpl::DeleteOrder(const QString&) {}

// Empty whatever object is asked for; neither of the two number lists is looked at.
OrderItemsWithOrders CTheDocumentImpl::GetObjectOrderItems(const CObjectRef&, const QList<std::int32_t>&,
                                                           const QList<std::int32_t>&)
{
    return OrderItemsWithOrders();
}

QString CTheDocumentImpl::GetOrdersText(const CObjectRef&, const QString&)
{
    return QString();
}

QString CTheDocumentImpl::GetOrderText(const QString&)
{
    return QString();
}

// The four conversions between ids and keys give an empty string in both directions, so a value
// does not survive the round trip.
QString CTheDocumentImpl::OrderKeyFromId(const QString&)
{
    return QString();
}

QString CTheDocumentImpl::OrderItemKeyFromId(const QString&)
{
    return QString();
}

QString CTheDocumentImpl::OrderIdFromKey(const QString&)
{
    return QString();
}

QString CTheDocumentImpl::OrderItemIdFromKey(const QString&)
{
    return QString();
}

void CTheDocumentImpl::SetOrderItemText(const QString&, const QString&, const QString&, const QString&) {}

// True means there is no objection: without packages there is nothing to check against, and a
// false would hold up the caller.
bool CTheDocumentImpl::CheckPreOrderPackages(const PreOrderItemList&)
{
    return true;
}

// The lookup is not remembered, so GetIdentifiedLookups stays empty afterwards.
void CTheDocumentImpl::AddIdentifiedLookup(const QString&, const CObjectRef&) {}

IdentifiedLookupMap CTheDocumentImpl::GetIdentifiedLookups()
{
    return IdentifiedLookupMap();
}

// Returns a null pointer, not an empty iterator, so the caller has to test it before stepping
// through candidates.
std::unique_ptr<COrderItemIdentifyIterator> CTheDocumentImpl::GetIdentifyCandidates(const COrderItemIdentifiyObject&)
{
    return nullptr;
}

void CTheDocumentImpl::IdentifyOrderItem(const QString&, std::int32_t, const CObjectRef&) {}
