// The auxiliary bitmap store: the tables of a new auxiliary file, when a file is opened or
// made, and the MySQL tables the statements are rewritten for, on the test server.

#include "document/sql/auxiliarystore.h"
#include "document/sql/casename.h"
#include "document/sql/testdatabase.h"
#include "document/sql/valueprinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

namespace {

using sql::Value;

// Every statement the services run on a store, in the store's own terms.
const std::vector<std::string>& StoreStatements()
{
    // OneRenditionPerImageAndSize takes the first three by index, so new statements belong at the
    // end.
    static const std::vector<std::string> statements = {
        "REPLACE INTO Images(ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?)",
        "SELECT Image FROM Images WHERE ExtImageID=? AND Size<=? ORDER BY Size DESC LIMIT 1",
        "SELECT Image FROM Images WHERE ExtImageID=? ORDER BY Size DESC LIMIT 1",
        "DELETE FROM Images WHERE ExtImageID=?",
        "REPLACE INTO Backgrounds (ExtBackgroundID,Filename,Image) VALUES(?,?,?)",
        "SELECT Image FROM Backgrounds WHERE ExtBackgroundID=?",
        "REPLACE INTO Masks (ExtMaskID,Filename,Image) VALUES(?,?,?)",
        "SELECT Image FROM Masks WHERE ExtMaskID=?",
        "REPLACE INTO Graphics (ExtGraphicID,Filename,Bitmap,Vector,Mask) VALUES(?,?,?,?,?)",
        "SELECT Bitmap,Vector,Mask FROM Graphics WHERE ExtGraphicID=?",
    };
    return statements;
}

// Gives the names of one type of schema object, "table" or "index". Names beginning with sqlite_
// are left out because SQLite makes those itself, for example the automatic indexes behind a key.
std::set<std::string> SchemaNames(sql::Sqlite& connection, const char* type)
{
    auto rows = connection.Query(
        std::string("SELECT name FROM sqlite_master WHERE type='") + type + "' AND name NOT LIKE 'sqlite_%'");
    std::set<std::string> names;
    while (rows->Next()) {
        Value name;
        rows->GetColumn(0, &name);
        names.insert(name.ToStdString());
    }
    return names;
}

TEST(AuxiliaryFile, ANewFileHoldsTheStoresTablesAndIndexes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Spring") + AuxiliaryFileExtension());
    auto store = OpenAuxiliaryFile(path, true, true);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsFile());
    EXPECT_EQ(SchemaNames(store->Connection(), "table"),
        (std::set<std::string>{"Backgrounds", "Graphics", "ImageSizes", "Images", "Masks"}));
    EXPECT_EQ(SchemaNames(store->Connection(), "index"),
        (std::set<std::string>{"ImageSizes_TypeSize", "Images_ExtImageID_Size", "Images_Size", "Masks_ExtMaskID"}));
    // Preparing compiles a statement against the tables without running it, so a missing table or
    // column shows here although the file holds no rows.
    for (const std::string& statement : StoreStatements())
        EXPECT_NO_THROW(store->Prepare(statement)) << statement;
}

// Image and size together identify a rendition: writing the same pair again replaces the row,
// while another size adds one.
TEST(AuxiliaryFile, OneRenditionPerImageAndSize)
{
    QTemporaryDir folder;
    auto store = OpenAuxiliaryFile(folder.filePath(QStringLiteral("a.auxiliary")), true, true);
    ASSERT_TRUE(store);
    auto replace = store->Prepare(StoreStatements()[0]);
    const auto put = [&](int image, int size, const char* bytes) {
        replace->BindValue(0, Value::FromInt32(image));
        replace->BindValue(1, Value::FromString(QStringLiteral("IMG_0001.JPG")));
        replace->BindValue(2, Value::FromInt32(size));
        replace->BindValue(3, Value::FromInt32(2));
        replace->BindValue(4, Value::FromBlob(QByteArray(bytes)));
        replace->Execute();
    };
    put(7, 400, "small");
    put(7, 1600, "large");
    // Same image and size as the first write, so "small" is replaced and the 1600 row stays.
    put(7, 400, "small again");
    auto largestBelow = store->Prepare(StoreStatements()[1]);
    largestBelow->BindValue(0, Value::FromInt32(7));
    // With a limit of 1000 the 1600 rendition is too large, which leaves the one of 400. The query
    // without a limit, below, finds the 1600 one.
    largestBelow->BindValue(1, Value::FromInt32(1000));
    EXPECT_EQ(largestBelow->Execute()->ScalarValue(true).ToStdString(), "small again");
    auto largest = store->Prepare(StoreStatements()[2]);
    largest->BindValue(0, Value::FromInt32(7));
    EXPECT_EQ(largest->Execute()->ScalarValue(true).ToStdString(), "large");
    // Three writes leave two rows, sizes 400 and 1600.
    EXPECT_EQ(store->Connection().Query("SELECT COUNT(*) FROM Images")->ScalarValue(true).ToInt(), 2);
}

struct OpenCase {
    const char* name;
    // Whether the file is made before the open under test.
    bool exists;
    bool writable;
    bool create;
    // Whether that open is expected to give a store.
    bool opens;
};

class AuxiliaryFileOpening : public ::testing::TestWithParam<OpenCase> {};

