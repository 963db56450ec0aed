// The SQL job's offer, packages and products as the back end stores and reads them.
#include "document/sqlbackend/sqlbackendtest.h"

#include "document/sql/sqlerror.h"

#include <string>

namespace {

using sqlbackendtest::OpenedSqlBackEnd;

// Everything except key, code and description is fixed, so two products with equal arguments
// compare equal. The Target of 2 shows up again where a test reads a newly stored product as
// "C2/new/2".
ProductRecord Product(const char* key, const char* code, const char* description)
{
    ProductRecord product;
    product.ProductKey = QString::fromLatin1(key);
    product.Code = QString::fromLatin1(code);
    product.Description = QString::fromLatin1(description);
    product.Type = 1;
    product.UserType = 3;
    product.SubType = QStringLiteral("sub");
    product.VersionCode = QStringLiteral("v1");
    product.Target = 2;
    product.TemplateKey = QStringLiteral("T1");
    product.Specialize = QStringLiteral("spec");
    return product;
}

// Target and dpi use 0 for "not given". This target belongs to the package line and is separate
// from the Target of the product.
PackageProduct Line(const ProductRecord& product, std::uint16_t target, std::uint16_t copies, std::uint16_t dpi)
{
    return PackageProduct{product, target, copies, dpi};
}

// The description is derived from the code, so code "A" gives "Package A". The label and name
// checks rely on this.
PackageRecord Package(const char* key, const char* code, std::vector<PackageProduct> lines)
{
    return PackageRecord{QString::fromLatin1(key), QString::fromLatin1(code), QStringLiteral("Package ") + code,
                         std::move(lines)};
}

// Only the key and the packages vary between offers; a test that needs another text changes the
// record afterwards.
OfferRecord Offer(const char* key, std::vector<PackageRecord> packages)
{
    OfferRecord offer;
    // Marks the record as a real offer, in contrast to the default OfferRecord that a job without
    // an offer reads back.
    offer.Present = true;
    offer.OfferKey = QString::fromLatin1(key);
    offer.Code = QStringLiteral("SPRING");
    offer.Description = QStringLiteral("Spring offer");
    offer.Currency = QStringLiteral("EUR");
    for (const PackageRecord& package : packages)
        offer.AddPackage(package);
    return offer;
}

// The same three keys that SetUp() inserts as a season, a workspace and an account. SaveOffer()
// gets keys, while the offer row refers to those scopes by id.
const OfferScopeKeys kKeys{QStringLiteral("season-key"), QStringLiteral("workspace-key"), QStringLiteral("account-key")};

// A job of its own, open in a back end, and the scopes the offers are filed under.
class SqlOffer : public sqlbackendtest::SqlBackEndTest {
protected:
    void SetUp() override
    {
        SqlBackEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The scope rows and the currency that the offers name are in place before any test saves
        // an offer. The season's id is kept because one test compares it with the stored offer.
        season = Insert("INSERT INTO Seasons (Code,SeasonKey) VALUES ('S','season-key')");
        Insert("INSERT INTO Workspaces (Code,WorkspaceKey) VALUES ('W','workspace-key')");
        Insert("INSERT INTO Accounts (Code,AccountKey) VALUES ('A','account-key')");
        Run("INSERT INTO Currencies (Code) VALUES ('EUR')");
        job = AddJob("Offer job", "OFFERJOB");
        backEnd = MakeBackEnd();
        backEnd->OpenAs(job, QStringLiteral("Offer job"));
    }

    // The link between job and offer is a column of the job's row, so this shows which offer the
    // job uses whatever other offers are stored.
    std::string JobsOfferId() { return Scalar("SELECT OfferID FROM Jobs WHERE JobID=" + std::to_string(job)); }

