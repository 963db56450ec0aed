// The transaction guard on the test server: what a block of work leaves in the database
// for each way the block can end, as another connection sees it.

#include "document/sql/casename.h"
#include "document/sql/sqltransaction.h"
#include "document/sql/testdatabase.h"
#include "support/categorylog.h"

#include <gtest/gtest.h>

#include <QString>

#include <stdexcept>
#include <string>

namespace {

enum class BlockEnd { Commit, Failure, EarlyReturn };

// Only a committed block leaves its two rows behind.
struct EndCase {
    const char* name;
    BlockEnd end;
};

class TransactionEnds : public sqltest::DatabaseTest, public ::testing::WithParamInterface<EndCase> {
protected:
    void SetUp() override
    {
        sqltest::DatabaseTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            Run("CREATE TABLE Work (Id INT PRIMARY KEY) ENGINE=InnoDB");
    }

    // The block of work: two rows, then the end the case asks for.
    void Work(BlockEnd end)
    {
        sql::Transaction transaction(Connection());
        Run("INSERT INTO Work VALUES (1)");
        if (end == BlockEnd::EarlyReturn)
            return;
        Run("INSERT INTO Work VALUES (2)");
        if (end == BlockEnd::Failure)
            throw std::runtime_error("the work failed");
        transaction.Commit();
    }
};

TEST_P(TransactionEnds, KeepTheWorkOnlyWhenCommitted)
{
    const EndCase& c = GetParam();
    if (c.end == BlockEnd::Failure)
        EXPECT_THROW(Work(c.end), std::runtime_error);
    else
        Work(c.end);

    // Another connection sees only what was committed; the test's own sees what its session
    // still holds, so both must agree once the block is left.
    sql::MySql other;
    ASSERT_TRUE(Database().Connect(other));
    const int rowsAfter = c.end == BlockEnd::Commit ? 2 : 0;
    EXPECT_EQ(other.Query("SELECT COUNT(*) FROM Work")->ScalarValue(true).ToInt(), rowsAfter);
    EXPECT_EQ(Run("SELECT COUNT(*) FROM Work")->ScalarValue(true).ToInt(), rowsAfter);
}

INSTANTIATE_TEST_SUITE_P(Blocks, TransactionEnds,
                         ::testing::Values(EndCase{"Committed", BlockEnd::Commit},
                                           EndCase{"LeftByAFailure", BlockEnd::Failure},
                                           EndCase{"LeftByAnEarlyReturn", BlockEnd::EarlyReturn}));

// A transaction opened inside another: the inner block's end decides only its own row, the
// outer block's end decides everything. A second inner block after the first checks that a
// level that ended leaves nothing behind for the next one.
struct NestedCase {
    const char* name;
    BlockEnd innerEnd;
    bool outerCommits;
    int rowsAfter;
};

class NestedTransactions : public sqltest::DatabaseTest, public ::testing::WithParamInterface<NestedCase> {
protected:
    void SetUp() override
    {
        sqltest::DatabaseTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            Run("CREATE TABLE Work (Id INT PRIMARY KEY) ENGINE=InnoDB");
    }

    void Inner(BlockEnd end)
    {
        sql::Transaction transaction(Connection());
        Run("INSERT INTO Work VALUES (2)");
        if (end == BlockEnd::EarlyReturn)
            return;
        if (end == BlockEnd::Failure)
            throw std::runtime_error("the inner work failed");
        transaction.Commit();
    }

    void Outer(const NestedCase& c)
    {
        sql::Transaction transaction(Connection());
        Run("INSERT INTO Work VALUES (1)");
        try {
            Inner(c.innerEnd);
        } catch (const std::runtime_error&) {
        }
        {
            sql::Transaction second(Connection());
            Run("INSERT INTO Work VALUES (3)");
            second.Commit();
        }
        if (c.outerCommits)
            transaction.Commit();
    }
};

TEST_P(NestedTransactions, UndoOnlyTheirOwnLevel)
{
    const NestedCase& c = GetParam();
    Outer(c);
    sql::MySql other;
    ASSERT_TRUE(Database().Connect(other));
    EXPECT_EQ(other.Query("SELECT COUNT(*) FROM Work")->ScalarValue(true).ToInt(), c.rowsAfter);
    EXPECT_EQ(Run("SELECT COUNT(*) FROM Work")->ScalarValue(true).ToInt(), c.rowsAfter);
    // Once the outermost level is left no transaction is open: a row written now stays
    // even if this connection went away.
    Run("INSERT INTO Work VALUES (4)");
    EXPECT_EQ(other.Query("SELECT COUNT(*) FROM Work WHERE Id=4")->ScalarValue(true).ToInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, NestedTransactions,
    ::testing::Values(NestedCase{"BothCommitted", BlockEnd::Commit, true, 3},
                      NestedCase{"InnerLeftByAFailure", BlockEnd::Failure, true, 2},
                      NestedCase{"InnerLeftByAnEarlyReturn", BlockEnd::EarlyReturn, true, 2},
                      NestedCase{"OuterLeftAfterACommittedInner", BlockEnd::Commit, false, 0},
                      NestedCase{"BothLeft", BlockEnd::Failure, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using TransactionRollback = sqltest::DatabaseTest;

TEST_F(TransactionRollback, ThatFailsIsLoggedAndLetsTheFirstFailureThrough)
{
    const CategoryLog log("brevanto.sql");
    // The connection goes before the block fails, so the rollback fails as well: the
    // block's own failure must still be the one that reaches the caller.
    EXPECT_THROW(
        {
            sql::Transaction transaction(Connection());
            Connection().Close();
            throw std::runtime_error("the work failed");
        },
        std::runtime_error);
    ASSERT_EQ(log.Kept().size(), 1);
    EXPECT_TRUE(log.Kept().front().contains(QStringLiteral("not connected"))) << log.Kept().front().toStdString();
}

} // namespace
