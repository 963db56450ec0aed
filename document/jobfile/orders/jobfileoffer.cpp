// The job file's products and price offer, kept in memory and written to "@Products" and
// "@Offer" by every save, and the package texts looked up in the offer.

#include "document/jobfile/thedocumentqzh.h"

#include <algorithm>

ProductRecord CTheDocumentQZH::GetProduct(const QString& productKey)
{
    const auto found = std::find_if(m_products.cbegin(), m_products.cend(),
                                    [&](const ProductRecord& product) { return product.ProductKey == productKey; });
    return found == m_products.cend() ? ProductRecord() : *found;
}

ProductList CTheDocumentQZH::GetOrderedProducts()
{
    return m_products;
}

void CTheDocumentQZH::SaveProduct(const ProductList& products)
{
    m_products = products;
    m_modified = true;
}

OfferRecord CTheDocumentQZH::GetOffer()
{
    return m_offer;
}

// The package texts are taken from the new offer at their next look-up.
bool CTheDocumentQZH::SaveOffer(const OfferRecord& offer, const OfferScopeKeys&)
{
    m_offer = offer;
    m_packageIndexStale = true;
    m_modified = true;
    return true;
}

QString CTheDocumentQZH::GetOfferDescription(const QString&)
{
    return m_offer.Description;
}

// A later package of the same key takes the place of an earlier one.
PackageTexts CTheDocumentQZH::GetPackageTexts(const QString& packageKey)
{
    if (m_packageIndexStale) {
        m_packageIndex.clear();
        const OfferRecord offer = GetOffer();
        for (std::size_t i = 0; i < offer.Packages.size(); ++i) {
            const PackageRecord& package = offer.Packages[i];
            m_packageIndex[package.PackageKey] = PackageTexts{package.Code, package.Name,
                                                              package.Code + QLatin1String(": ") + package.Name,
                                                              static_cast<std::int32_t>(i)};
        }
        m_packageIndexStale = false;
    }
    const auto [entry, added] = m_packageIndex.try_emplace(packageKey);
    if (added)
        entry->second.Label = QStringLiteral("Package #") + packageKey;
    return entry->second;
}