// A missing file is made only if both writable and create are set: MissingForReading asks for
// creation but not for writing, and gets no store.
TEST_P(AuxiliaryFileOpening, MakesAFileOnlyWhenAskedToCreateOne)
{
    const OpenCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("job.auxiliary"));
    if (c.exists) {
        // The store returned here is a temporary, released before the open under test.
        ASSERT_TRUE(OpenAuxiliaryFile(path, true, true));
    }
    const auto store = OpenAuxiliaryFile(path, c.writable, c.create);
    EXPECT_EQ(static_cast<bool>(store), c.opens);
    // Also shows that a refused open leaves no empty file behind.
    EXPECT_EQ(QFileInfo::exists(path), c.exists || c.opens);
}

INSTANTIATE_TEST_SUITE_P(Cases, AuxiliaryFileOpening,
    ::testing::Values(OpenCase{"MissingForReading", false, false, true, false},
        OpenCase{"MissingForWritingWithoutCreate", false, true, false, false},
        OpenCase{"MissingForWritingWithCreate", false, true, true, true},
        OpenCase{"ExistingForReading", true, false, false, true},
        OpenCase{"ExistingForWriting", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RewriteCase {
    const char* name;
    QString database;
    std::string statement;
    std::string rewritten;
};

class MysqlRewrite : public ::testing::TestWithParam<RewriteCase> {};

// The store's terms differ from the MySQL tables in two ways: the ID columns there lack the prefix
// Ext, and the tables lie in a database of their own, so ExtMaskID becomes MaskID and Masks
// becomes `vellacord_aux`.Masks.
TEST_P(MysqlRewrite, DropsExtAndQualifiesTheTablesOnce)
{
    const RewriteCase& c = GetParam();
    // The connection is never opened, as Rewrite works on the text alone and needs no server.
    const MysqlAuxiliary store(std::make_shared<sql::MySql>(), c.database);
    EXPECT_FALSE(store.IsFile());
    EXPECT_EQ(store.Rewrite(c.statement), c.rewritten);
}

// The harder cases are a statement that names both Images and ImageSizes, each to be qualified
// once; a database name with a backtick, which is doubled inside the quotes so that it cannot end
// the name; and the name Images_aux, whose own "Images" must not be taken for the table.
INSTANTIATE_TEST_SUITE_P(Cases, MysqlRewrite,
    ::testing::Values(RewriteCase{"Masks", QStringLiteral("vellacord_aux"), "SELECT Image FROM Masks WHERE ExtMaskID=?",
                          "SELECT Image FROM `vellacord_aux`.Masks WHERE MaskID=?"},
        RewriteCase{"ImageSizesBeforeImages", QStringLiteral("v_aux"),
            "REPLACE INTO Images(ExtImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?);"
            "DELETE FROM ImageSizes WHERE Type=? AND JobID=?",
            "REPLACE INTO `v_aux`.Images(ImageID,Filename,Size,Quality,Image) VALUES(?,?,?,?,?);"
            "DELETE FROM `v_aux`.ImageSizes WHERE Type=? AND JobID=?"},
        RewriteCase{"Graphics", QStringLiteral("v_aux"), "SELECT Bitmap,Vector,Mask FROM Graphics WHERE ExtGraphicID=?",
            "SELECT Bitmap,Vector,Mask FROM `v_aux`.Graphics WHERE GraphicID=?"},
        RewriteCase{"QuotedName", QStringLiteral("a` b;DROP_aux"), "SELECT Image FROM Backgrounds",
            "SELECT Image FROM `a`` b;DROP_aux`.Backgrounds"},
        RewriteCase{"NameHoldingATable", QStringLiteral("Images_aux"), "SELECT Image FROM Images",
            "SELECT Image FROM `Images_aux`.Images"}),
    [](const auto& info) { return std::string(info.param.name); });

using AuxiliaryTables = sqltest::JobDatabaseTest;

// Prepares each statement on the real server, then writes one mask twice through the rewritten
// statements.
TEST_F(AuxiliaryTables, TheSchemaMakesTheStoresDatabaseForEveryStatement)
{
    auto server = std::make_shared<sql::MySql>();
    ASSERT_TRUE(Database().Connect(*server));
    // The store's database name is derived from that of the job database, so the two go together.
    MysqlAuxiliary store(server, GetAuxiliaryDbName(Database().Name()));
    for (const std::string& statement : StoreStatements())
        EXPECT_NO_THROW(store.Prepare(statement)) << statement;

    auto replace = store.Prepare("REPLACE INTO Masks (ExtMaskID,Filename,Image) VALUES(?,?,?)");
    // Both rounds use mask 12, so the second REPLACE must take the place of the first row.
    for (const char* bytes : {"first", "second"}) {
        replace->BindValue(0, Value::FromInt32(12));
        replace->BindValue(1, Value::FromString(QStringLiteral("mask.png")));
        replace->BindValue(2, Value::FromBlob(QByteArray(bytes)));
        replace->Execute();
    }
    auto select = store.Prepare("SELECT Image FROM Masks WHERE ExtMaskID=?");
    select->BindValue(0, Value::FromInt32(12));
    EXPECT_EQ(select->Execute()->ScalarValue(true).ToStdString(), "second");
    // Counts through the test's own connection, with the database and the column MaskID written
    // out, so the row is shown to lie in the auxiliary database whatever Rewrite does.
    const std::string inAux = "SELECT COUNT(*) FROM "
        + Connection().QuoteIdentifier(GetAuxiliaryDbName(Database().Name())) + ".Masks WHERE MaskID=12";
    // A count of 2 would mean that MaskID is no unique key there and REPLACE had only added a row.
    EXPECT_EQ(Connection().Query(inAux)->ScalarValue(true).ToInt(), 1);
}

} // namespace
