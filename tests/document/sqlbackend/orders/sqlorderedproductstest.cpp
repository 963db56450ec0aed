// The SQL job's products of an object's orders: package lines of the job's offer made into
// components, and the templates, sub-types and versions of the order items that count, each
// answer kept by object and product type.
#include "sqlorderprobe.h"

#include <string>

namespace {

class SqlOrderedProducts : public SqlOrderTest {
protected:
    // A product of the type with its template key, sub-type and version; its ProductID.
    std::string AddProduct(const std::string& key, int type, const std::string& templateKey = "",
                           const std::string& subType = "", const std::string& version = "")
    {
        return std::to_string(Insert("INSERT INTO Products (ProductKey,Type,TemplateKey,SubType,VersionCode) VALUES ('"
                                     + key + "'," + std::to_string(type) + ",'" + templateKey + "','" + subType + "','"
                                     + version + "')"));
    }
    // An item of the order for the object column and id, with the options and the pre-order
    // (or NULL), holding one component of the product with the copies.
    std::string AddOrderedItem(std::int32_t order, const std::string& key, const std::string& column,
                               const std::string& object, const std::string& options, const std::string& preOrder)
    {
        return std::to_string(AddItem(order, key, "," + column + ",PackageOptions,PreOrderID",
                                      "," + object + ",'" + options + "'," + preOrder));
    }
    void AddComponent(const std::string& item, const std::string& product, int copies)
    {
        Run("INSERT INTO OrderComponents (OrderItemID,ProductID,Copies) VALUES (" + item + "," + product + ","
            + std::to_string(copies) + ")");
    }
};

TEST_F(SqlOrderedProducts, PackageLinesOfTheJobsOfferBecomeComponents)
{
    const std::string offer = std::to_string(Insert("INSERT INTO Offers (OfferKey,Code) VALUES ('OFR','OC')"));
    Run("UPDATE Jobs SET OfferID=" + offer + " WHERE JobID=" + Job());
    const std::string otherOffer = std::to_string(Insert("INSERT INTO Offers (OfferKey,Code) VALUES ('OTHER','OC')"));
    const std::string package =
        std::to_string(Insert("INSERT INTO Packages (OfferID,PackageKey,Code) VALUES (" + offer + ",'PK1','PK')"));
    Run("INSERT INTO Packages (OfferID,PackageKey,Code) VALUES (" + otherOffer + ",'PK2','ELSEWHERE')");
    const std::string portrait = AddProduct("P1", 1, "TK");
    const std::string group = AddProduct("G1", 3);
    const std::string other = AddProduct("X1", 7);
    Run("INSERT INTO PackageProducts (PackageID,Sequence,ProductID,Copies) VALUES (" + package + ",3," + group + ",1),("
        + package + ",1," + portrait + ",2),(" + package + ",2," + portrait + ",1),(" + package + ",4," + other
        + ",1),(" + package + ",5,NULL,1)");

    PreOrderItem kept(QStringLiteral("key"), QStringLiteral("PK"), QString(), 5);
    kept.Components = {PreOrderComponent{kProductGroup, QStringLiteral("kept"), 5}};
    const PreOrderItem line(QStringLiteral("key"), QStringLiteral("PK"), QStringLiteral("<portrait>pose=2</portrait>"), 3);
    const PreOrderItemList expanded = backEnd->ExpandPackageItems(
        {kept, line, PreOrderItem(QString(), QStringLiteral("ELSEWHERE"), QStringLiteral("<group>subtype=A</group>"), 4)});

    PreOrderItem made(QString(), QStringLiteral("PK"), QString(), 1);
    made.Components = {PreOrderComponent{kProductPortrait, QStringLiteral("TK%%2"), 6},
                       PreOrderComponent{kProductPortrait, QStringLiteral("TK%%2"), 3},
                       PreOrderComponent{kProductGroup, QString(), 3}};
    // A package of another offer is unknown here: an item without components, copies 1.
    EXPECT_EQ(expanded, (PreOrderItemList{kept, made, PreOrderItem(QString(), QStringLiteral("ELSEWHERE"), QString(), 1)}));
}

// Subject S and a folder of the same numeric id: the subject's items made from a pre-order
// or of source 1 count, one of source 2 without a pre-order does not.
TEST_F(SqlOrderedProducts, OptionsAndTemplatesOfTheItemsThatCountAreKeptPerObjectAndType)
{
    const std::string subject = std::to_string(AddSubject("S"));
    Run("INSERT INTO Folders (FolderID,JobID,FolderKey) VALUES (" + subject + "," + Job() + ",'F')");
    const std::string classA = AddProduct("G1", 3, "", "Class", "A");
    const std::string classLower = AddProduct("G2", 3, "", "class", "a");
    const std::string portrait = AddProduct("P1", 1, "T1");
    const std::string preOrder =
        std::to_string(Insert("INSERT INTO PreOrders (SubjectID) VALUES (" + subject + ")"));

    const std::string fromPreOrder = AddOrderedItem(AddOrder("O1", 2), "O1a", "SubjectID", subject,
                                                    "<group>subtype=Team,version=B</group>", preOrder);
    AddComponent(fromPreOrder, classA, 2);
    AddComponent(fromPreOrder, portrait, 3);
    const std::int32_t sourceOne = AddOrder("O2", 1);
    const std::string ordered = AddOrderedItem(sourceOne, "O2a", "SubjectID", subject, "", "NULL");
    AddComponent(ordered, classA, 1);
    AddComponent(ordered, classLower, 4);
    AddComponent(AddOrderedItem(sourceOne, "O2b", "FolderID", subject, "", "NULL"), classA, 7);
    AddComponent(AddOrderedItem(AddOrder("O3", 2), "O3a", "SubjectID", subject, "", "NULL"), classA, 100);

    const CObjectRef subjectRef(CObjectRef::kSubject, CObjectID(QString::fromStdString(subject)));
    const CObjectRef folderRef(CObjectRef::kFolder, CObjectID(QString::fromStdString(subject)));
    const OptionCopies subjectOptions = backEnd->GetOrderedProductOptions(subjectRef, kProductGroup);
    ASSERT_EQ(subjectOptions.size(), 2u);
    EXPECT_EQ(subjectOptions.at(QStringLiteral("team")), (OrderedVersionCopies{{QStringLiteral("B"), 2}}));
    EXPECT_EQ(subjectOptions.at(QStringLiteral("CLASS")), (OrderedVersionCopies{{QStringLiteral("A"), 5}}));
    const OptionCopies folderOptions = backEnd->GetOrderedProductOptions(folderRef, kProductGroup);
    ASSERT_EQ(folderOptions.size(), 1u);
    EXPECT_EQ(folderOptions.at(QStringLiteral("Class")), (OrderedVersionCopies{{QStringLiteral("A"), 7}}));
    EXPECT_EQ(backEnd->GetOrderedTemplates(subjectRef, kProductPortrait), (TemplateCopies{{QStringLiteral("T1"), 3}}));
    EXPECT_TRUE(backEnd->GetOrderedTemplates(folderRef, kProductPortrait).empty());
    EXPECT_TRUE(backEnd->GetOrderedTemplates(CObjectRef(CObjectRef::kImage, subjectRef.Id), kProductPortrait).empty());

    // Kept until the job's state goes.
    AddComponent(ordered, portrait, 10);
    EXPECT_EQ(backEnd->GetOrderedTemplates(subjectRef, kProductPortrait), (TemplateCopies{{QStringLiteral("T1"), 3}}));
    backEnd->Close();
    EXPECT_EQ(backEnd->GetOrderedTemplates(subjectRef, kProductPortrait), (TemplateCopies{{QStringLiteral("T1"), 13}}));
}

} // namespace
