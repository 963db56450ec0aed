// Parameters of prepared statements on the test server: every tag, references read at
// execution, parameters left unbound, and the tags the connection refuses.

#include "document/sql/casename.h"
#include "document/sql/localescope.h"
#include "document/sql/testdatabase.h"
#include "document/sql/valueprinter.h"
#include "foundation/errors/myexception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using sql::Value;
using sql::ValueRef;
using Type = sql::Value::Type;

// Builds a VARIANT with a tag that the Value factories used here do not offer. The members share
// one union, so on a little-endian machine a narrow tag reads the low bytes of bits: 0xFB under
// VT_I1 is -5.
Value FromVariantOf(VARTYPE vt, std::uint64_t bits)
{
    VARIANT v;
    // Clears the reserved fields too, so nothing but the tag and the bits is set.
    std::memset(&v, 0, sizeof v);
    v.vt = vt;
    v.ullVal = bits;
    return Value::FromVariant(v);
}

// CY counts ten-thousandths of a unit: 125000 stands for 12.5 and -12345 for -1.2345.
Value CurrencyOf(std::int64_t amountTimes10000)
{
    // The temporary Variant lives until the end of the full expression, long enough for
    // FromVariant to read it.
    return Value::FromVariant(oleauto::Variant(CY{amountTimes10000}).get());
}

const QDateTime kMoment(QDate(2019, 5, 3), QTime(10, 20, 30), Qt::UTC);

// A value to bind and the column type that receives it. The column is chosen to hold the value
// completely, so a difference on reading comes from the way it was sent or read.
struct ParameterCase {
    const char* name;
    const char* column;
    Value value;
    const char* stored; // the column read back as text; nullptr for NULL
};

class ParameterTags : public sqltest::DatabaseTest, public ::testing::WithParamInterface<ParameterCase> {};

// Writes the value through a prepared statement and reads it back with a plain query, so the two
// directions do not share one path.
TEST_P(ParameterTags, AreStoredWithTheirWholeValue)
{
    const ParameterCase& c = GetParam();
    CreateScratchTable("t", std::string("v ") + c.column);
    {
        // The user's number format must not reach the server.
        const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
        auto insert = Connection().Prepare("INSERT INTO t VALUES (?)", 1);
        insert->BindValue(0, c.value);
        // Run while the German locale is still in force: a double sent as text in that format
        // would be "-2,25", which is not a number in SQL.
        EXPECT_EQ(insert->Execute()->RowCount(), 1);
    }
    // The German scope has already restored the earlier default, so this one sets the format for
    // the comparison alone.
    const LocaleScope c_locale(QLocale::c());
    // Passing true demands a single row, which also shows that the insert stored just one.
    const Value stored = Connection().Query("SELECT v FROM t")->ScalarValue(true);
    if (!c.stored)
        EXPECT_TRUE(stored.IsNull()) << stored.ToQString().toStdString();
    else
        EXPECT_EQ(stored.ToQString(), QString::fromUtf8(c.stored));
}

// The invalid date, time and date-time cases expect NULL and not a zero date. VT_BOOL with all 16
// bits set means true and is stored as 1, not as -1. The Blob column is read back as the text of
// its two bytes.
INSTANTIATE_TEST_SUITE_P(
    AllTags, ParameterTags,
    ::testing::Values(
        ParameterCase{"Null", "INT NULL", Value(), nullptr},
        ParameterCase{"Int8", "TINYINT", FromVariantOf(VT_I1, 0xFB), "-5"},
        ParameterCase{"UInt8", "TINYINT UNSIGNED", FromVariantOf(VT_UI1, 250), "250"},
        ParameterCase{"Int16", "SMALLINT", Value::FromInt16(-30000), "-30000"},
        ParameterCase{"UInt16", "SMALLINT UNSIGNED", FromVariantOf(VT_UI2, 60000), "60000"},
        ParameterCase{"Int32", "INT", Value::FromInt32(-2000000000), "-2000000000"},
        ParameterCase{"UInt32", "INT UNSIGNED", Value::FromUInt32(4000000000u), "4000000000"},
        ParameterCase{"Int64", "BIGINT", Value::FromInt64(5000000000), "5000000000"},
        ParameterCase{"UInt64", "BIGINT UNSIGNED", Value::FromUInt64(18446744073709551615u), "18446744073709551615"},
        ParameterCase{"Float", "FLOAT", Value::FromFloat(1.5f), "1.5"},
        ParameterCase{"Double", "DOUBLE", Value::FromDouble(-2.25), "-2.25"},
        ParameterCase{"Bool", "TINYINT", FromVariantOf(VT_BOOL, 0xFFFF), "1"},
        ParameterCase{"Utf8Text", "TEXT", Value::FromString(QStringLiteral("Grüße 😀")), "Grüße 😀"},
        ParameterCase{"AnsiText", "VARCHAR(10)", Value::FromStringA("caf\xE9"), "café"},
        ParameterCase{"DateTime", "DATETIME", Value::FromDateTime(kMoment), "2019-05-03T10:20:30Z"},
        ParameterCase{"NullDateTime", "DATETIME NULL", Value::FromDateTime(QDateTime()), nullptr},
        ParameterCase{"Date", "DATE", Value::FromDate(QDate(2019, 5, 3)), "2019-05-03"},
        ParameterCase{"InvalidDate", "DATE NULL", Value::FromDate(QDate()), nullptr},
        ParameterCase{"Time", "TIME", Value::FromTime(QTime(10, 20, 30)), "10:20:30"},
        ParameterCase{"NullTime", "TIME NULL", Value::FromTime(QTime()), nullptr},
        ParameterCase{"Currency", "DECIMAL(10,2)", CurrencyOf(125000), "12.5"},
        ParameterCase{"CurrencyFraction", "DECIMAL(12,4)", CurrencyOf(-12345), "-1.2345"},
        ParameterCase{"Blob", "BLOB", Value::FromBlob(QByteArray("AB", 2)), "AB"}),
    [](const auto& info) { return std::string(info.param.name); });