    std::int32_t season = 0;
    std::int32_t job = 0;
    std::unique_ptr<OpenedSqlBackEnd> backEnd;
};

TEST_F(SqlOffer, ASavedOfferReadsBackAsItWasGiven)
{
    // P1 has two lines, one of them with no resolution, and P2 has none. The comparison thus also
    // covers a dpi of 0 coming back as 0 and an empty package not getting lost.
    const OfferRecord offer = Offer("O1", {Package("P1", "A", {Line(Product("K1", "C1", "Print"), 3, 2, 300),
                                                               Line(Product("K2", "C2", "Mug"), 1, 1, 0)}),
                                           Package("P2", "B", {})});
    EXPECT_TRUE(backEnd->SaveOffer(offer, kKeys));
    EXPECT_EQ(backEnd->GetOffer(), offer);
    EXPECT_EQ(JobsOfferId(), Scalar("SELECT OfferID FROM Offers WHERE OfferKey='O1'"));
    EXPECT_EQ(Scalar("SELECT SeasonID FROM Offers WHERE OfferKey='O1'"), std::to_string(season));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Offers WHERE WorkspaceID IS NOT NULL AND AccountID IS NOT NULL"), 1);
}

// Saves the same offer key twice, going from four lines to one. The lines repeat one product, so
// they are told apart by their place in the package and not by the product.
TEST_F(SqlOffer, AnOfferSavedAgainKeepsItsRowAndAShorterPackageLosesItsSurplusLines)
{
    const ProductRecord print = Product("K1", "C1", "Print");
    backEnd->SaveOffer(Offer("O1", {Package("P1", "A", {Line(print, 1, 1, 0), Line(print, 1, 2, 0), Line(print, 1, 3, 0)}),
                                    Package("P2", "B", {Line(print, 1, 1, 0)})}),
                       kKeys);
    // P1 shrinks from three lines to one with 5 copies, and P2 from one line to none. One row in
    // PackageProducts must remain; leftovers would also come back in GetOffer().
    const OfferRecord shorter = Offer("O1", {Package("P1", "A", {Line(print, 1, 5, 0)}), Package("P2", "B", {})});
    backEnd->SaveOffer(shorter, kKeys);
    EXPECT_EQ(backEnd->GetOffer(), shorter);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Offers"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PackageProducts"), 1);
}

// The zeros for target and resolution go into the table as NULL, while the copies, here 4, are
// written as given.
TEST_F(SqlOffer, ALineWithoutTargetOrResolutionStoresNullsAndItsCopies)
{
    backEnd->SaveOffer(Offer("O1", {Package("P1", "A", {Line(Product("K1", "C1", "Print"), 0, 4, 0)})}), kKeys);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PackageProducts WHERE Target IS NULL AND DigitalDPI IS NULL AND Copies=4"), 1);
}

TEST_F(SqlOffer, AProductOfTwoPackagesIsStoredOnceAndAStoredOneKeepsItsCodeAndTarget)
{
    // K1 exists before the offer is saved, with values that differ from the offer's in each of the
    // three columns checked.
    Run("INSERT INTO Products (ProductKey,Code,Description,Target) VALUES ('K1','STORED','old',9)");
    backEnd->SaveOffer(Offer("O1", {Package("P1", "A", {Line(Product("K1", "C1", "first"), 1, 1, 0),
                                                        Line(Product("K2", "C2", "new"), 1, 1, 0)}),
                                    Package("P2", "B", {Line(Product("K1", "C1", "second"), 1, 1, 0)})}),
                       kKeys);
    // The code and target stay as stored, and the description is taken from the offer. Of K1's two
    // mentions the first one counts: "first" is written and "second" is not.
    EXPECT_EQ(Scalar("SELECT CONCAT(Code,'/',Description,'/',Target) FROM Products WHERE ProductKey='K1'"),
              "STORED/first/9");
    // K2 was not stored before, so its code and target come from the offer's product. The 2 is the
    // product's own Target, not the 1 of the package line.
    EXPECT_EQ(Scalar("SELECT CONCAT(Code,'/',Description,'/',Target) FROM Products WHERE ProductKey='K2'"), "C2/new/2");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Products"), 2);
}

TEST_F(SqlOffer, AFailureOfTheJobsUpdateLeavesTheJobTheRowsAndTheReadOfferAsTheyWere)
{
    const OfferRecord first = Offer("O1", {Package("P1", "A", {Line(Product("K1", "C1", "Print"), 1, 1, 0)})});
    backEnd->SaveOffer(first, kKeys);
    // Also makes the back end hold the offer in memory, which the last check of this test depends
    // on.
    ASSERT_EQ(backEnd->GetOffer(), first);
    const std::string offerId = JobsOfferId();
    // Refuses any update of a job row, so the save fails at the step that links the offer to the
    // job.
    Run("CREATE TRIGGER RefuseOffer BEFORE UPDATE ON Jobs FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'");
    // The second offer uses a new key for the offer, the package and the product. Any row that
    // survived the failure would therefore raise one of the counts below from 1 to 2.
    EXPECT_THROW(backEnd->SaveOffer(Offer("O2", {Package("P9", "Z", {Line(Product("K9", "C9", "Other"), 1, 1, 0)})}),
                                    kKeys),
                 sql::Error);
    Run("DROP TRIGGER RefuseOffer");
    EXPECT_EQ(JobsOfferId(), offerId);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Offers"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Packages"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Products"), 1);
    // The offer read before is still the one the back end holds, without a new read.
    Run("DELETE FROM PackageProducts");
    // With the lines deleted from the table, a new read would return P1 without its line. Equality
    // with the first offer shows that the copy in memory is still used.
    EXPECT_EQ(backEnd->GetOffer(), first);
}

