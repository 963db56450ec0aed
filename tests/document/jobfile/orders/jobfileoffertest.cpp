// The job file's products, offer and package texts.
#include "orderjobfixture.h"

#include <string>

namespace {

// Stores offers and products in an open job and checks the texts looked up by package key, the
// modified mark and the way back from a saved file. Small builders make the records, and a fresh
// job is set up for each test. Package lookups must follow the latest stored offer, while the
// stored lists keep their order and their duplicate keys.
PackageRecord Package(const char* key, const char* code, const char* name)
{
    return PackageRecord{QString::fromLatin1(key), QString::fromLatin1(code), QString::fromLatin1(name), {}};
}

OfferRecord OfferOf(std::vector<PackageRecord> packages)
{
    OfferRecord offer;
    offer.Present = true;
    offer.Description = QStringLiteral("Spring offer");
    for (const PackageRecord& package : packages)
        offer.AddPackage(package);
    return offer;
}

ProductRecord Product(const char* key, const char* code)
{
    ProductRecord product;
    product.ProductKey = QString::fromLatin1(key);
    product.Code = QString::fromLatin1(code);
    return product;
}

class JobFileOffer : public OrderJobFileTest {
protected:
    void SetUp() override { NewJob(); }
};

TEST_F(JobFileOffer, PackageTextsComeFromTheOfferByKey)
{
    // P1 stands at positions 0 and 2 and P2 at 1. The later P1 wins, so its sequence is 2, its
    // position counted from zero.
    job.SaveOffer(OfferOf({Package("P1", "A", "Basic"), Package("P2", "", "Large"), Package("P1", "C", "Again")}), {});
    EXPECT_EQ(job.GetPackageCode(QStringLiteral("P1")), QStringLiteral("C")); // the later package of the key
    EXPECT_EQ(job.GetPackageName(QStringLiteral("P1")), QStringLiteral("Again"));
    EXPECT_EQ(job.GetPackageLabel(QStringLiteral("P1")), QStringLiteral("C: Again"));
    EXPECT_EQ(job.GetPackageSequence(QStringLiteral("P1")), 2);
    // An empty code keeps the separator, which gives ": Large".
    EXPECT_EQ(job.GetPackageLabel(QStringLiteral("P2")), QStringLiteral(": Large"));
    EXPECT_EQ(job.GetPackageSequence(QStringLiteral("P2")), 1);
    // An unknown key still gets a readable label, but an empty code and sequence 0.
    EXPECT_EQ(job.GetPackageLabel(QStringLiteral("K9")), QStringLiteral("Package #K9"));
    EXPECT_EQ(job.GetPackageCode(QStringLiteral("K9")), QString());
    EXPECT_EQ(job.GetPackageSequence(QStringLiteral("K9")), 0);
    EXPECT_EQ(job.GetOfferDescription(QStringLiteral("any key")), QStringLiteral("Spring offer"));
}

TEST_F(JobFileOffer, PackageTextsFollowAnOfferStoredAfterThem)
{
    job.SaveOffer(OfferOf({Package("P1", "A", "Basic")}), {});
    // Asking before the second offer is stored matters: an answer remembered from the first offer
    // would show up below as "A".
    ASSERT_EQ(job.GetPackageCode(QStringLiteral("P1")), QStringLiteral("A"));
    job.SaveOffer(OfferOf({Package("P1", "B", "Better")}), {});
    EXPECT_EQ(job.GetPackageCode(QStringLiteral("P1")), QStringLiteral("B"));
    EXPECT_EQ(job.GetPackageLabel(QStringLiteral("P1")), QStringLiteral("B: Better"));
}

struct StoreCase {
    const char* name;
    std::function<void(CTheDocumentQZH&)> store;
};

class JobFileOfferStores : public JobFileOffer, public ::testing::WithParamInterface<StoreCase> {};

// Both reach the file only through a save, which a close offers only to a modified job.
TEST_P(JobFileOfferStores, MarkTheJobModified)
{
    // The save takes the modified mark off, so the mark found after the store can only come from
    // the store.
    ASSERT_TRUE(job.Save());
    ASSERT_FALSE(job.IsModified());
    GetParam().store(job);
    EXPECT_TRUE(job.IsModified());
}

// The offer stored here has no packages; storing it must mark the job all the same.
INSTANTIATE_TEST_SUITE_P(
    , JobFileOfferStores,
    ::testing::Values(
        StoreCase{"SaveOffer", [](CTheDocumentQZH& job) { EXPECT_TRUE(job.SaveOffer(OfferOf({}), {})); }},
        StoreCase{"SaveProduct", [](CTheDocumentQZH& job) { job.SaveProduct({Product("K1", "A")}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Both K1 products survive the save in their order. A product lookup takes the first of a key,
// unlike a package lookup, which takes the last.
TEST_F(JobFileOffer, TheOfferAndProductsComeBackFromTheSavedFile)
{
    const OfferRecord offer = OfferOf({Package("P1", "A", "Basic")});
    const ProductList products = {Product("K1", "A"), Product("K2", "B"), Product("K1", "C")};
    job.SaveOffer(offer, {});
    job.SaveProduct(products);
    SaveAndClose();
    Open();
    EXPECT_EQ(job.GetOffer(), offer);
    EXPECT_EQ(job.GetOrderedProducts(), products);
    EXPECT_EQ(job.GetProduct(QStringLiteral("K1")), Product("K1", "A")); // the first of the key
    // Product keys are matched with case, and a miss gives an empty record.
    EXPECT_EQ(job.GetProduct(QStringLiteral("k1")), ProductRecord());
}

} // namespace
