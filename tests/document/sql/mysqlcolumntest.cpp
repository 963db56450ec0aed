// Columns of every type the job database uses, read through a plain query (as text) and
// through a prepared statement (as bound results), on the test server.

#include "document/sql/casename.h"
#include "document/sql/localescope.h"
#include "document/sql/testdatabase.h"
#include "document/sql/valueprinter.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using sql::Value;
using Type = sql::Value::Type;

// Selects how a test reads its row: Query sends plain SQL and gets the values as text, Statement
// prepares the same SQL and gets bound results.
enum class Path { Query, Statement };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Path.
void PrintTo(Path path, std::ostream* os)
{
    *os << (path == Path::Query ? "query" : "statement");
}

// One column definition with one stored value. There are two expected tags because the paths can
// differ: a YEAR comes back as Int32 from a plain query and as Int16 from a statement.
struct ColumnCase {
    const char* name;
    const char* column;  // the column's definition
    const char* literal; // the stored value as SQL
    Type queryType;
    Type statementType;
    // A std::string instead of a C string, because the Blob case starts with a zero byte and needs
    // its length of 3 kept.
    std::string expected; // ToQString in UTF-8; for a blob its bytes
};

class ColumnTypes : public sqltest::DatabaseTest,
                    public ::testing::WithParamInterface<std::tuple<ColumnCase, Path>> {};

// Stores one literal, reads it back on the path under test, and checks the NULL result of
// GetColumn, the tag and the converted value in turn.
TEST_P(ColumnTypes, GiveTheirTagAndValue)
{
    const auto& [c, path] = GetParam();
    // Stays in force until the test ends, so the ToQString call below writes -2.25 with a point
    // whatever the machine's locale is.
    const LocaleScope c_locale(QLocale::c());
    CreateScratchTable("t", std::string("v ") + c.column);
    Run(std::string("INSERT INTO t VALUES (") + c.literal + ")");

    // Declared before the result so that it is destroyed after it; the prepared statement thus
    // stays alive for as long as its rows are read.
    std::unique_ptr<sql::PreparedStmt> statement;
    std::unique_ptr<sql::Result> result;
    if (path == Path::Query) {
        result = Connection().Query("SELECT v FROM t");
    } else {
        statement = Connection().Prepare("SELECT v FROM t", 0);
        result = statement->Execute();
    }
    ASSERT_TRUE(result->IsValid());
    ASSERT_EQ(result->ColumnCount(), 1);
    ASSERT_TRUE(result->Next());

    const Type expectedType = path == Path::Query ? c.queryType : c.statementType;
    // Starts with a value that no case expects. For the Null case this proves that GetColumn
    // resets the target to Null, as an untouched 99 would still be tagged Int32.
    Value value = Value::FromInt32(99);
    // GetColumn returns false just for SQL NULL. The EmptyText case expects true, since an empty
    // string is a value.
    EXPECT_EQ(result->GetColumn(0, &value), expectedType != Type::Null);
    // A null target is allowed and only asks whether the column holds a value; the same column may
    // be asked again on the same row.
    EXPECT_EQ(result->GetColumn(0, nullptr), expectedType != Type::Null);
    // Stops here on a wrong tag, because the conversion below is chosen by it.
    ASSERT_EQ(value.GetType(), expectedType);
    // Blob bytes are compared raw: 00 FF 10 is not valid UTF-8 and would not survive the way
    // through QString.
    const std::string shown =
        value.GetType() == Type::Blob ? value.ToStdString() : value.ToQString().toUtf8().toStdString();
    EXPECT_EQ(shown, c.expected);
    if (value.GetType() == Type::DateTime) {
        EXPECT_EQ(value.ToDateTime().timeSpec(), Qt::UTC);
    }
    EXPECT_FALSE(result->Next());
}

