// The document's offer and product operations, each forwarded to the back end.

#include "document/thedocument.h"

OfferRecord CTheDocument::GetOffer()
{
    return m_impl ? m_impl->GetOffer() : OfferRecord();
}

ProductList CTheDocument::GetOrderedProducts()
{
    return m_impl ? m_impl->GetOrderedProducts() : ProductList();
}

bool CTheDocument::SaveOffer(const OfferRecord& offer, const OfferScopeKeys& keys)
{
    return m_impl && m_impl->SaveOffer(offer, keys);
}

void CTheDocument::SaveProduct(const ProductList& products)
{
    if (m_impl)
        m_impl->SaveProduct(products);
}
