// The SQLite connection on files of a fresh temporary folder: opening and creating, the
// file's format and journal, parameters of every tag, results, and how failures are told.

#include "document/sql/casename.h"
#include "document/sql/sqlmessagecapture.h"
#include "document/sql/sqliteserver.h"
#include "document/sql/valueprinter.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <string>

namespace {

using sql::Sqlite;
using sql::Value;

// Exercises the SQLite connection on database files in a temporary folder that is new for each
// test. Most tests create a database with one small table, run statements through Query or
// Prepare, BindValue and Execute, and read the outcome back through the result's Next and
// GetColumn. A message capture in the fixture records what the layer would show the user, so that
// failures can be checked both as exceptions and as messages. The parameter suite stands apart
// with its own folder and sends one value of each kind through a bound parameter. The later tests
// cover statement reuse, failures, nested transactions and statement ownership.
class SqliteTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    // A new database with the table t (id INTEGER PRIMARY KEY, v).
    std::unique_ptr<Sqlite> NewDatabase()
    {
        // A null result of Create is passed on, so the tests assert the pointer before they use
        // it.
        auto database = Sqlite::Create(PathOf("t.db"));
        if (database)
            database->Query("CREATE TABLE t (id INTEGER PRIMARY KEY, v)");
        return database;
    }

    sqltest::SqlMessageCapture messages;

private:
    // Lives as long as the fixture, while the connections are locals of the test bodies. They are
    // therefore closed before the folder and its files are removed.
    QTemporaryDir m_folder;
};