// Combine runs each column on both paths. Many values sit where a narrower type would fail: 200
// does not fit a signed byte, 60000 exceeds the 32767 of a signed 16-bit number, and the DECIMAL
// has 24 digits, more than a double can hold.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, ColumnTypes,
    ::testing::Combine(
        ::testing::Values(
            ColumnCase{"TinyInt", "TINYINT", "-100", Type::Int16, Type::Int16, "-100"},
            ColumnCase{"TinyIntUnsigned", "TINYINT UNSIGNED", "200", Type::Int16, Type::Int16, "200"},
            ColumnCase{"SmallInt", "SMALLINT", "-30000", Type::Int16, Type::Int16, "-30000"},
            ColumnCase{"SmallIntUnsigned", "SMALLINT UNSIGNED", "60000", Type::UInt16, Type::UInt16, "60000"},
            ColumnCase{"Int", "INT", "-2000000000", Type::Int32, Type::Int32, "-2000000000"},
            ColumnCase{"IntUnsigned", "INT UNSIGNED", "4000000000", Type::UInt32, Type::UInt32, "4000000000"},
            ColumnCase{"BigInt", "BIGINT", "5000000000", Type::Int64, Type::Int64, "5000000000"},
            ColumnCase{"BigIntMinimum", "BIGINT", "-9223372036854775808", Type::Int64, Type::Int64,
                       "-9223372036854775808"},
            ColumnCase{"BigIntUnsigned", "BIGINT UNSIGNED", "18446744073709551615", Type::UInt64, Type::UInt64,
                       "18446744073709551615"},
            ColumnCase{"Year", "YEAR", "2019", Type::Int32, Type::Int16, "2019"},
            ColumnCase{"Float", "FLOAT", "1.5", Type::Float, Type::Float, "1.5"},
            ColumnCase{"Double", "DOUBLE", "-2.25", Type::Double, Type::Double, "-2.25"},
            ColumnCase{"Decimal", "DECIMAL(30,4)", "12345678901234567890.1234", Type::Decimal, Type::Decimal,
                       "12345678901234567890.1234"},
            ColumnCase{"Date", "DATE", "'2019-05-03'", Type::Date, Type::Date, "2019-05-03"},
            ColumnCase{"Time", "TIME", "'10:20:30'", Type::Time, Type::Time, "10:20:30"},
            ColumnCase{"DateTime", "DATETIME", "'2019-05-03 10:20:30'", Type::DateTime, Type::DateTime,
                       "2019-05-03T10:20:30Z"},
            ColumnCase{"Timestamp", "TIMESTAMP NULL", "'2019-05-03 10:20:30'", Type::DateTime, Type::DateTime,
                       "2019-05-03T10:20:30Z"},
            ColumnCase{"Char", "CHAR(5)", "'ab'", Type::Text, Type::Text, "ab"},
            ColumnCase{"VarChar", "VARCHAR(20)", "'Grüße'", Type::Text, Type::Text, "Grüße"},
            ColumnCase{"TextBeyondTheBasicPlane", "TEXT", "'smile 😀'", Type::Text, Type::Text, "smile 😀"},
            ColumnCase{"EmptyText", "TEXT", "''", Type::Text, Type::Text, ""},
            ColumnCase{"Enum", "ENUM('a','b')", "'b'", Type::Text, Type::Text, "b"},
            ColumnCase{"Blob", "BLOB", "x'00FF10'", Type::Blob, Type::Blob, std::string("\0\xFF\x10", 3)},
            ColumnCase{"VarBinary", "VARBINARY(8)", "x'0102'", Type::Blob, Type::Blob, "\x01\x02"},
            ColumnCase{"Null", "INT NULL", "NULL", Type::Null, Type::Null, ""}),
        ::testing::Values(Path::Query, Path::Statement)),
    [](const auto& info) {
        // Gives names such as Year_Statement. GoogleTest accepts only letters, digits and
        // underscores here, and each name must be unique.
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == Path::Query ? "_Query" : "_Statement");
    });

class LongColumns : public sqltest::DatabaseTest, public ::testing::WithParamInterface<Path> {};

// Reads a very long row and then a very short one, so both a cut value and leftovers of the first
// row in the second would show.
TEST_P(LongColumns, AreNeverCut)
{
    CreateScratchTable("t", "id INT, b LONGBLOB, x LONGTEXT");
    // The text is 200000 characters but 400000 bytes in UTF-8, as é takes two. Both values are far
    // longer than a 16-bit length of 65535 can express.
    Run("INSERT INTO t VALUES (1, REPEAT(x'AB', 300000), REPEAT('é', 200000)), (2, x'01', 'a')");
    std::unique_ptr<sql::PreparedStmt> statement;
    std::unique_ptr<sql::Result> result;
    if (GetParam() == Path::Query) {
        result = Connection().Query("SELECT b, x FROM t ORDER BY id");
    } else {
        statement = Connection().Prepare("SELECT b, x FROM t ORDER BY id", 0);
        result = statement->Execute();
    }
    // The same two values receive both rows, so the second read has to replace the long contents
    // completely.
    Value blob;
    Value text;
    ASSERT_TRUE(result->Next());
    result->GetColumn(0, &blob);
    result->GetColumn(1, &text);
    EXPECT_EQ(blob.ToStdString(), std::string(300000, '\xAB'));
    // U+00E9 is a single QChar, so the decoded text has 200000 units; counting bytes as characters
    // would give twice that.
    EXPECT_EQ(text.ToQString(), QString(200000, QChar(0xE9)));
    ASSERT_TRUE(result->Next());
    result->GetColumn(0, &blob);
    result->GetColumn(1, &text);
    EXPECT_EQ(blob.ToStdString(), "\x01");
    EXPECT_EQ(text.ToQString(), QStringLiteral("a"));
}

INSTANTIATE_TEST_SUITE_P(BothPaths, LongColumns, ::testing::Values(Path::Query, Path::Statement),
                         [](const auto& info) { return info.param == Path::Query ? "Query" : "Statement"; });

using UnreadColumns = sqltest::DatabaseTest;

// The refusal comes from Execute and not from Prepare, which is why the statement is prepared
// outside the try block.
TEST_F(UnreadColumns, MediumIntInAStatementResultFails)
{
    CreateScratchTable("t", "v MEDIUMINT");
    Run("INSERT INTO t VALUES (5)");
    auto statement = Connection().Prepare("SELECT v FROM t", 0);
    try {
        statement->Execute();
        // FAIL leaves the test at once, so the steps below run only after the expected exception.
        FAIL() << "a MEDIUMINT column was accepted";
    } catch (const CMyException& e) {
        EXPECT_EQ(e.GetHResult(), E_FAIL);
        EXPECT_TRUE(std::string(e.what()).ends_with("mysql(1011)")) << e.what();
    }
    // The statement's handle was left clean: it runs again.
    Run("ALTER TABLE t MODIFY v INT");
    // Prepared on the same connection after the column became INT, while the failed statement is
    // still in scope; the earlier failure must not disturb it.
    auto again = Connection().Prepare("SELECT v FROM t", 0);
    EXPECT_EQ(again->Execute()->ScalarValue(true).ToInt(), 5);
    // A plain query reads the column as text.
    Run("ALTER TABLE t MODIFY v MEDIUMINT");
    EXPECT_EQ(Connection().Query("SELECT v FROM t")->ScalarValue(true).GetType(), Type::Int32);
}

} // namespace
