// Values of the SQL layer and their conversions to VARIANTs, texts, numbers and dates.

#include "document/sql/casename.h"
#include "document/sql/localescope.h"
#include "document/sql/sqlvalue.h"
#include "document/sql/valueprinter.h"
#include "oleauto/date.h"
#include "oleauto/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using sql::Value;
using Type = sql::Value::Type;

// Builds SQL values from VARIANTs, numbers, texts, dates and blobs and checks what each conversion
// gives back. Small helpers make the inputs, compare VARIANTs by content and turn a thrown HRESULT
// into a code that can be compared. Most tests are tables of named cases fed to a parameterized
// body, and single tests cover behaviour that does not fit a table. Several conversions run under
// a German locale, which shows where the user's number format counts and where it must not.
VARIANT MakeVariant(VARTYPE vt, const std::function<void(VARIANT&)>& fill = {})
{
    VARIANT v;
    // Cases without a fill function, such as the refused tags, then carry zeros and null pointers
    // instead of stray bytes.
    std::memset(&v, 0, sizeof v);
    v.vt = vt;
    if (fill)
        fill(v);
    return v;
}

DECIMAL DecimalOf(const char16_t* text)
{
    DECIMAL decimal{};
    // The C locale makes the point the decimal separator whatever locale is in force. A text that
    // cannot be parsed fails the test without stopping it.
    EXPECT_EQ(VarDecFromStr(text, QLocale::c(), &decimal), S_OK);
    return decimal;
}

// 3 May 2019 10:20:30.
DATE Moment()
{
    DATE date = 0;
    // The third field is the day of the week, which the conversion ignores; the day of the month
    // is the 3 after it.
    const SYSTEMTIME fields{2019, 5, 0, 3, 10, 20, 30, 0};
    EXPECT_TRUE(SystemTimeToVariantTime(&fields, &date));
    return date;
}

// Picks the member to compare by the tag of a alone, so the caller must first make sure that both
// tags agree. Narrow types compare just their own bytes, since the rest of the union has no
// meaning for them.
bool SameContent(const VARIANT& a, const VARIANT& b)
{
    switch (a.vt) {
    case VT_I1:
    case VT_UI1: return a.bVal == b.bVal;
    case VT_I2:
    case VT_UI2: return a.uiVal == b.uiVal;
    case VT_I4:
    case VT_UI4:
    // A float is compared through its 32 bits, so the round trip has to be exact and not merely
    // close.
    case VT_R4: return a.ulVal == b.ulVal;
    case VT_BOOL: return a.boolVal == b.boolVal;
    // Each BSTR may be its own allocation, so the texts are compared and not the pointers.
    case VT_BSTR: return oleauto::ToQString(a.bstrVal) == oleauto::ToQString(b.bstrVal);
    case VT_DECIMAL: return std::memcmp(&a.decVal, &b.decVal, sizeof(DECIMAL)) == 0;
    // Takes the types that fill eight bytes: 64-bit integers, double, currency and date.
    default: return a.ullVal == b.ullVal;
    }
}

// S_OK stands for a body that threw nothing. Exceptions of other types are not caught here and
// fail the test by themselves.
HRESULT ThrownCode(const std::function<void()>& body)
{
    try {
        body();
    } catch (HRESULT hr) {
        return hr;
    }
    return S_OK;
}

// --- From a VARIANT and back ----------------------------------------------------------------

struct VariantCase {
    const char* name;
    VARIANT variant;
    Type type;
};

class FromVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(FromVariant, GivesItsTagAndComesBackAsTheSameVariant)
{
    const VariantCase& c = GetParam();
    const Value value = Value::FromVariant(c.variant);
    EXPECT_EQ(value.GetType(), c.type);

    const oleauto::Variant back = value.ToVariant();
    // VT_NULL and VT_EMPTY both become the Null tag, so the difference between them is lost and
    // the way back gives VT_EMPTY.
    const VARTYPE expected = c.variant.vt == VT_NULL ? VARTYPE{VT_EMPTY} : c.variant.vt;
    ASSERT_EQ(back.vt(), expected);
    if (expected != VT_EMPTY) {
        EXPECT_TRUE(SameContent(back.get(), c.variant));
    }
}

