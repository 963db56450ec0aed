// The job database schema script, loaded into fresh databases on the test server.

#include "document/sql/testdatabase.h"
#include "document/sql/valueprinter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>
#include <string>

namespace {

using sql::Value;
using JobSchema = sqltest::JobDatabaseTest;

// The fixture's database already holds the schema, so this load runs beside a first copy on the
// same server. It would fail if the script used a name that has to be unique across the whole
// server.
TEST_F(JobSchema, LoadsIntoASecondEmptyDatabaseToo)
{
    sqltest::TestDatabase second(Database().Server());
    ASSERT_TRUE(second.IsReady());
    sql::MySql connection;
    ASSERT_TRUE(second.Connect(connection));
    EXPECT_NO_THROW(sqltest::RunSqlScript(connection, sqltest::JobDatabaseSchemaPath()));

    // DATABASE() resolves per connection, so the same text counts the tables of whichever database
    // each connection is using.
    const std::string tables = "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE()";
    const int count = Connection().Query(tables)->ScalarValue(true).ToInt();
    // The lower bound keeps the comparison below from passing on two equally empty databases, 0
    // against 0.
    EXPECT_GE(count, 16);
    EXPECT_EQ(connection.Query(tables)->ScalarValue(true).ToInt(), count);
}

TEST_F(JobSchema, EveryTableIsInnoDbInUtf8mb4)
{
    // A view has NULL for both engine and collation. Those comparisons yield NULL rather than
    // true, so views are not listed.
    auto odd = Connection().Query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                                  "AND (ENGINE<>'InnoDB' OR TABLE_COLLATION NOT LIKE 'utf8mb4%')");
    // ADD_FAILURE does not end the test, so one run names each offending table instead of just the
    // first.
    while (odd->Next()) {
        Value name;
        odd->GetColumn(0, &name);
        ADD_FAILURE() << name.ToQString().toStdString();
    }
}

// A cluster copies rows from node to node by their primary key and may refuse a table
// without one, so every table of both databases has one.
TEST_F(JobSchema, EveryTableOfTheJobDatabaseAndItsStoreHasAPrimaryKey)
{
    // Views cannot have a primary key, so the BASE TABLE condition leaves them out. The subquery
    // matches schema as well as table name, because a table of the same name in the other database
    // must not vouch for this one.
    auto keyless = Connection().Query(
        "SELECT CONCAT(t.TABLE_SCHEMA, '.', t.TABLE_NAME) FROM information_schema.TABLES t "
        "WHERE t.TABLE_SCHEMA IN (DATABASE(), CONCAT(DATABASE(), '_aux')) AND t.TABLE_TYPE='BASE TABLE' "
        "AND NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c WHERE c.TABLE_SCHEMA=t.TABLE_SCHEMA "
        "AND c.TABLE_NAME=t.TABLE_NAME AND c.CONSTRAINT_TYPE='PRIMARY KEY')");
    while (keyless->Next()) {
        Value name;
        keyless->GetColumn(0, &name);
        ADD_FAILURE() << name.ToQString().toStdString() << " has no primary key";
    }
}

TEST_F(JobSchema, RandomUserKeyMakesJobKeysTheJobsDoNotHave)
{
    // The function is called inside statements that write Jobs themselves, first for a new row and
    // then for an existing one, so it has to work in both places.
    const std::string job = std::to_string(Insert("INSERT INTO Jobs (JobKey,Name) VALUES (RandomUserKey(),'Spring')"));
    Run("UPDATE Jobs SET JobKey=RandomUserKey() WHERE JobID=" + job);
    const QRegularExpression key(QStringLiteral("^[23456789ABCDEFGHJKLMNPQRSTUVWXYZ]{8}$"));
    std::set<QString> keys;
    auto select = Connection().Prepare("SELECT RandomUserKey()", 0);
    for (int i = 0; i < 200; ++i) {
        const QString made = select->Execute()->ScalarValue(true).ToQString();
        EXPECT_TRUE(key.match(made).hasMatch()) << made.toStdString();
        keys.insert(made);
    }
    // The set drops duplicates, so a size of 200 means that no two calls gave the same key.
    EXPECT_EQ(keys.size(), 200u);
    const QString jobKey = Connection().Query("SELECT JobKey FROM Jobs")->ScalarValue(true).ToQString();
    EXPECT_TRUE(key.match(jobKey).hasMatch()) << jobKey.toStdString();
}

