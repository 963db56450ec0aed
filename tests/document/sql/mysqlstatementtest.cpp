// Statements and results of the MySQL connection on the test server: counts, errors,
// scalar reads, transactions, quoted names and results that outlive their execution.

#include "document/sql/casename.h"
#include "document/sql/testdatabase.h"
#include "document/sql/valueprinter.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sql::Value;
using Statements = sqltest::DatabaseTest;

// Follows three rows with the values 0, 1 and 2 through two updates and checks the counts given by
// the result and by the connection.
TEST_F(Statements, AnUpdateHasNoColumnsAndCountsItsRows)
{
    Run("CREATE TABLE t (id INT AUTO_INCREMENT PRIMARY KEY, v INT)");
    // Inserts all three rows with one statement, because the check below is about the id reported
    // for a multi-row insert.
    auto insert = Connection().Prepare("INSERT INTO t (v) VALUES (?),(?),(?)", 3);
    for (int i = 0; i < 3; ++i)
        insert->BindValue(i, Value::FromInt32(i));
    insert->Execute();
    // For an insert of several rows MySQL reports the first generated id, not the last, hence
    // MIN(id).
    EXPECT_EQ(Connection().LastInsertId(), Run("SELECT MIN(id) FROM t")->ScalarValue(true).ToInt64())
        << "the id of the first row";

    auto update = Connection().Prepare("UPDATE t SET v=v+1 WHERE v>=?", 1);
    update->BindValue(0, Value::FromInt32(1));
    auto result = update->Execute();
    // An UPDATE gives no row set: there are no columns and Next is false at once, while RowCount
    // still tells how many rows were changed.
    EXPECT_EQ(result->ColumnCount(), 0);
    EXPECT_EQ(result->RowCount(), 2);
    EXPECT_FALSE(result->Next());
    EXPECT_EQ(Connection().AffectedRows(), 2);

    // Rows that already hold the value are not changed.
    auto plain = Connection().Query("UPDATE t SET v=0");
    EXPECT_EQ(plain->ColumnCount(), 0);
    EXPECT_FALSE(plain->IsValid());
    // The first update left 0, 2 and 3. All three rows match here, but the one that already holds
    // 0 is not counted.
    EXPECT_EQ(plain->RowCount(), 2);
    EXPECT_FALSE(plain->Next());
}

// Covers a failure at each stage: a plain query, the preparation of a statement and the execution
// of one.
TEST_F(Statements, FailuresCarryTheServersCodeAndText)
{
    try {
        Connection().Query("SELEC 1");
        ADD_FAILURE() << "a bad query ran";
    } catch (const sql::MySql::Error& e) {
        // 1064 is MySQL's code for a syntax error.
        EXPECT_EQ(e.Code(), 1064);
        const std::string text = e.what();
        EXPECT_TRUE(text.starts_with("MySQL Error (1064): You have an error in your SQL syntax")) << text;
        // The SQL text is added at the end, followed by a blank that belongs to the message.
        EXPECT_TRUE(text.ends_with("; Cause: Statement \"SELEC 1\" ")) << text;
    }
    try {
        // The server parses the text while preparing it, so the error comes before anything is
        // bound or executed.
        Connection().Prepare("SELEC ?", 1);
        ADD_FAILURE() << "a bad statement was prepared";
    } catch (const sql::MySql::Error& e) {
        EXPECT_EQ(e.Code(), 1064);
        EXPECT_TRUE(std::string(e.what()).ends_with("; Cause: Statement \"SELEC ?\" ")) << e.what();
    }
    Run("CREATE TABLE t (id INT PRIMARY KEY)");
    auto insert = Connection().Prepare("INSERT INTO t VALUES (1)", 0);
    insert->Execute();
    try {
        // The same statement inserts the same key again, which the primary key refuses with
        // MySQL's code 1062.
        insert->Execute();
        ADD_FAILURE() << "a duplicate key was inserted";
    } catch (const sql::Error& e) {
        EXPECT_EQ(e.Code(), 1062);
        // A failure during execution carries the server's text alone, without the cause that the
        // two cases above add.
        EXPECT_EQ(std::string(e.what()), "MySQL Error (1062): Duplicate entry '1' for key 'PRIMARY'");
    }
    // The failed statement is ready for the next execution.
    Run("DELETE FROM t");
    EXPECT_NO_THROW(insert->Execute());
}