// The Bstr case below holds the plain VARIANT from get(), whose string pointer still belongs to
// this object. It therefore has static lifetime and outlasts the tests that read the case.
const oleauto::Variant kText(QStringLiteral("Grüße 😀"));

// The unsigned samples lie above the signed range of their width, so a mix-up of signedness shows:
// 250 read as a signed byte is -6, and 60000 read as a signed 16-bit number is -5536.
INSTANTIATE_TEST_SUITE_P(
    Tags, FromVariant,
    ::testing::Values(
        VariantCase{"Empty", MakeVariant(VT_EMPTY), Type::Null},
        VariantCase{"Null", MakeVariant(VT_NULL), Type::Null},
        VariantCase{"I1", MakeVariant(VT_I1, [](VARIANT& v) { v.cVal = -5; }), Type::Int8},
        VariantCase{"UI1", MakeVariant(VT_UI1, [](VARIANT& v) { v.bVal = 250; }), Type::UInt8},
        VariantCase{"I2", MakeVariant(VT_I2, [](VARIANT& v) { v.iVal = -30000; }), Type::Int16},
        VariantCase{"UI2", MakeVariant(VT_UI2, [](VARIANT& v) { v.uiVal = 60000; }), Type::UInt16},
        VariantCase{"I4", MakeVariant(VT_I4, [](VARIANT& v) { v.lVal = -2000000000; }), Type::Int32},
        VariantCase{"UI4", MakeVariant(VT_UI4, [](VARIANT& v) { v.ulVal = 4000000000u; }), Type::UInt32},
        VariantCase{"I8", MakeVariant(VT_I8, [](VARIANT& v) { v.llVal = 5000000000; }), Type::Int64},
        VariantCase{"UI8", MakeVariant(VT_UI8, [](VARIANT& v) { v.ullVal = 18446744073709551615u; }), Type::UInt64},
        VariantCase{"R4", MakeVariant(VT_R4, [](VARIANT& v) { v.fltVal = 1.5f; }), Type::Float},
        VariantCase{"R8", MakeVariant(VT_R8, [](VARIANT& v) { v.dblVal = 2.5; }), Type::Double},
        VariantCase{"True", MakeVariant(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }), Type::Bool},
        VariantCase{"Bstr", kText.get(), Type::Text},
        VariantCase{"Cy", MakeVariant(VT_CY, [](VARIANT& v) { v.cyVal.int64 = 125000; }), Type::Currency},
        VariantCase{"Decimal", MakeVariant(VT_DECIMAL, [](VARIANT& v) { v.decVal = DecimalOf(u"-79228162514264.337593543950335"); }),
                    Type::Decimal},
        VariantCase{"Date", MakeVariant(VT_DATE, [](VARIANT& v) { v.date = Moment(); }), Type::DateTime}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedVariantCase {
    const char* name;
    VARTYPE vt;
};

class RefusedVariant : public ::testing::TestWithParam<RefusedVariantCase> {};

TEST_P(RefusedVariant, ThrowsInvalidArg)
{
    // The content is all zeros, so the refusal can rest on the tag alone. VT_ARRAY and VT_BYREF
    // are flags on top of VT_I4, which is accepted by itself; masking the flags away would wrongly
    // let these two through.
    const VARIANT v = MakeVariant(GetParam().vt);
    EXPECT_EQ(ThrownCode([&] { Value::FromVariant(v); }), E_INVALIDARG);
}

INSTANTIATE_TEST_SUITE_P(Tags, RefusedVariant,
                         ::testing::Values(RefusedVariantCase{"Int", VT_INT}, RefusedVariantCase{"UInt", VT_UINT},
                                           RefusedVariantCase{"Error", VT_ERROR},
                                           RefusedVariantCase{"Unknown", VT_UNKNOWN},
                                           RefusedVariantCase{"Array", VT_ARRAY | VT_I4},
                                           RefusedVariantCase{"ByRef", VT_BYREF | VT_I4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueVariant, BoolIsAutomationTrueOrFalse)
{
    // Automation's true is -1, but callers also pass 1. Any non-zero input must come back as
    // VARIANT_TRUE, while the text form of the value is "1".
    const Value yes = Value::FromVariant(MakeVariant(VT_BOOL, [](VARIANT& v) { v.boolVal = 1; }));
    const Value no = Value::FromVariant(MakeVariant(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_FALSE; }));
    EXPECT_EQ(yes.ToVariant().get().boolVal, VARIANT_TRUE);
    EXPECT_EQ(no.ToVariant().get().boolVal, VARIANT_FALSE);
    EXPECT_EQ(yes.ToStringA(), "1");
}

TEST(ValueVariant, OleDateBecomesUtcDateTimeOfTheSameMoment)
{
    const DATE date = Moment();
    // An OLE date carries no time zone. Its fields are taken as UTC without a shift, so 10:20:30
    // stays 10:20:30 on a machine in any zone.
    const Value value = Value::FromVariant(oleauto::Variant::FromDate(date).get());

    ASSERT_EQ(value.GetType(), Type::DateTime);
    EXPECT_EQ(value.ToDateTime(), QDateTime(QDate(2019, 5, 3), QTime(10, 20, 30), Qt::UTC));
    // QDateTime compares moments, so an equal local time would pass the line above; the time
    // specification needs its own check.
    EXPECT_EQ(value.ToDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(value.ToStringA(), "2019-05-03T10:20:30Z");
    const oleauto::Variant back = value.ToVariant();
    ASSERT_EQ(back.vt(), VT_DATE);
    EXPECT_DOUBLE_EQ(back.get().date, date);
}

TEST(ValueVariant, DatesAndTimesBecomeOleDates)
{
    DATE midnight = 0;
    const SYSTEMTIME fields{2019, 5, 0, 3, 0, 0, 0, 0};
    ASSERT_TRUE(SystemTimeToVariantTime(&fields, &midnight));

    const oleauto::Variant date = Value::FromDate(QDate(2019, 5, 3)).ToVariant();
    ASSERT_EQ(date.vt(), VT_DATE);
    EXPECT_DOUBLE_EQ(date.get().date, midnight);

    const oleauto::Variant time = Value::FromTime(QTime(18, 0, 0)).ToVariant();
    ASSERT_EQ(time.vt(), VT_DATE);
    // The whole part of an OLE date counts days and the fraction is the time of day: 18 of 24
    // hours is 0.75, with day zero as the date.
    EXPECT_DOUBLE_EQ(time.get().date, 0.75);

    // Invalid dates become an empty VARIANT, because the number 0 would be a real date, 30
    // December 1899.
    EXPECT_EQ(Value::FromDate(QDate()).ToVariant().vt(), VT_EMPTY);
    EXPECT_EQ(Value::FromDateTime(QDateTime()).ToVariant().vt(), VT_EMPTY);
}

TEST(ValueVariant, BlobThrowsInvalidArg)
{
    // There is no conversion of a blob to a VARIANT; callers have to expect the exception or test
    // the tag first.
    EXPECT_EQ(ThrownCode([] { Value::FromBlob(QByteArray("ab")).ToVariant(); }), E_INVALIDARG);
}

// --- Texts ----------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    Value value;
    std::string text;
};

class ToStringA : public ::testing::TestWithParam<TextCase> {};

TEST_P(ToStringA, WritesTheValueInCNotation)
{
    // The user's number format must not leak into these texts.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetParam().value.ToStringA(), GetParam().text);
}

// 0.1f must be written as "0.1" and not with the extra digits that widening it to double reveals.
// Currency counts ten-thousandths, so -2500 gives "-0.25". In the single-byte code page é is the
// byte E9, and the emoji, which has no place there, becomes one question mark although it takes
// two UTF-16 units. Blob bytes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Tags, ToStringA,
    ::testing::Values(
        TextCase{"Null", Value(), ""}, TextCase{"Int16", Value::FromInt16(-300), "-300"},
        TextCase{"UInt32", Value::FromUInt32(4000000000u), "4000000000"},
        TextCase{"Int64", Value::FromInt64(-5000000000), "-5000000000"},
        TextCase{"UInt64", Value::FromUInt64(18446744073709551615u), "18446744073709551615"},
        TextCase{"Double", Value::FromDouble(2.5), "2.5"}, TextCase{"Float", Value::FromFloat(0.1f), "0.1"},
        TextCase{"LargeDouble", Value::FromDouble(1e20), "1e+20"},
        TextCase{"Date", Value::FromDate(QDate(2019, 5, 3)), "2019-05-03"},
        TextCase{"Time", Value::FromTime(QTime(10, 20, 30)), "10:20:30"},
        TextCase{"DateTime", Value::FromDateTime(QDateTime(QDate(2019, 5, 3), QTime(10, 20, 30), Qt::UTC)),
                 "2019-05-03T10:20:30Z"},
        TextCase{"InvalidDateTime", Value::FromDateTime(QDateTime()), ""},
        TextCase{"Currency", Value::FromVariant(oleauto::Variant(CY{125000}).get()), "12.5"},
        TextCase{"NegativeCurrency", Value::FromVariant(oleauto::Variant(CY{-2500}).get()), "-0.25"},
        TextCase{"Utf8TextInAnsi", Value::FromString(QStringLiteral("café 😀")), "caf\xE9 ?"},
        TextCase{"AnsiText", Value::FromStringA("caf\xE9"), "caf\xE9"},
        TextCase{"Blob", Value::FromBlob(QByteArray("\x01\x02", 2)), std::string("\x01\x02", 2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueText, DecimalIsWrittenInTheUsersNumberFormat)
{
    const Value value = Value::FromDecimal(DecimalOf(u"12.75"));
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    // Decimal is the exception to the suite above: under the same German locale, double and
    // currency keep the point, while 12.75 is written with a comma here. Code that needs a fixed
    // notation cannot rely on ToStringA for this tag.
    EXPECT_EQ(value.ToStringA(), "12,75");
}

TEST(ValueText, TextIsDecodedFromItsOwnCodePage)
{
    const QString text = QStringLiteral("Grüße 😀");
    EXPECT_EQ(Value::FromString(text).ToQString(), text);
    EXPECT_EQ(Value::FromString(text).ToString(), text);
    EXPECT_EQ(Value::FromByteArray(text.toUtf8()).ToQString(), text);
    // The same é is one byte here and two bytes in the UTF-8 texts above. The value has to
    // remember which encoding it was made from, or one of the two would be decoded wrongly.
    EXPECT_EQ(Value::FromStringA("caf\xE9").ToQString(), QStringLiteral("café"));
    EXPECT_EQ(Value::FromStdString("caf\xE9").ToQString(), QStringLiteral("café"));
    EXPECT_EQ(Value::FromInt32(7).ToQString(), QStringLiteral("7"));
}

TEST(ValueText, EmptyTextsCanStandForNull)
{
    EXPECT_TRUE(Value::FromStringOrNull(QString()).IsNull());
    EXPECT_TRUE(Value::FromStringAOrNull(std::string()).IsNull());
    EXPECT_EQ(Value::FromStringOrNull(QStringLiteral("a")).GetType(), Type::Text);
    EXPECT_EQ(Value::FromStringAOrNull("a").GetType(), Type::Text);
    // Turning an empty text into null is left to the OrNull factories; FromString keeps the Text
    // tag even for a null QString.
    EXPECT_EQ(Value::FromString(QString()).GetType(), Type::Text);
}

TEST(ValueText, StdStringOfABlobIsItsBytes)
{
    // The length is given because the first byte is zero: any step that treats the data as a C
    // string would lose everything. FF never occurs in UTF-8, so decoding the blob as text would
    // change it as well.
    const std::string bytes("\0\xFF", 2);
    EXPECT_EQ(Value::FromBlob(QByteArray::fromStdString(bytes)).ToStdString(), bytes);
    EXPECT_EQ(Value::FromInt32(5).ToStdString(), "5");
}

// --- Numbers --------------------------------------------------------------------------------

struct IntCase {
    const char* name;
    Value value;
    std::int32_t toInt;
    std::int64_t toInt64;
};

// Pairs both widths in each case because they can differ: 5000000000 is kept by ToInt64, while
// ToInt drops the upper 32 bits and leaves 5000000000 - 4294967296 = 705032704.
class ToInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ToInt, ConvertsAsTheTagSays)
{
    EXPECT_EQ(GetParam().value.ToInt(), GetParam().toInt);
    EXPECT_EQ(GetParam().value.ToInt64(), GetParam().toInt64);
}

// A UInt32 is read as a signed 32-bit number before it is widened, so 4294967295 is -1 in both
// widths. Doubles are cut toward zero, -2.9 to -2, whereas decimals are rounded, 41.6 to 42. Out
// of range, a double gives the smallest integer of the width and a decimal gives 0. Text yields
// its leading number, which is why the date 2019-05-03 converts to 2019.
INSTANTIATE_TEST_SUITE_P(
    Tags, ToInt,
    ::testing::Values(
        IntCase{"Null", Value(), 0, 0},
        IntCase{"Int8", Value::FromVariant(MakeVariant(VT_I1, [](VARIANT& v) { v.cVal = -1; })), -1, -1},
        IntCase{"UInt8", Value::FromVariant(MakeVariant(VT_UI1, [](VARIANT& v) { v.bVal = 255; })), 255, 255},
        IntCase{"UInt32Reinterpreted", Value::FromUInt32(4294967295u), -1, -1},
        IntCase{"Int64KeepsItsValue", Value::FromInt64(5000000000), 705032704, 5000000000},
        IntCase{"DoubleTruncated", Value::FromDouble(-2.9), -2, -2},
        IntCase{"DoubleOutOfRange", Value::FromDouble(1e20), std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int64_t>::min()},
        IntCase{"Currency", Value::FromVariant(oleauto::Variant(CY{125000}).get()), 12, 12},
        IntCase{"Decimal", Value::FromDecimal(DecimalOf(u"41.6")), 42, 42},
        IntCase{"DecimalTooLarge", Value::FromDecimal(DecimalOf(u"79228162514264337593543950335")), 0, 0},
        IntCase{"LeadingNumber", Value::FromString(QStringLiteral("42abc")), 42, 42},
        IntCase{"NoNumber", Value::FromString(QStringLiteral("abc")), 0, 0},
        IntCase{"NegativeText", Value::FromStringA("  -17 apples"), -17, -17},
        IntCase{"DateText", Value::FromDate(QDate(2019, 5, 3)), 2019, 2019}),
    [](const auto& info) { return std::string(info.param.name); });

struct DoubleCase {
    const char* name;
    Value value;
    double expected;
};

class ToDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ToDouble, ReadsTextWithEitherDecimalPoint)
{
    // With the comma as the user's separator, "2,5" and "2.5" must both be read as 2.5.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(GetParam().value.ToDouble(), GetParam().expected);
}

// Unlike ToInt, the whole text must be a number: "2.5 kg" gives 0, while blanks around the number
// do no harm. The letter d is accepted as an exponent sign, so "1d3" is 1000. A UInt32 keeps its
// unsigned value here, 4000000000, and is not reinterpreted as signed.
INSTANTIATE_TEST_SUITE_P(
    Tags, ToDouble,
    ::testing::Values(DoubleCase{"Null", Value(), 0.0}, DoubleCase{"UInt32", Value::FromUInt32(4000000000u), 4e9},
                      DoubleCase{"Int64", Value::FromInt64(-5000000000), -5e9},
                      DoubleCase{"Currency", Value::FromVariant(oleauto::Variant(CY{125000}).get()), 12.5},
                      DoubleCase{"PointWithBlanks", Value::FromString(QStringLiteral(" 2.5 ")), 2.5},
                      DoubleCase{"UsersDecimalComma", Value::FromString(QStringLiteral("2,5")), 2.5},
                      DoubleCase{"ExponentD", Value::FromString(QStringLiteral("1d3")), 1000.0},
                      DoubleCase{"TwoPoints", Value::FromString(QStringLiteral("1.2.3")), 0.0},
                      DoubleCase{"SignInside", Value::FromString(QStringLiteral("1+2")), 0.0},
                      DoubleCase{"Letters", Value::FromString(QStringLiteral("2.5 kg")), 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueNumbers, ADecimalThatDoesNotFitADoubleIsNotANumber)
{
    DECIMAL invalid = DecimalOf(u"1");
    // A DECIMAL allows a scale of 0 to 28, so 40 makes the conversion to double fail. NaN marks
    // that failure, where 0 would look like a real value.
    invalid.scale = 40;
    EXPECT_TRUE(std::isnan(Value::FromDecimal(invalid).ToDouble()));
}

struct BoolCase {
    const char* name;
    Value value;
    bool isTrue;
};

class ToBool : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ToBool, TellsWhetherTheIntegerIsNonZero)
{
    // The argument is the truth value asked for, not a default: ToBool(false) asks whether the
    // value is zero.
    EXPECT_EQ(GetParam().value.ToBool(true), GetParam().isTrue);
    // Null answers false to both questions, so !ToBool(true) is not the same as ToBool(false). For
    // zero the expected answer here is true, for null it is false.
    EXPECT_EQ(GetParam().value.ToBool(false), !GetParam().isTrue && !GetParam().value.IsNull());
}

// 0.4 becomes the integer 0 and so counts as false. The number 1 shifted left by 32 has nothing
// but zeros in its lower 32 bits, so it is true only if the test is made on 64 bits.
INSTANTIATE_TEST_SUITE_P(Tags, ToBool,
                         ::testing::Values(BoolCase{"Null", Value(), false},
                                           BoolCase{"Zero", Value::FromInt32(0), false},
                                           BoolCase{"SmallDouble", Value::FromDouble(0.4), false},
                                           BoolCase{"Text", Value::FromString(QStringLiteral("7")), true},
                                           BoolCase{"Int64AboveThirtyTwoBits", Value::FromInt64(1ll << 32), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueDates, OnlyTheirOwnTagsGiveDates)
{
    const QDateTime moment(QDate(2019, 5, 3), QTime(10, 20, 30), Qt::UTC);
    EXPECT_EQ(Value::FromDate(QDate(2019, 5, 3)).ToDate(), QDate(2019, 5, 3));
    EXPECT_EQ(Value::FromDateTime(moment).ToDateTime(), moment);
    // There is no conversion between the date tags and no parsing of text: a DateTime does not
    // give up its date part, and a text that looks like a date gives a null QDateTime.
    EXPECT_TRUE(Value::FromDateTime(moment).ToDate().isNull());
    EXPECT_TRUE(Value::FromString(QStringLiteral("2019-05-03")).ToDateTime().isNull());
}

TEST(ValueCopies, CarryTheTagAndItsContent)
{
    Value value = Value::FromString(QStringLiteral("first"));
    const Value copy = value;
    // Overwrites a text with a number, so the value must change its tag and let go of its text
    // while the copy taken before keeps its own.
    value = Value::FromInt32(3);
    EXPECT_EQ(copy.ToQString(), QStringLiteral("first"));
    EXPECT_EQ(value.GetType(), Type::Int32);
    EXPECT_EQ(value.ToQString(), QStringLiteral("3"));
}

} // namespace