TEST_F(SqliteTest, CreatingMakesTheFileAndOnlyCreatingDoes)
{
    const QString path = PathOf("new.db");
    // Neither the read-only nor the writable mode may create a missing file. The check on the path
    // afterwards would catch an empty file left behind by a failed attempt.
    EXPECT_FALSE(Sqlite::Open(path, true));
    EXPECT_FALSE(Sqlite::Open(path, false));
    EXPECT_FALSE(QFileInfo::exists(path));

    auto created = Sqlite::Create(path);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->IsSqlite());
    created->Query("CREATE TABLE t (v)");
    created->Query("INSERT INTO t VALUES (5)");
    // Closes the creating connection, so the reader below finds the row in the file and not in a
    // connection that is still open.
    created.reset();

    auto reader = Sqlite::Open(path, true);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Query("SELECT v FROM t")->ScalarValue(true).ToInt(), 5);
    EXPECT_THROW(reader->Query("INSERT INTO t VALUES (6)"), Sqlite::Error) << "the file is open read-only";
    // The one message belongs to the refused INSERT; the two failed calls of Open at the start
    // added none.
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST_F(SqliteTest, AFileThatIsNoDatabaseDoesNotOpen)
{
    QFile file(PathOf("text.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // SQLite reads a file's header at the first access, not when the file is opened. Refusing
    // these 4096 bytes therefore takes an actual read inside Open, not just a successful
    // sqlite3_open.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_FALSE(Sqlite::Open(file.fileName(), true));
    EXPECT_FALSE(Sqlite::Open(file.fileName(), false));
}

TEST_F(SqliteTest, WritesGoThroughARollbackJournalThatGoesWhenTheyAreDone)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    EXPECT_EQ(database->Query("PRAGMA journal_mode")->ScalarValue(true).ToQString(), QStringLiteral("delete"));
    // A blob of 100000 bytes spreads over many pages. In the "delete" mode the journal exists
    // while such a write runs and is removed at its commit, so no journal file may remain after
    // Query returns.
    database->Query("INSERT INTO t (v) VALUES (zeroblob(100000))");
    EXPECT_FALSE(QFileInfo::exists(PathOf("t.db-journal")));

    // The schema format number of the file's header (offset 44, big-endian): 4, not the
    // legacy 1.
    QFile file(PathOf("t.db"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(100);
    ASSERT_EQ(header.size(), 100);
    EXPECT_EQ(header.mid(44, 4), QByteArray("\0\0\0\4", 4));
}

// The stored type often differs from the bound one because SQLite has just five storage classes:
// null, integer, real, text and blob. A UInt8 therefore comes back as Int32, and a date as Text.
struct ParameterCase {
    const char* name;
    Value value;
    Value::Type storedType;
    QString storedText;
};

class SqliteParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(SqliteParameters, AreStoredAndReadBack)
{
    QTemporaryDir folder;
    auto database = Sqlite::Create(folder.filePath(QStringLiteral("p.db")));
    ASSERT_TRUE(database);
    // The column has no declared type and so no affinity: SQLite keeps the storage class that was
    // bound. A TEXT or NUMERIC column could convert the value and hide a wrong binding.
    database->Query("CREATE TABLE t (v)");
    auto insert = database->Prepare("INSERT INTO t (v) VALUES (?)");
    insert->BindValue(0, GetParam().value);
    insert->Execute();

    auto select = database->Query("SELECT v FROM t");
    ASSERT_TRUE(select->Next());
    Value read;
    ASSERT_TRUE(select->GetColumn(0, &read));
    EXPECT_EQ(read.GetType(), GetParam().storedType);
    // Blobs are compared byte by byte with the bound value, so their storedText stays unused.
    if (read.GetType() == Value::Type::Blob)
        EXPECT_EQ(read.ToStdString(), GetParam().value.ToStdString());
    else
        EXPECT_EQ(read.ToQString(), GetParam().storedText);
}

// Integers come back by size: 200 fits 32 bits and gives Int32, while 8589934592 is 2 to the power
// 33 and gives Int64. 4294967295 has all 32 bits set, which read as a signed number is -1. CY
// counts ten-thousandths, so 125000 is stored as the text 12.5. The empty blob must stay a Blob;
// binding it with a null data pointer would make SQLite store NULL instead.
INSTANTIATE_TEST_SUITE_P(EveryTag, SqliteParameters,
    ::testing::Values(ParameterCase{"UInt8", Value::FromVariant(oleauto::Variant(std::uint8_t{200}).get()),
                          Value::Type::Int32, QStringLiteral("200")},
        ParameterCase{"Int16", Value::FromInt16(-2), Value::Type::Int32, QStringLiteral("-2")},
        ParameterCase{"Int32", Value::FromInt32(-2147483647 - 1), Value::Type::Int32, QStringLiteral("-2147483648")},
        // An unsigned 32-bit number keeps its bits, as the files of other builds hold them.
        ParameterCase{"UInt32", Value::FromUInt32(4294967295u), Value::Type::Int32, QStringLiteral("-1")},
        ParameterCase{"Int64", Value::FromInt64(8589934592LL), Value::Type::Int64, QStringLiteral("8589934592")},
        ParameterCase{
            "Bool", Value::FromVariant(oleauto::Variant(true).get()), Value::Type::Int32, QStringLiteral("1")},
        ParameterCase{"Double", Value::FromDouble(2.5), Value::Type::Double, QStringLiteral("2.5")},
        ParameterCase{"Text", Value::FromString(QStringLiteral("Zoë 😀")), Value::Type::Text, QStringLiteral("Zoë 😀")},
        ParameterCase{"AnsiText", Value::FromStringA("caf\xe9"), Value::Type::Text, QStringLiteral("café")},
        ParameterCase{"DateTime", Value::FromDateTime(QDateTime(QDate(2019, 5, 3), QTime(10, 20, 30), Qt::UTC)),
            Value::Type::Text, QStringLiteral("2019-05-03T10:20:30Z")},
        ParameterCase{"Date", Value::FromDate(QDate(2019, 5, 3)), Value::Type::Text, QStringLiteral("2019-05-03")},
        ParameterCase{"Time", Value::FromTime(QTime(10, 20, 30)), Value::Type::Text, QStringLiteral("10:20:30")},
        ParameterCase{"Currency", Value::FromVariant(oleauto::Variant(CY{125000}).get()), Value::Type::Text,
            QStringLiteral("12.5")},
        ParameterCase{"Blob", Value::FromBlob(QByteArray("\0\1\2\3", 4)), Value::Type::Blob, QString()},
        ParameterCase{"EmptyBlob", Value::FromBlob(QByteArray("", 0)), Value::Type::Blob, QString()},
        ParameterCase{"Null", Value(), Value::Type::Null, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteTest, ParametersWithoutABindingAreNullAtEveryExecution)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    auto insert = database->Prepare("INSERT INTO t (id, v) VALUES (?, ?)");
    // Parameter 0 is left unbound and so is NULL. For an INTEGER PRIMARY KEY that means SQLite
    // picks the id, here 1, which sorts before the 10 inserted next.
    insert->BindValue(1, Value::FromInt32(7));
    insert->Execute();
    insert->BindValue(0, Value::FromInt32(10));
    // Binding a null Value has to replace the 7 of the first execution, since SQLite keeps
    // bindings when a statement is run again.
    insert->BindValue(1, Value());
    insert->Execute();

    auto select = database->Query("SELECT id, v FROM t ORDER BY id");
    ASSERT_TRUE(select->Next());
    Value v;
    ASSERT_TRUE(select->GetColumn(1, &v));
    EXPECT_EQ(v.ToInt(), 7) << "the first id was NULL, so SQLite chose one";
    ASSERT_TRUE(select->Next());
    Value id;
    ASSERT_TRUE(select->GetColumn(0, &id));
    EXPECT_EQ(id.ToInt(), 10);
    ASSERT_TRUE(select->GetColumn(1, &v)) << "a NULL column is answered";
    EXPECT_TRUE(v.IsNull()) << "the second execution did not keep the first one's value";
    EXPECT_FALSE(select->Next());
}

TEST_F(SqliteTest, ResultsTellTheirRowsAndChanges)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    auto none = database->Query("SELECT v FROM t");
    // IsValid tells whether there are rows; the column count is known even without any.
    EXPECT_FALSE(none->IsValid());
    EXPECT_EQ(none->ColumnCount(), 1);
    EXPECT_FALSE(none->Next());

    auto insert = database->Query("INSERT INTO t (v) VALUES (1),(2),(3)");
    EXPECT_EQ(insert->RowCount(), 3);
    EXPECT_EQ(database->LastInsertId(), 3);
    // The connection itself answers -1 even right after an insert of three rows; the count comes
    // from the result's RowCount.
    EXPECT_EQ(database->AffectedRows(), -1);
    EXPECT_EQ(database->Query("UPDATE t SET v=v*10")->RowCount(), 3);

    auto rows = database->Query("SELECT v FROM t ORDER BY id");
    EXPECT_TRUE(rows->IsValid());
    EXPECT_EQ(rows->RowCount(), 0) << "rows are still being delivered";
    Value value;
    // IsValid is already true here, but GetColumn has no row to read until Next has been called
    // once.
    EXPECT_FALSE(rows->GetColumn(0, &value)) << "before the first row";
    for (int expected : {10, 20, 30}) {
        ASSERT_TRUE(rows->Next());
        ASSERT_TRUE(rows->GetColumn(0, &value));
        EXPECT_EQ(value.ToInt(), expected);
    }
    EXPECT_FALSE(rows->Next());
    EXPECT_EQ(rows->RowCount(), 0) << "a query changes no rows, whatever the connection wrote before";
    // A column index past the last one throws, whereas a missing row merely makes GetColumn answer
    // false.
    EXPECT_THROW(rows->GetColumn(1, &value), CMyException);
}

TEST_F(SqliteTest, AResultEndsWhenItsStatementRunsAgain)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    database->Query("INSERT INTO t (v) VALUES (1),(2)");
    auto select = database->Prepare("SELECT v FROM t ORDER BY id");
    auto first = select->Execute();
    ASSERT_TRUE(first->Next());
    // Both results draw on the same prepared statement, and running it again restarts it. If the
    // first result could still step, it would take row 1 away from the second, which would then
    // begin with 2.
    auto second = select->Execute();
    EXPECT_FALSE(first->Next());
    Value value;
    EXPECT_FALSE(first->GetColumn(0, &value));
    ASSERT_TRUE(second->Next());
    ASSERT_TRUE(second->GetColumn(0, &value));
    EXPECT_EQ(value.ToInt(), 1);
}

TEST_F(SqliteTest, AFailureIsShownThenThrown)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    try {
        database->Prepare("SELEC 1");
        // Reached just when Prepare did not throw; without it the test would pass with no
        // exception at all.
        ADD_FAILURE() << "a bad statement was prepared";
    } catch (const Sqlite::Error& e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_STREQ(e.what(), "Sqlite Error (1): near \"SELEC\": syntax error");
    }
    // The same text arrives twice, once as a message and once in the exception, and the message is
    // shown a single time.
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts().front(), QStringLiteral("Sqlite Error (1): near \"SELEC\": syntax error"));
}

