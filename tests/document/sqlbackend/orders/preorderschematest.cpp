// The job database's order sets, pre-orders, pre-order lines and customers, and the stored
// functions the products of an object's orders are read with.
#include "document/sql/testdatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PreOrderSchema = sqltest::JobDatabaseTest;

TEST_F(PreOrderSchema, SetsAndCustomersGoWithTheirJobAndLinesWithTheirPreOrder)
{
    // The ids are kept as text because they are only used to put the later statements together.
    const std::string job = std::to_string(Insert("INSERT INTO Jobs (JobKey,Name) VALUES ('AAAAAAAA','Spring')"));
    const std::string subject = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + job + ")"));
    const std::string set = std::to_string(Insert("INSERT INTO PreOrderSets (JobID,Name) VALUES (" + job + ",'')"));
    const std::string customer = std::to_string(Insert(
        "INSERT INTO Customers (CustomerKey,JobID,Username) VALUES (RandomUserKey()," + job + ",'Subject#K')"));
    const std::string preOrder = std::to_string(Insert("INSERT INTO PreOrders (PreOrderSetID,SubjectID,CustomerID) "
                                                       "VALUES (" + set + "," + subject + "," + customer + ")"));
    // 4294967295 is the largest unsigned 32-bit number, so reading it back below shows that the
    // column neither cuts it down nor turns it negative.
    Run("INSERT INTO PreOrderItems (PreOrderID,Sequence,PackageCode,Copies) VALUES (" + preOrder + ",0,'A',1),("
        + preOrder + ",1,'B',4294967295)");
    // The insert named no Processed value, so this is the column's default.
    EXPECT_EQ(Scalar("SELECT Processed FROM PreOrders"), "0");
    // CONCAT gives NULL when any part is NULL, so "[]" proves that the name was stored as an empty
    // text and not as NULL.
    EXPECT_EQ(Scalar("SELECT CONCAT('[',Name,']') FROM PreOrderSets"), "[]");
    EXPECT_EQ(Scalar("SELECT Copies FROM PreOrderItems WHERE Sequence=1"), "4294967295");
    // Sequence 1 is already taken in this pre-order, so a second line with the same number must be
    // refused.
    EXPECT_THROW(Run("INSERT INTO PreOrderItems (PreOrderID,Sequence) VALUES (" + preOrder + ",1)"), sql::MySql::Error);

    // Naming PreOrders before FROM deletes rows of that table alone; the joined Subjects only lead
    // to the job and stay. No statement deletes the lines, so their count of 0 below comes from
    // the schema's own rules.
    Run("DELETE PreOrders FROM PreOrders JOIN Subjects USING (SubjectID) WHERE JobID=" + job);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PreOrderItems"), 0);
    Run("DELETE FROM Jobs WHERE JobID=" + job);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PreOrderSets"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Customers"), 0);
}

TEST_F(PreOrderSchema, AJobsOfferIsTheOneItsPackagesAreLookedUpIn)
{
    const std::string offer = std::to_string(Insert("INSERT INTO Offers (OfferKey,Code) VALUES ('OFR','OC')"));
    const std::string job =
        std::to_string(Insert("INSERT INTO Jobs (JobKey,Name,OfferID) VALUES ('AAAAAAAA','Spring'," + offer + ")"));
    EXPECT_EQ(Scalar("SELECT JobOfferID(" + job + ")"), offer);
}

struct OptionCase {
    const char* name;
    const char* options; // nullptr: NULL
    // In the cases below, 1 selects the portrait tag and 3 the group tag, while 2 and 4 find
    // nothing in their texts.
    int type;
    const char* expected;
};

class ExtractedProductOptions : public sqltest::JobDatabaseTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ExtractedProductOptions, AreTheKeyValueListBetweenTheTypesTags)
{
    // A null pointer becomes the bare word NULL. Other texts are quoted without escaping, so a
    // case must not contain a single quote.
    const std::string options =
        GetParam().options ? "'" + std::string(GetParam().options) + "'" : std::string("NULL");
    // The brackets tell an empty result from NULL: if the function returned NULL, the whole CONCAT
    // would be NULL and not "[]". So even NULL options have to give an empty text.
    EXPECT_EQ(Scalar("SELECT CONCAT('[',ExtractProductOption(" + options + "," + std::to_string(GetParam().type)
                     + "),']')"),
              "[" + std::string(GetParam().expected) + "]");
}

// Only the text between the opening and closing tag counts, so "<group>subtype=Team" without its
// end gives nothing, not the rest of the string.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractedProductOptions,
    ::testing::Values(
        OptionCase{"Group", "<portrait>pose=2</portrait><group>subtype=Team,version=B</group>", 3,
                   "subtype=Team,version=B"},
        OptionCase{"Portrait", "<portrait>pose=2</portrait><group>subtype=Team</group>", 1, "pose=2"},
        OptionCase{"TypeWithoutOptions", "<portrait>pose=2</portrait>", 2, ""},
        OptionCase{"TagNotClosed", "<group>subtype=Team", 3, ""},
        OptionCase{"OtherType", "<group>subtype=Team</group>", 4, ""},
        OptionCase{"NoOptions", nullptr, 3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