// The results of a query and of a statement check the index separately, so each is expected to
// name its own place in the message.
TEST_F(Statements, AColumnBeyondTheResultIsAnInvalidArgument)
{
    auto statement = Connection().Prepare("SELECT 1", 0);
    auto fromStatement = statement->Execute();
    auto fromQuery = Connection().Query("SELECT 1");
    const struct {
        // A plain pointer; the two unique pointers above own the results and outlive the array.
        sql::Result* result;
        const char* place;
    } cases[] = {{fromQuery.get(), "mysql(331)"}, {fromStatement.get(), "mysql(563)"}};
    for (const auto& c : cases) {
        // Moves to a row first, so that the exception can only be about the column index.
        ASSERT_TRUE(c.result->Next());
        // The single column has index 0, so 1 is the first index past the end and -1 lies below
        // the range.
        for (const int index : {1, -1}) {
            Value value;
            try {
                c.result->GetColumn(index, &value);
                ADD_FAILURE() << "column " << index << " was read";
            } catch (const CMyException& e) {
                EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
                EXPECT_TRUE(std::string(e.what()).ends_with(c.place)) << e.what();
            }
        }
    }
}

// A query with the outcome expected from ScalarValue, which must be the same on both paths.
struct ScalarCase {
    const char* name;
    const char* query;
    bool singleRow;
    const char* expected; // nullptr for Null
};

class ScalarValues : public sqltest::DatabaseTest, public ::testing::WithParamInterface<ScalarCase> {};

// Runs each query as plain SQL and as a prepared statement, with the same expectation for both.
TEST_P(ScalarValues, TakeTheFirstColumnOfTheNextRow)
{
    const ScalarCase& c = GetParam();
    for (const bool prepared : {false, true}) {
        // Declared before the result, so that the result is released first at the end of each
        // round.
        std::unique_ptr<sql::PreparedStmt> statement;
        std::unique_ptr<sql::Result> result;
        if (prepared) {
            statement = Connection().Prepare(c.query, 0);
            result = statement->Execute();
        } else {
            result = Connection().Query(c.query);
        }
        const Value value = result->ScalarValue(c.singleRow);
        if (c.expected)
            EXPECT_EQ(value.ToQString(), QString::fromUtf8(c.expected)) << (prepared ? "prepared" : "query");
        else
            EXPECT_TRUE(value.IsNull()) << (prepared ? "prepared" : "query");
    }
}