TEST_F(SqliteTest, AFailedExecutionIsReportedOnceAndTheNextOneRuns)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    auto insert = database->Prepare("INSERT INTO t (id, v) VALUES (?, 0)");
    insert->BindValue(0, Value::FromInt32(1));
    insert->Execute();
    // The binding of 1 is still in place, so the second run violates the primary key.
    EXPECT_THROW(insert->Execute(), Sqlite::Error) << "the id is taken";
    // SQLite refuses to bind to a statement that has been stepped and not reset. This call
    // therefore works only if the failed execution left the statement reset.
    insert->BindValue(0, Value::FromInt32(2));
    EXPECT_NO_THROW(insert->Execute());
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(database->Query("SELECT COUNT(*) FROM t")->ScalarValue(true).ToInt(), 2);
}

TEST_F(SqliteTest, TransactionsBeginCommitAndRollBack)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    database->BeginTransaction();
    database->Query("INSERT INTO t (v) VALUES (1)");
    database->Rollback();
    database->BeginTransaction();
    database->Query("INSERT INTO t (v) VALUES (2)");
    database->Commit();
    // group_concat puts the remaining values into one text, so it shows which row survived and not
    // just how many.
    EXPECT_EQ(database->Query("SELECT group_concat(v) FROM t")->ScalarValue(true).ToQString(), QStringLiteral("2"));
}