// Nothing was saved for the new job. The read gives a default record and does not throw.
TEST_F(SqlOffer, AJobWhoseOfferIdNamesNoOfferHasNone)
{
    EXPECT_EQ(backEnd->GetOffer(), OfferRecord());
}

TEST_F(SqlOffer, PackageTextsComeFromThePackagesAndFollowASavedOffer)
{
    backEnd->SaveOffer(Offer("O1", {Package("P1", "A", {})}), kKeys);
    // The sequence is set directly in the table, as the package records built here carry none. It
    // is read after this, so 4 is expected.
    Run("UPDATE Packages SET Sequence=4");
    EXPECT_EQ(backEnd->GetPackageCode(QStringLiteral("P1")), QStringLiteral("A"));
    EXPECT_EQ(backEnd->GetPackageName(QStringLiteral("P1")), QStringLiteral("Package A"));
    // The label is the code, a colon with a space, and the name: "A" and "Package A" give "A:
    // Package A".
    EXPECT_EQ(backEnd->GetPackageLabel(QStringLiteral("P1")), QStringLiteral("A: Package A"));
    EXPECT_EQ(backEnd->GetPackageSequence(QStringLiteral("P1")), 4);
    // An unknown package key is answered with an empty text or 0, not with an exception.
    EXPECT_EQ(backEnd->GetPackageLabel(QStringLiteral("K9")), QString());
    EXPECT_EQ(backEnd->GetPackageSequence(QStringLiteral("K9")), 0);
    EXPECT_EQ(backEnd->GetOfferDescription(QStringLiteral("O1")), QStringLiteral("Spring offer"));
    EXPECT_EQ(backEnd->GetOfferDescription(QStringLiteral("none")), QString());

    // The texts of P1 and O1 have been read by now. Saving under the same keys must refresh them,
    // or the old label and description would still be returned.
    OfferRecord renamed = Offer("O1", {Package("P1", "B", {})});
    renamed.Description = QStringLiteral("Summer offer");
    backEnd->SaveOffer(renamed, kKeys);
    EXPECT_EQ(backEnd->GetPackageLabel(QStringLiteral("P1")), QStringLiteral("B: Package B"));
    EXPECT_EQ(backEnd->GetOfferDescription(QStringLiteral("O1")), QStringLiteral("Summer offer"));
}

TEST_F(SqlOffer, ProductsAreStoredForEachListEntryAndFoundByTheirExactKey)
{
    // K1 appears twice in one list and the entries are applied in order, so the later description
    // "second" stays. The repeated key makes no second row.
    backEnd->SaveProduct({Product("K1", "C1", "first"), Product("K1", "C1", "second"), Product("K2", "C2", "mug")});
    EXPECT_EQ(backEnd->GetProduct(QStringLiteral("K1")), Product("K1", "C1", "second"));
    // An unknown key yields a default record, so a caller has to compare the result to notice that
    // nothing was found.
    EXPECT_EQ(backEnd->GetProduct(QStringLiteral("K3")), ProductRecord());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Products"), 2);
}

TEST_F(SqlOffer, ThePackagePriceIsThatOfTheJobsPriceList)
{
    backEnd->SaveOffer(Offer("O1", {Package("P1", "A", {})}), kKeys);
    Run("UPDATE Packages SET Price=12.5");
    // The price is that of the quantity: 12.5 times 2 is 25, and the currency type counts in
    // ten-thousandths, hence 250000. A package that does not exist costs 0.
    EXPECT_EQ(backEnd->GetPackageSellPrice(QStringLiteral("P1"), 2).m_cur.int64, 250000);
    EXPECT_EQ(backEnd->GetPackageSellPrice(QStringLiteral("K9"), 2).m_cur.int64, 0);
}

} // namespace