using Parameters = sqltest::DatabaseTest;

// BindParam stores a reference, so the server gets what the variable holds when Execute runs. The
// 1 present at binding time is never sent; the table ends up with 5000000000 and 7.
TEST_F(Parameters, AReferenceIsReadAtEachExecution)
{
    CreateScratchTable("t", "n BIGINT");
    std::int64_t number = 1;
    auto insert = Connection().Prepare("INSERT INTO t VALUES (?)", 1);
    insert->BindParam(0, ValueRef(&number));
    number = 5000000000;
    insert->Execute();
    number = 7;
    insert->Execute();
    // Sorted by value, so 7 comes first although it was inserted last.
    auto rows = Connection().Query("SELECT n FROM t ORDER BY n");
    Value value;
    ASSERT_TRUE(rows->Next());
    rows->GetColumn(0, &value);
    EXPECT_EQ(value.ToInt64(), 7);
    ASSERT_TRUE(rows->Next());
    rows->GetColumn(0, &value);
    EXPECT_EQ(value.ToInt64(), 5000000000);
}

// Sends one variable of each storage through a single SELECT and compares what the server gives
// back. The variables must stay alive until Execute, since only references to them are bound.
TEST_F(Parameters, ReferencesOfEveryStorageReachTheServer)
{
    const LocaleScope c_locale(QLocale::c());
    std::int8_t int8 = -8;
    std::uint16_t uint16 = 65535;
    float real = 0.5f;
    bool flag = true;
    const sql::EncodedText text{sql::CodePage::Utf8, "😀"};
    // The length is given because the first byte is zero; without it the array would end up empty.
    const QByteArray bytes("\x00\x01", 2);
    const QDate date(2020, 2, 29);
    // Counts ten-thousandths, so -50000 is the -5 expected below.
    const CY money{-50000};
    // HEX turns the two bytes 00 01 into the readable text "0001". The other parameters come back
    // as they were sent.
    auto select = Connection().Prepare("SELECT ?,?,?,?,?,HEX(?),?,?", 8);
    select->BindParam(0, ValueRef(&int8));
    select->BindParam(1, ValueRef(&uint16));
    select->BindParam(2, ValueRef(&real));
    select->BindParam(3, ValueRef(&flag));
    select->BindParam(4, ValueRef(&text));
    select->BindParam(5, ValueRef(&bytes));
    select->BindParam(6, ValueRef(&date));
    select->BindParam(7, ValueRef(&money));
    auto row = select->Execute();
    ASSERT_TRUE(row->Next());
    // In the order of the placeholders, which is also the order of the result's columns.
    const char* expected[] = {"-8", "65535", "0.5", "1", "😀", "0001", "2020-02-29", "-5"};
    for (int i = 0; i < 8; ++i) {
        Value value;
        EXPECT_TRUE(row->GetColumn(i, &value));
        EXPECT_EQ(value.ToQString(), QString::fromUtf8(expected[i])) << "parameter " << i;
    }
}

// The server itself compares the two forms, so a difference in what was sent shows up even if
// reading back would hide it.
TEST_F(Parameters, DateTimeByReferenceAndByValueSendTheSame)
{
    const QDateTime moment = kMoment;
    // Three placeholders but two columns: parameters 0 and 1 make up the comparison in column 0,
    // and parameter 2 comes back as column 1.
    auto select = Connection().Prepare("SELECT ? = ?, ?", 3);
    select->BindParam(0, ValueRef(&moment));
    select->BindValue(1, Value::FromDateTime(kMoment));
    select->BindParam(2, ValueRef(&moment));
    auto row = select->Execute();
    ASSERT_TRUE(row->Next());
    Value same;
    Value sent;
    row->GetColumn(0, &same);
    row->GetColumn(1, &sent);
    EXPECT_EQ(same.ToInt(), 1);
    EXPECT_EQ(sent.ToDateTime(), kMoment);
}