// The same two rows give Null when a single row is required and "1" when it is not. A query
// without rows, a statement without a row set and a NULL column all give Null and do not throw.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScalarValues,
    ::testing::Values(ScalarCase{"OneRow", "SELECT 5, 6", true, "5"},
                      ScalarCase{"TwoRowsSingleRequired", "SELECT 1 UNION SELECT 2", true, nullptr},
                      ScalarCase{"TwoRowsFirstTaken", "SELECT 1 UNION SELECT 2", false, "1"},
                      ScalarCase{"NoRow", "SELECT 1 FROM DUAL WHERE 1=0", false, nullptr},
                      ScalarCase{"NoRowSet", "SET @x=1", false, nullptr},
                      ScalarCase{"NullColumn", "SELECT NULL", true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Both results come from one statement. Executing it again invalidates the older result, and
// releasing that result must not free the rows of the newer one.
TEST_F(Statements, AnOlderResultLetGoOfLaterLeavesTheNewerRowsAlone)
{
    CreateScratchTable("t", "v INT");
    Run("INSERT INTO t VALUES (1),(2),(3)");
    auto select = Connection().Prepare("SELECT v FROM t WHERE v>=? ORDER BY v", 1);
    select->BindValue(0, Value::FromInt32(1));
    auto first = select->Execute();
    // Reads just one of three rows, so the older result still has rows left when the statement
    // runs again.
    ASSERT_TRUE(first->Next());
    select->BindValue(0, Value::FromInt32(2));
    auto second = select->Execute();
    EXPECT_FALSE(first->IsValid());
    EXPECT_FALSE(first->Next());
    // Released on purpose before the newer result is read; the reads below would fail if this
    // dropped the statement's current rows.
    first.reset();
    Value value;
    ASSERT_TRUE(second->Next());
    second->GetColumn(0, &value);
    EXPECT_EQ(value.ToInt(), 2);
    ASSERT_TRUE(second->Next());
    second->GetColumn(0, &value);
    EXPECT_EQ(value.ToInt(), 3);
    EXPECT_FALSE(second->Next());
}

// The outer rows are held by the result and do not occupy the connection, so other statements can
// run on it inside the loop.
TEST_F(Statements, StoredRowsAreReadWhileOtherStatementsRun)
{
    CreateScratchTable("t", "v INT");
    Run("INSERT INTO t VALUES (1),(2)");
    auto rows = Connection().Query("SELECT v FROM t ORDER BY v");
    auto select = Connection().Prepare("SELECT v*10 FROM t WHERE v=?", 1);
    int total = 0;
    while (rows->Next()) {
        Value v;
        rows->GetColumn(0, &v);
        select->BindValue(0, v);
        total += select->Execute()->ScalarValue(true).ToInt();
        // Adds rows to the table being read. They must not appear in the outer result, which was
        // complete before the loop began.
        Run("INSERT INTO t VALUES (100)");
    }
    // The two original rows give 1*10 + 2*10 = 30; a row of 100 in the outer loop would change the
    // sum.
    EXPECT_EQ(total, 30);
}

// Inserts 1 and rolls it back, then inserts 2 and commits, so exactly one row with 2 must remain.
TEST_F(Statements, ARolledBackTransactionLeavesNothingBehind)
{
    // The engine is named because rollback needs a transactional one; a MyISAM table would keep
    // the first row.
    CreateScratchTable("t", "v INT", "ENGINE=InnoDB");
    Connection().BeginTransaction();
    Run("INSERT INTO t VALUES (1)");
    Connection().Rollback();
    Connection().BeginTransaction();
    Run("INSERT INTO t VALUES (2)");
    Connection().Commit();
    auto rows = Connection().Query("SELECT v FROM t");
    ASSERT_TRUE(rows->Next());
    Value v;
    rows->GetColumn(0, &v);
    EXPECT_EQ(v.ToInt(), 2);
    EXPECT_FALSE(rows->Next());
}

// Creates a column under each quoted name and reads the name back from the server's catalogue, so
// the quoting is judged by the server's own parser.
TEST_F(Statements, AQuotedNameIsOneIdentifierWhateverItHolds)
{
    const QString names[] = {
        QStringLiteral("Plain"),
        QStringLiteral("with`back`quotes``"),
        QStringLiteral("x` INT); DROP TABLE keep; --"),
        QStringLiteral("Größe 'quoted' \"double\" \\ ;"),
    };
    // The third name contains a DROP of this table, which would run if the name ended its quotes
    // early.
    CreateScratchTable("keep", "v INT");
    for (const QString& name : names) {
        const std::string quoted = Connection().QuoteIdentifier(name);
        CreateScratchTable("t", quoted + " INT");
        // ScratchKey is left out so that a single row remains, as ScalarValue(true) needs.
        auto column = Connection().Prepare(
            "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='t' "
            "AND COLUMN_NAME<>'ScratchKey'",
            0);
        EXPECT_EQ(column->Execute()->ScalarValue(true).ToQString(), name);
        // Frees the table name for the next round.
        Run("DROP TABLE t");
    }
    // The count matters less than the query itself, which would throw if the table were gone.
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM keep")->ScalarValue(true).ToInt(), 0);
    // A backtick inside a name is doubled, which is how MySQL tells it from the closing one.
    EXPECT_EQ(Connection().QuoteIdentifier(QStringLiteral("a`b")), "`a``b`");
}

// Ownership follows the connection that prepared the statement, even with a second connection open
// to the same database, and ends when that connection closes.
TEST_F(Statements, StatementsAreOwnedByTheConnectionThatPreparedThem)
{
    auto statement = Connection().Prepare("SELECT 1", 0);
    EXPECT_TRUE(Connection().OwnsStatement(statement.get()));
    // A null pointer is a permitted question and is answered with false.
    EXPECT_FALSE(Connection().OwnsStatement(nullptr));
    sql::MySql other;
    ASSERT_TRUE(Database().Connect(other));
    EXPECT_FALSE(other.OwnsStatement(statement.get()));
    EXPECT_FALSE(Connection().IsSqlite());

    Connection().Close();
    EXPECT_FALSE(Connection().OwnsStatement(statement.get()));
    // The statement object outlives the session, but executing it reports an error and does not
    // reopen the connection. Prepare on the closed connection fails in the same way.
    EXPECT_THROW(statement->Execute(), sql::MySql::Error);
    EXPECT_THROW(Connection().Prepare("SELECT 1", 0), sql::MySql::Error);
}

} // namespace