TEST_F(SqliteTest, AnInnerRollbackUndoesOnlyTheInnerLevel)
{
    auto database = NewDatabase();
    ASSERT_TRUE(database);
    database->BeginTransaction();
    database->Query("INSERT INTO t (v) VALUES (1)");
    // SQLite rejects a BEGIN inside an open transaction, so the inner level has to be opened in
    // another way that can be undone by itself. Row 1 belongs to the outer level, row 2 is undone
    // with the inner one, and row 3 is kept, which gives "1,3".
    database->BeginTransaction();
    database->Query("INSERT INTO t (v) VALUES (2)");
    database->Rollback();
    // Opening another inner level after a rollback shows that the level count went down by exactly
    // one. The two commits that follow then close this level and the outer one.
    database->BeginTransaction();
    database->Query("INSERT INTO t (v) VALUES (3)");
    database->Commit();
    database->Commit();
    EXPECT_EQ(database->Query("SELECT group_concat(v) FROM t")->ScalarValue(true).ToQString(), QStringLiteral("1,3"));

    // The outer rollback undoes a committed inner level with the rest.
    database->BeginTransaction();
    database->Query("INSERT INTO t (v) VALUES (4)");
    database->BeginTransaction();
    database->Query("INSERT INTO t (v) VALUES (5)");
    // Committing the inner level hands row 5 to the outer one without making it permanent, so the
    // rollback below removes both 4 and 5.
    database->Commit();
    database->Rollback();
    EXPECT_EQ(database->Query("SELECT group_concat(v) FROM t")->ScalarValue(true).ToQString(), QStringLiteral("1,3"));
}

TEST_F(SqliteTest, OwnsOnlyItsOwnStatements)
{
    auto database = NewDatabase();
    auto other = Sqlite::Create(PathOf("other.db"));
    ASSERT_TRUE(database && other);
    const auto statement = database->Prepare("SELECT 1");
    EXPECT_TRUE(database->OwnsStatement(statement.get()));
    // Ownership is a matter of the connection that prepared the statement; a second connection of
    // the same class must deny it.
    EXPECT_FALSE(other->OwnsStatement(statement.get()));
    EXPECT_FALSE(database->OwnsStatement(nullptr));
    // An empty text is a statement that does nothing.
    const auto empty = database->Prepare("");
    auto result = empty->Execute();
    EXPECT_FALSE(result->IsValid());
    EXPECT_EQ(result->ColumnCount(), 0);
}

} // namespace