// Describes which placeholders of a statement get a value and which result columns must then hold
// one.
struct UnboundCase {
    const char* name;
    const char* statement;
    // The count passed to Prepare; the cases without a known count pass -1.
    int parameterCount;
    std::vector<int> bound;
    std::vector<bool> present; // per column of the result
};

class UnboundParameters : public sqltest::DatabaseTest, public ::testing::WithParamInterface<UnboundCase> {};

TEST_P(UnboundParameters, AreSentAsNull)
{
    const UnboundCase& c = GetParam();
    auto select = Connection().Prepare(c.statement, c.parameterCount);
    // Each value depends on its index, for example 12 for index 2, so a value sent in the wrong
    // position is noticed.
    for (const int index : c.bound)
        select->BindValue(index, Value::FromInt32(index + 10));
    auto row = select->Execute();
    ASSERT_TRUE(row->Next());
    // Must hold before the loop, which uses the column number as an index into present.
    ASSERT_EQ(row->ColumnCount(), static_cast<int>(c.present.size()));
    for (int i = 0; i < row->ColumnCount(); ++i) {
        Value value;
        EXPECT_EQ(row->GetColumn(i, &value), c.present[i]) << "column " << i;
        if (c.present[i]) {
            EXPECT_EQ(value.ToInt(), i + 10);
        }
    }
}

// The bound indexes leave gaps in the middle, at the end or everywhere. In the last case the count
// is 1 for three placeholders, and the two that it leaves out still arrive as NULL.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, UnboundParameters,
    ::testing::Values(
        UnboundCase{"CountGivenOnlyMiddleBound", "SELECT ?,?,?", 3, {1}, {false, true, false}},
        UnboundCase{"NoCountGapBetweenBound", "SELECT ?,?,?", -1, {0, 2}, {true, false, true}},
        UnboundCase{"NoCountMorePlaceholdersThanBound", "SELECT ?,?,?,?", -1, {0, 2}, {true, false, true, false}},
        UnboundCase{"CountGivenNothingBound", "SELECT ?,?", 2, {}, {false, false}},
        UnboundCase{"CountBelowThePlaceholders", "SELECT ?,?,?", 1, {0}, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one placeholder through rebinding, repeated execution and clearing; a binding lasts
// until something replaces or removes it.
TEST_F(Parameters, LaterBindingsReplaceEarlierOnesUntilCleared)
{
    auto select = Connection().Prepare("SELECT ?", 1);
    select->BindValue(0, Value::FromInt32(1));
    select->BindValue(0, Value::FromInt32(2));
    EXPECT_EQ(select->Execute()->ScalarValue(true).ToInt(), 2);
    EXPECT_EQ(select->Execute()->ScalarValue(true).ToInt(), 2);
    // With false as the third argument NULL is sent, although a value of 3 is passed along.
    select->BindValue(0, Value::FromInt32(3), false);
    EXPECT_TRUE(select->Execute()->ScalarValue(true).IsNull());
    select->BindValue(0, Value::FromInt32(4));
    select->ClearBindings();
    EXPECT_TRUE(select->Execute()->ScalarValue(true).IsNull());
}

// A decimal is refused on both ways of binding, and the table stays empty.
TEST_F(Parameters, ADecimalIsRefusedBeforeAnythingIsSent)
{
    CreateScratchTable("t", "v DECIMAL(10,2)");
    DECIMAL decimal{};
    // 1250 with a scale of 2 is 12.50, which would fit the column, so the refusal is due to the
    // tag and not to the size of the number.
    decimal.Lo64 = 1250;
    decimal.scale = 2;
    auto insert = Connection().Prepare("INSERT INTO t VALUES (?)", 1);
    for (const bool byReference : {false, true}) {
        if (byReference)
            insert->BindParam(0, ValueRef(&decimal));
        else
            insert->BindValue(0, Value::FromDecimal(decimal));
        // Binding happens before the try block: it accepts the decimal, and only Execute refuses
        // it.
        try {
            insert->Execute();
            ADD_FAILURE() << "a decimal parameter was sent";
        } catch (const CMyException& e) {
            EXPECT_EQ(e.GetHResult(), E_INVALIDARG);
            // The message ends with the place that raised it, which differs between a bound value
            // and a bound reference.
            EXPECT_TRUE(std::string(e.what()).ends_with(byReference ? "mysql(950)" : "mysql(850)")) << e.what();
        }
    }
    // Confirms that neither attempt inserted a row before it failed.
    EXPECT_EQ(Connection().Query("SELECT COUNT(*) FROM t")->ScalarValue(true).ToInt(), 0);
}

} // namespace