TEST_F(JobSchema, AJobTakesItsRowsAlongOnceItsOrdersAreGone)
{
    const std::string season = std::to_string(Insert("INSERT INTO Seasons (Code) VALUES ('S')"));
    const std::string job = std::to_string(Insert("INSERT INTO Jobs (JobKey,Name,SeasonID) VALUES ('AAAAAAAA','Spring'," + season + ")"));
    Run("INSERT INTO JobSettings (JobID,KeyName,IntegerValue) VALUES (" + job + ",'MonitorMismatched',5)");
    // The backslash is escaped twice, for C++ and for SQL: the server receives two and, in its
    // default mode, stores one.
    Run("INSERT INTO Paths (Type,Path,JobID) VALUES (1,'D:\\\\Jobs'," + job + ")");
    Run("INSERT INTO ImageTrims (ImageType,IsOn,X,Y,JobID) VALUES (-2,1,4,5," + job + ")");
    Run("INSERT INTO HeadGuides (ImageType,JobID) VALUES (-1," + job + ")");
    Run("INSERT INTO AspectRatios (ImageType,Sequence,JobID) VALUES (-1,1," + job + ")");
    Run("INSERT INTO AsTags (Type,Code,JobID) VALUES (3,'@<Name>'," + job + ")");
    const std::string subject = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + job + ")"));
    Run("INSERT INTO Families (JobID) VALUES (" + job + ")");
    Run("INSERT INTO Folders (JobID) VALUES (" + job + ")");
    Run("INSERT INTO Orders (JobID) VALUES (" + job + ")");
    // The pre-order refers to the subject, not the job, so it is tied to the job only through a
    // row that is itself due to go with it.
    Run("INSERT INTO PreOrders (SubjectID) VALUES (" + subject + ")");

    // The refused delete is undone as a whole, so the job's rows are all still there for the steps
    // that follow.
    EXPECT_THROW(Run("DELETE FROM Jobs WHERE JobID=" + job), sql::MySql::Error);
    Run("DELETE FROM Orders WHERE JobID=" + job);
    // Only PreOrders is named as the target of the delete. The joined subject stays, and it must
    // be the job's own deletion that removes it.
    Run("DELETE PreOrders FROM PreOrders JOIN Subjects USING (SubjectID) WHERE JobID=" + job);
    Run("DELETE FROM Jobs WHERE JobID=" + job);
    for (const char* table : {"JobSettings", "Paths", "ImageTrims", "HeadGuides", "AspectRatios", "AsTags", "Subjects",
                              "Families", "Folders"})
        EXPECT_EQ(Connection().Query(std::string("SELECT COUNT(*) FROM ") + table)->ScalarValue(true).ToInt(), 0)
            << table;
    // The job refers to the season and not the other way round, so the season outlives it.
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM Seasons")->ScalarValue(true).ToInt(), 1);
}

TEST_F(JobSchema, ASecondCodeTemplateOfTheSameJobAndLevelIsIgnored)
{
    const std::string job = std::to_string(Insert("INSERT INTO Jobs (JobKey,Name) VALUES ('AAAAAAAA','Spring')"));
    // IGNORE turns the duplicate key error into a skipped row, so the earlier 'first' stays. The
    // rows without a job are both kept, since a unique key does not treat NULLs as equal.
    Run("INSERT IGNORE INTO AsTags (JobID,Type,Code) VALUES (" + job + ",3,'first'),(" + job + ",3,'second'),"
        "(NULL,3,'a'),(NULL,3,'b')");
    EXPECT_EQ(Connection().Query("SELECT Code FROM AsTags WHERE JobID=" + job)->ScalarValue(true).ToQString(),
              QStringLiteral("first"));
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM AsTags WHERE JobID IS NULL")->ScalarValue(true).ToInt(), 2);
}

// An order asks for one retouch per product and object: a repeat is ignored also when the
// object's other columns are NULL, while another object or product is a request of its own.
TEST_F(JobSchema, ARepeatedRetouchRequestOfAnOrderIsIgnored)
{
    const std::string job = std::to_string(Insert("INSERT INTO Jobs (JobKey,Name) VALUES ('AAAAAAAA','Spring')"));
    const std::string subject = std::to_string(Insert("INSERT INTO Subjects (JobID) VALUES (" + job + ")"));
    const std::string family = std::to_string(Insert("INSERT INTO Families (JobID) VALUES (" + job + ")"));
    const std::string order = std::to_string(Insert("INSERT INTO Orders (JobID) VALUES (" + job + ")"));
    const std::string request = "INSERT IGNORE INTO Retouches (OrderID,ProductID,SubjectID,FamilyID) VALUES (" + order;
    // Of these five requests the second and the fifth are repeats, which leaves product 5 and
    // product 6 for the subject and product 5 for the family: three rows. A plain unique key over
    // the nullable columns would let the repeats in, because NULL never equals NULL.
    Run(request + ",5," + subject + ",NULL)");
    Run(request + ",5," + subject + ",NULL)");
    Run(request + ",6," + subject + ",NULL)");
    Run(request + ",5,NULL," + family + ")");
    Run(request + ",5,NULL," + family + ")");
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM Retouches")->ScalarValue(true).ToInt(), 3);
    // No request sets Status or IsPending, so any row will do to show that both start at 0.
    EXPECT_EQ(Connection().Query("SELECT CONCAT(Status,IsPending) FROM Retouches LIMIT 1")->ScalarValue(true).ToQString(),
              QStringLiteral("00"));

    // Rows flagged by hand name no order and never collide.
    Run("INSERT IGNORE INTO Retouches (SubjectID,IsPending) VALUES (" + subject + ",1),(" + subject + ",1)");
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM Retouches WHERE OrderID IS NULL")->ScalarValue(true).ToInt(), 2);
    // The order takes its three requests with it, while the two rows that name no order remain.
    Run("DELETE FROM Orders");
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM Retouches")->ScalarValue(true).ToInt(), 2);
}

TEST_F(JobSchema, SubjectIdentityIsTheKeyOrElseTheRowId)
{
    const std::string job = std::to_string(Insert("INSERT INTO Jobs (JobKey,Name) VALUES ('AAAAAAAA','Spring')"));
    const std::string keyed = std::to_string(Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + job + ",'K7')"));
    // An empty key counts as no key, so this subject is identified by its row id.
    const std::string bare = std::to_string(Insert("INSERT INTO Subjects (JobID,SubjectKey) VALUES (" + job + ",'')"));
    // CONCAT_WS skips NULL arguments, so without IFNULL the unknown subject 0 would vanish from
    // the text instead of showing as 'none'. With a bare subject of id 2 the result is
    // "K7|2|none".
    EXPECT_EQ(Connection()
                  .Query("SELECT CONCAT_WS('|',SubjectIdentity(" + keyed + "),SubjectIdentity(" + bare
                         + "),IFNULL(SubjectIdentity(0),'none'))")
                  ->ScalarValue(true)
                  .ToQString(),
              QString::fromStdString("K7|" + bare + "|none"));
}

} // namespace
