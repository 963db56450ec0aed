/*
 * Checks variant conversion mainly through tables of cases. A case builds a source value and names
 * the target type, result code and expected text; two parameterized tests run it, once into a
 * separate destination and once in place. Values are compared as text from Describe, which shows
 * both type and value, so a right number of the wrong type still fails. The separate tests at the
 * end handle what a table row can't express: a malformed source, references, the process-wide
 * default locale, raw array bytes and reference counts.
 */
#include "oleauto/changetype.h"
#include "oleauto/variantvalue.h"

#include "oleautotestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

using oleauto::Variant;
using oleautotest::CountedObject;
using oleautotest::Describe;

// Cases hold a pointer to a locale, so both locales live at namespace scope and outlast every
// case. This one is the default for a case, which keeps its expected text independent of the
// machine's settings.
const QLocale kC = QLocale::c();
// Swaps the roles of point and comma: 2.5 becomes "2,5", and the text "1.5" reads as 15 because
// the point is taken as a grouping mark.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Builds a Variant of an exact type by writing the raw union member. The callback must set the
// member that belongs to vt, since nothing checks that the two agree. Attach takes over what the
// callback stored, so a string, array or interface reference put there is released by the Variant
// and must not be freed by the caller.
Variant Of(VARTYPE vt, const std::function<void(VARIANT&)>& fill)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    fill(v);
    return Variant::Attach(v);
}

Variant I1(std::int8_t x) { return Of(VT_I1, [x](VARIANT& v) { v.cVal = x; }); }
Variant UI2(std::uint16_t x) { return Of(VT_UI2, [x](VARIANT& v) { v.uiVal = x; }); }
Variant UI8(std::uint64_t x) { return Of(VT_UI8, [x](VARIANT& v) { v.ullVal = x; }); }
// Tags the value as VT_INT, which is a type of its own beside VT_I4: Describe prints "INT -7" for
// one and "I4 -7" for the other.
Variant Int(int x) { return Of(VT_INT, [x](VARIANT& v) { v.intVal = x; }); }
// Takes the raw 16-bit value instead of a C++ bool, so a case can hold a true value other than -1.
// Bool(1) converts to "I4 1", while Variant(true) gives "I4 -1".
Variant Bool(VARIANT_BOOL x) { return Of(VT_BOOL, [x](VARIANT& v) { v.boolVal = x; }); }
// The value is mantissa / 10^scale, negated on request: Dec(25, 1, false) is 2.5 and Dec(125, 1,
// true) is -12.5. Because the sign is separate from the mantissa, Dec(0, 3, true) can make a
// negative zero, which must still convert to false.
Variant Dec(std::uint64_t mantissa, std::uint8_t scale, bool negative)
{
    return Variant(oleautotest::Decimal(mantissa, 0, scale, negative));
}
// Gives a BSTR source; the literal is read as UTF-8.
Variant Text(const char* text) { return Variant(QString::fromUtf8(text)); }

// One row of a conversion table. Rows are aggregates, so flags and locale can be left off the end;
// a row that needs a locale has to spell out the flags as well.
struct ChangeCase {
    // Becomes part of the test's name, so it must be unique within its table and use only letters,
    // digits and underscores. Different tables may reuse a name, as "Cy" does, because the table's
    // prefix keeps them apart.
    const char* name;
    // A function instead of a stored value, so that each call builds a fresh source with its own
    // string or array. The in-place test can then overwrite its value without affecting another
    // run of the same row.
    std::function<Variant()> source;
    VARTYPE vt;
    // The expected code, which also decides what the value is compared with afterwards. Range is
    // judged after rounding half to even: -32768.5 becomes -32768 and fits VT_I2, while 32767.5
    // becomes 32768 and overflows.
    HRESULT hr;
    // Numbers appear in their stored form. A CY counts ten-thousandths, so the text "12.34567"
    // gives "CY 123457", and a DECIMAL shows mantissa and scale, so "-1.50" gives "DECIMAL
    // -150e-2" with its trailing zero kept.
    const char* result; // Describe() of the converted value; ignored on failure
    // With VARIANT_ALPHABOOL true becomes "True"; with the default of 0 it becomes "-1".
    std::uint16_t flags = 0;
    // Borrowed, so it must point to something that outlives the tests, such as the constants
    // above.
    const QLocale* locale = &kC;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its messages. Without it the struct would be printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Carries no state of its own. Each table instantiates it, so a new row is run by both tests below
// without further code.
class ChangeType : public ::testing::TestWithParam<ChangeCase> {};

// Converts into a separate variant and checks the destination and the source afterwards.
TEST_P(ChangeType, Converts)
{
    const ChangeCase& c = GetParam();
    const Variant source = c.source();
    // Starts out with a string of its own, so a successful conversion has to replace an existing
    // value and a failed one can be seen to leave it alone.
    Variant dest(QStringLiteral("before"));
    // A wrong code ends the test here, because the comparison below picks its expectation from the
    // expected code. The message shows the source value, which the code alone would not reveal.
    ASSERT_EQ(VariantChangeTypeEx(dest.ptr(), source.ptr(), *c.locale, c.flags, c.vt), c.hr)
        << Describe(source.get());
    EXPECT_EQ(Describe(dest.get()), SUCCEEDED(c.hr) ? std::string(c.result) : "BSTR \"before\"");
    // Compares with a newly built source, since the one passed in might itself have been altered.
    EXPECT_EQ(Describe(source.get()), Describe(c.source().get())) << "the source is not changed";
}

// Passes the same variant as source and destination. The conversion must therefore finish reading
// the old value, for instance the characters of a BSTR, before it stores the new one, and on
// failure the old value must survive.
TEST_P(ChangeType, InPlaceGivesTheSameResultOrLeavesTheValue)
{
    const ChangeCase& c = GetParam();
    Variant value = c.source();
    // Taken before the call, because afterwards there is no untouched copy left to compare with.
    const std::string before = Describe(value.get());
    EXPECT_EQ(VariantChangeTypeEx(value.ptr(), value.ptr(), *c.locale, c.flags, c.vt), c.hr);
    EXPECT_EQ(Describe(value.get()), SUCCEEDED(c.hr) ? std::string(c.result) : before);
}

// Supplies the last part of the full test name, as in Integers/ChangeType.Converts/I4FitsI2, in
// place of a running index.
std::string CaseName(const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; }

// Integers among themselves: range checks.
INSTANTIATE_TEST_SUITE_P(
    Integers, ChangeType,
    ::testing::Values(
        ChangeCase{"I4FitsI2", [] { return Variant(std::int32_t{-32768}); }, VT_I2, S_OK, "I2 -32768"},
        ChangeCase{"I4AboveI2", [] { return Variant(std::int32_t{32768}); }, VT_I2, DISP_E_OVERFLOW, ""},
        ChangeCase{"NegativeToUI1", [] { return Variant(std::int32_t{-1}); }, VT_UI1, DISP_E_OVERFLOW, ""},
        ChangeCase{"I4ToUI1", [] { return Variant(std::int32_t{255}); }, VT_UI1, S_OK, "UI1 255"},
        ChangeCase{"UI1ToI1", [] { return Variant(std::uint8_t{128}); }, VT_I1, DISP_E_OVERFLOW, ""},
        ChangeCase{"I1ToUI2", [] { return I1(-5); }, VT_UI2, DISP_E_OVERFLOW, ""},
        ChangeCase{"UI2ToI2", [] { return UI2(65535); }, VT_I2, DISP_E_OVERFLOW, ""},
        ChangeCase{"UI4MaxToI4", [] { return Variant(std::uint32_t{4294967295u}); }, VT_I4, DISP_E_OVERFLOW, ""},
        ChangeCase{"UI4MaxToI8", [] { return Variant(std::uint32_t{4294967295u}); }, VT_I8, S_OK, "I8 4294967295"},
        ChangeCase{"I8ToI4", [] { return Variant(std::int64_t{1} << 31); }, VT_I4, DISP_E_OVERFLOW, ""},
        ChangeCase{"UI8MaxToI8", [] { return UI8(std::numeric_limits<std::uint64_t>::max()); }, VT_I8,
                   DISP_E_OVERFLOW, ""},
        ChangeCase{"I4ToInt", [] { return Variant(std::int32_t{-7}); }, VT_INT, S_OK, "INT -7"},
        ChangeCase{"IntToUint", [] { return Int(-7); }, VT_UINT, DISP_E_OVERFLOW, ""}),
    CaseName);

// Floating point, currency and decimal to integers: half to even.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ChangeType,
    ::testing::Values(
        ChangeCase{"R8HalfDown", [] { return Variant(2.5); }, VT_I4, S_OK, "I4 2"},
        ChangeCase{"R8HalfUp", [] { return Variant(3.5); }, VT_I4, S_OK, "I4 4"},
        ChangeCase{"R8NegativeHalf", [] { return Variant(-2.5); }, VT_I4, S_OK, "I4 -2"},
        ChangeCase{"R8BelowHalf", [] { return Variant(2.4999999); }, VT_I4, S_OK, "I4 2"},
        ChangeCase{"R8AboveHalf", [] { return Variant(2.5000001); }, VT_I4, S_OK, "I4 3"},
        ChangeCase{"R8RoundsOutOfI2", [] { return Variant(32767.5); }, VT_I2, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8RoundsIntoI2", [] { return Variant(-32768.5); }, VT_I2, S_OK, "I2 -32768"},
        ChangeCase{"R8MinusHalfToUI1", [] { return Variant(-0.5); }, VT_UI1, S_OK, "UI1 0"},
        ChangeCase{"R8NaN", [] { return Variant(std::nan("")); }, VT_I4, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8Huge", [] { return Variant(1e300); }, VT_I8, DISP_E_OVERFLOW, ""},
        ChangeCase{"R4ToUI1", [] { return Variant(1.5f); }, VT_UI1, S_OK, "UI1 2"},
        ChangeCase{"DateToI4", [] { return Variant::FromDate(43588.5); }, VT_I4, S_OK, "I4 43588"},
        ChangeCase{"CyHalfDown", [] { return Variant(CY{25000}); }, VT_I4, S_OK, "I4 2"},
        ChangeCase{"CyHalfUp", [] { return Variant(CY{35000}); }, VT_I2, S_OK, "I2 4"},
        ChangeCase{"CyTwelveAndHalf", [] { return Variant(CY{125000}); }, VT_I4, S_OK, "I4 12"},
        ChangeCase{"CyNegativeHalf", [] { return Variant(CY{-15000}); }, VT_I4, S_OK, "I4 -2"},
        ChangeCase{"DecimalHalfDown", [] { return Dec(25, 1, false); }, VT_I4, S_OK, "I4 2"},
        ChangeCase{"DecimalHalfUp", [] { return Dec(15, 1, false); }, VT_UI1, S_OK, "UI1 2"},
        ChangeCase{"DecimalTooLarge", [] { return Dec(std::uint64_t{1} << 32, 0, false); }, VT_I4,
                   DISP_E_OVERFLOW, ""}),
    CaseName);

// Booleans: -1 and 0 as numbers, any non-zero number is true.
INSTANTIATE_TEST_SUITE_P(
    Booleans, ChangeType,
    ::testing::Values(
        ChangeCase{"TrueToI4", [] { return Variant(true); }, VT_I4, S_OK, "I4 -1"},
        ChangeCase{"TrueToUI1TakesTheBits", [] { return Variant(true); }, VT_UI1, S_OK, "UI1 255"},
        ChangeCase{"TrueToUI2TakesTheBits", [] { return Variant(true); }, VT_UI2, S_OK, "UI2 65535"},
        ChangeCase{"FalseToI2", [] { return Variant(false); }, VT_I2, S_OK, "I2 0"},
        ChangeCase{"TrueToR8", [] { return Variant(true); }, VT_R8, S_OK, "R8 -1"},
        ChangeCase{"TrueToCy", [] { return Variant(true); }, VT_CY, S_OK, "CY -10000"},
        ChangeCase{"TrueToDecimal", [] { return Variant(true); }, VT_DECIMAL, S_OK, "DECIMAL -1e-0"},
        ChangeCase{"TrueToDate", [] { return Variant(true); }, VT_DATE, S_OK, "DATE -1"},
        ChangeCase{"OneIsKeptAsOne", [] { return Bool(1); }, VT_I4, S_OK, "I4 1"},
        ChangeCase{"I4ToBool", [] { return Variant(std::int32_t{5}); }, VT_BOOL, S_OK, "BOOL -1"},
        ChangeCase{"ZeroR8ToBool", [] { return Variant(0.0); }, VT_BOOL, S_OK, "BOOL 0"},
        ChangeCase{"SmallestCyToBool", [] { return Variant(CY{1}); }, VT_BOOL, S_OK, "BOOL -1"},
        ChangeCase{"ZeroDecimalToBool", [] { return Dec(0, 3, true); }, VT_BOOL, S_OK, "BOOL 0"},
        ChangeCase{"OneToBoolIsTrue", [] { return Bool(1); }, VT_BOOL, S_OK, "BOOL 1"}),
    CaseName);

// VT_EMPTY and VT_NULL.
INSTANTIATE_TEST_SUITE_P(
    EmptyAndNull, ChangeType,
    ::testing::Values(
        ChangeCase{"EmptyToI4", [] { return Variant(); }, VT_I4, S_OK, "I4 0"},
        ChangeCase{"EmptyToBstr", [] { return Variant(); }, VT_BSTR, S_OK, "BSTR \"\""},
        ChangeCase{"EmptyToBool", [] { return Variant(); }, VT_BOOL, S_OK, "BOOL 0"},
        ChangeCase{"EmptyToR8", [] { return Variant(); }, VT_R8, S_OK, "R8 0"},
        ChangeCase{"EmptyToDate", [] { return Variant(); }, VT_DATE, S_OK, "DATE 0"},
        ChangeCase{"EmptyToCy", [] { return Variant(); }, VT_CY, S_OK, "CY 0"},
        ChangeCase{"EmptyToDecimal", [] { return Variant(); }, VT_DECIMAL, S_OK, "DECIMAL 0e-0"},
        ChangeCase{"EmptyToNull", [] { return Variant(); }, VT_NULL, S_OK, "NULL"},
        ChangeCase{"EmptyToUnknown", [] { return Variant(); }, VT_UNKNOWN, S_OK, "UNKNOWN 0"},
        ChangeCase{"I4ToEmpty", [] { return Variant(std::int32_t{3}); }, VT_EMPTY, S_OK, "EMPTY"},
        ChangeCase{"NullToI4", [] { return Variant::Null(); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"NullToBstr", [] { return Variant::Null(); }, VT_BSTR, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"NullToEmpty", [] { return Variant::Null(); }, VT_EMPTY, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"NullToNull", [] { return Variant::Null(); }, VT_NULL, S_OK, "NULL"},
        ChangeCase{"I4ToNull", [] { return Variant(std::int32_t{3}); }, VT_NULL, DISP_E_TYPEMISMATCH, ""}),
    CaseName);

// To text.
INSTANTIATE_TEST_SUITE_P(
    ToText, ChangeType,
    ::testing::Values(
        ChangeCase{"I4", [] { return Variant(std::int32_t{-42}); }, VT_BSTR, S_OK, "BSTR \"-42\""},
        ChangeCase{"UI8Max", [] { return UI8(std::numeric_limits<std::uint64_t>::max()); }, VT_BSTR, S_OK,
                   "BSTR \"18446744073709551615\""},
        ChangeCase{"R8Sum", [] { return Variant(0.1 + 0.2); }, VT_BSTR, S_OK, "BSTR \"0.3\""},
        ChangeCase{"R8Third", [] { return Variant(1.0 / 3); }, VT_BSTR, S_OK, "BSTR \"0.333333333333333\""},
        ChangeCase{"R8Large", [] { return Variant(1e20); }, VT_BSTR, S_OK, "BSTR \"1E+20\""},
        ChangeCase{"R8Small", [] { return Variant(1.5e-7); }, VT_BSTR, S_OK, "BSTR \"1.5E-07\""},
        ChangeCase{"R8SixteenDigits", [] { return Variant(123456789012345678.0); }, VT_BSTR, S_OK,
                   "BSTR \"1.23456789012346E+17\""},
        ChangeCase{"R8Whole", [] { return Variant(-2.0); }, VT_BSTR, S_OK, "BSTR \"-2\""},
        ChangeCase{"R8NegativeZero", [] { return Variant(-0.0); }, VT_BSTR, S_OK, "BSTR \"0\""},
        ChangeCase{"R4Tenth", [] { return Variant(0.1f); }, VT_BSTR, S_OK, "BSTR \"0.1\""},
        ChangeCase{"R4Third", [] { return Variant(1.0f / 3); }, VT_BSTR, S_OK, "BSTR \"0.3333333\""},
        ChangeCase{"TrueAsNumber", [] { return Variant(true); }, VT_BSTR, S_OK, "BSTR \"-1\""},
        ChangeCase{"FalseAsNumber", [] { return Variant(false); }, VT_BSTR, S_OK, "BSTR \"0\""},
        ChangeCase{"TrueAlpha", [] { return Variant(true); }, VT_BSTR, S_OK, "BSTR \"True\"", VARIANT_ALPHABOOL},
        ChangeCase{"FalseAlpha", [] { return Variant(false); }, VT_BSTR, S_OK, "BSTR \"False\"", VARIANT_ALPHABOOL},
        ChangeCase{"Cy", [] { return Variant(CY{125000}); }, VT_BSTR, S_OK, "BSTR \"12.5\""},
        ChangeCase{"CyNegative", [] { return Variant(CY{-5000}); }, VT_BSTR, S_OK, "BSTR \"-0.5\""},
        ChangeCase{"Decimal", [] { return Dec(150, 2, false); }, VT_BSTR, S_OK, "BSTR \"1.5\""},
        ChangeCase{"Date", [] { return Variant::FromDate(43588.5); }, VT_BSTR, S_OK,
                   "BSTR \"05/03/2019 12:00:00\""},
        ChangeCase{"GermanR8", [] { return Variant(2.5); }, VT_BSTR, S_OK, "BSTR \"2,5\"", 0, &kGerman},
        ChangeCase{"GermanR8Large", [] { return Variant(-1.5e20); }, VT_BSTR, S_OK, "BSTR \"-1,5E+20\"", 0,
                   &kGerman},
        ChangeCase{"GermanCy", [] { return Variant(CY{125000}); }, VT_BSTR, S_OK, "BSTR \"12,5\"", 0, &kGerman},
        ChangeCase{"GermanDate", [] { return Variant::FromDate(43588.5); }, VT_BSTR, S_OK,
                   "BSTR \"03.05.2019 12:00:00\"", 0, &kGerman},
        ChangeCase{"Error", [] { return Variant::FromError(E_FAIL); }, VT_BSTR, DISP_E_TYPEMISMATCH, ""}),
    CaseName);

// From text.
INSTANTIATE_TEST_SUITE_P(
    FromText, ChangeType,
    ::testing::Values(
        ChangeCase{"Blanks", [] { return Text(" 42 "); }, VT_I4, S_OK, "I4 42"},
        ChangeCase{"TrailingGarbage", [] { return Text("42abc"); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"Empty", [] { return Text(""); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"NullBstrIsEmptyText", [] { return Of(VT_BSTR, [](VARIANT& v) { v.bstrVal = nullptr; }); },
                   VT_I4, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"LeadingMinus", [] { return Text("-7"); }, VT_I2, S_OK, "I2 -7"},
        ChangeCase{"TrailingMinus", [] { return Text("7-"); }, VT_I2, S_OK, "I2 -7"},
        ChangeCase{"Parentheses", [] { return Text("(7)"); }, VT_I2, S_OK, "I2 -7"},
        ChangeCase{"Grouping", [] { return Text("1,234"); }, VT_I4, S_OK, "I4 1234"},
        ChangeCase{"HalfToEven", [] { return Text("2.5"); }, VT_I4, S_OK, "I4 2"},
        ChangeCase{"HalfToEvenUp", [] { return Text("3.5"); }, VT_I4, S_OK, "I4 4"},
        ChangeCase{"Exponent", [] { return Text("1e3"); }, VT_I4, S_OK, "I4 1000"},
        ChangeCase{"TooLarge", [] { return Text("99999"); }, VT_I2, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8", [] { return Text("1.5E-1"); }, VT_R8, S_OK, "R8 0.15"},
        ChangeCase{"R8TooLarge", [] { return Text("1e400"); }, VT_R8, DISP_E_OVERFLOW, ""},
        ChangeCase{"R4TooLarge", [] { return Text("1e39"); }, VT_R4, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8Letters", [] { return Text("abc"); }, VT_R8, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"GermanR8", [] { return Text("1.234,5"); }, VT_R8, S_OK, "R8 1234.5", 0, &kGerman},
        ChangeCase{"GermanPointIsGrouping", [] { return Text("1.5"); }, VT_R8, S_OK, "R8 15", 0, &kGerman},
        ChangeCase{"BoolTrue", [] { return Text("True"); }, VT_BOOL, S_OK, "BOOL -1"},
        ChangeCase{"BoolFalseAnyCase", [] { return Text(" fALSE "); }, VT_BOOL, S_OK, "BOOL 0"},
        ChangeCase{"BoolZero", [] { return Text("0"); }, VT_BOOL, S_OK, "BOOL 0"},
        ChangeCase{"BoolFraction", [] { return Text("0.5"); }, VT_BOOL, S_OK, "BOOL -1"},
        ChangeCase{"BoolWord", [] { return Text("yes"); }, VT_BOOL, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"Cy", [] { return Text("12.34567"); }, VT_CY, S_OK, "CY 123457"},
        ChangeCase{"CyHalfToEven", [] { return Text("0.00005"); }, VT_CY, S_OK, "CY 0"},
        ChangeCase{"CyHalfToEvenUp", [] { return Text("0.00015"); }, VT_CY, S_OK, "CY 2"},
        ChangeCase{"Decimal", [] { return Text("-1.50"); }, VT_DECIMAL, S_OK, "DECIMAL -150e-2"},
        ChangeCase{"Date", [] { return Text("2019-05-03 12:00"); }, VT_DATE, S_OK, "DATE 43588.5"},
        ChangeCase{"NotADate", [] { return Text("soon"); }, VT_DATE, DISP_E_TYPEMISMATCH, ""}),
    CaseName);

// Between the other number types.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ChangeType,
    ::testing::Values(
        ChangeCase{"R8ToR4", [] { return Variant(0.5); }, VT_R4, S_OK, "R4 0.5"},
        ChangeCase{"R8TooLargeForR4", [] { return Variant(1e39); }, VT_R4, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8ToCy", [] { return Variant(12.5); }, VT_CY, S_OK, "CY 125000"},
        ChangeCase{"R8TooLargeForCy", [] { return Variant(1e15); }, VT_CY, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8ToDecimal", [] { return Variant(0.1); }, VT_DECIMAL, S_OK, "DECIMAL 1e-1"},
        ChangeCase{"R8TooLargeForDecimal", [] { return Variant(1e29); }, VT_DECIMAL, DISP_E_OVERFLOW, ""},
        ChangeCase{"R4ToDecimal", [] { return Variant(1.0f / 3); }, VT_DECIMAL, S_OK, "DECIMAL 3333333e-7"},
        ChangeCase{"CyToR8", [] { return Variant(CY{125000}); }, VT_R8, S_OK, "R8 12.5"},
        ChangeCase{"CyToDecimal", [] { return Variant(CY{125000}); }, VT_DECIMAL, S_OK, "DECIMAL 125000e-4"},
        ChangeCase{"DecimalToCy", [] { return Dec(123455, 5, false); }, VT_CY, S_OK, "CY 12346"},
        ChangeCase{"DecimalToR8", [] { return Dec(125, 1, true); }, VT_R8, S_OK, "R8 -12.5"},
        ChangeCase{"I8ToDecimal", [] { return Variant(std::int64_t{-5}); }, VT_DECIMAL, S_OK, "DECIMAL -5e-0"},
        ChangeCase{"I4ToCy", [] { return Variant(std::int32_t{-3}); }, VT_CY, S_OK, "CY -30000"},
        ChangeCase{"I8TooLargeForCy", [] { return Variant(std::int64_t{1} << 62); }, VT_CY, DISP_E_OVERFLOW, ""},
        ChangeCase{"I4ToR8", [] { return Variant(std::int32_t{7}); }, VT_R8, S_OK, "R8 7"},
        ChangeCase{"I4ToDate", [] { return Variant(std::int32_t{2958465}); }, VT_DATE, S_OK, "DATE 2958465"},
        ChangeCase{"I4BeyondDates", [] { return Variant(std::int32_t{2958466}); }, VT_DATE, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8BeforeDates", [] { return Variant(-657435.0); }, VT_DATE, DISP_E_OVERFLOW, ""},
        ChangeCase{"R8ToDate", [] { return Variant(-1.25); }, VT_DATE, S_OK, "DATE -1.25"},
        ChangeCase{"DateToR8", [] { return Variant::FromDate(-1.25); }, VT_R8, S_OK, "R8 -1.25"},
        ChangeCase{"CyToDate", [] { return Variant(CY{25000}); }, VT_DATE, S_OK, "DATE 2.5"}),
    CaseName);

// Arrays, errors and types a VARIANT cannot be converted to.
INSTANTIATE_TEST_SUITE_P(
    Others, ChangeType,
    ::testing::Values(
        ChangeCase{"ArrayToScalar",
                   [] {
                       // A vector with lower bound 0 and one element. Even a single I4 of the
                       // requested type is not unwrapped into a scalar. The array is created anew
                       // on each call and belongs to the returned Variant.
                       return Of(VT_ARRAY | VT_I4, [](VARIANT& v) { v.parray = SafeArrayCreateVector(VT_I4, 0, 1); });
                   },
                   VT_I4, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"ScalarToArray", [] { return Variant(std::int32_t{1}); }, VT_ARRAY | VT_I4, DISP_E_TYPEMISMATCH,
                   ""},
        ChangeCase{"ErrorToI4", [] { return Variant::FromError(E_FAIL); }, VT_I4, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"I4ToError", [] { return Variant(std::int32_t{1}); }, VT_ERROR, DISP_E_TYPEMISMATCH, ""},
        ChangeCase{"UnassignedType", [] { return Variant(std::int32_t{1}); }, 15, DISP_E_BADVARTYPE, ""},
        ChangeCase{"VariantByValue", [] { return Variant(std::int32_t{1}); }, VT_VARIANT, DISP_E_BADVARTYPE, ""},
        ChangeCase{"ByRefTarget", [] { return Variant(std::int32_t{1}); }, VT_BYREF | VT_I4, DISP_E_BADVARTYPE, ""},
        ChangeCase{"SameTypeCopies", [] { return Text("same"); }, VT_BSTR, S_OK, "BSTR \"same\""}),
    CaseName);

// An unknown type in the source is reported as a bad type, not as a mismatch between two known
// types.
TEST(ChangeTypeBadSource, IsBadVarType)
{
    // A plain VARIANT instead of the Variant wrapper, so no destructor has to deal with the
    // invalid type set below.
    VARIANT bad;
    VariantInit(&bad);
    bad.vt = 0x7FFF;
    Variant dest;
    EXPECT_EQ(VariantChangeType(dest.Receive(), &bad, 0, VT_I4), DISP_E_BADVARTYPE);
}

// A by-reference source is followed to the value it points to, and only the destination receives
// the result.
TEST(ChangeTypeByRef, ConvertsTheReferencedValueAndLeavesItAlone)
{
    std::int32_t number = 5;
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_I4;
    // Only the address of the local is stored. The reference owns nothing, so it needs no
    // clearing, but number must stay alive as long as ref is used.
    ref.plVal = &number;
    Variant dest;
    ASSERT_EQ(VariantChangeTypeEx(dest.Receive(), &ref, kC, 0, VT_BSTR), S_OK);
    EXPECT_EQ(Describe(dest.get()), "BSTR \"5\"");
    // The text went to dest; the referenced integer must not have been written through.
    EXPECT_EQ(number, 5);

    // In place, the reference itself is replaced by the converted value.
    ASSERT_EQ(VariantChangeTypeEx(&ref, &ref, kC, 0, VT_R8), S_OK);
    // The type is now plain VT_R8 without VT_BYREF, so ref holds 5 itself and no longer points to
    // number. An R8 owns no memory, so the bare VARIANT can go out of scope as it is.
    EXPECT_EQ(Describe(ref), "R8 5");
}

// VariantChangeType takes no locale argument, so the one in effect has to come from QLocale's
// default.
TEST(ChangeTypeDefaultLocale, IsTheUsersDefaultLocale)
{
    // A default-constructed QLocale copies the current default, which is what has to be put back
    // later.
    const QLocale saved;
    QLocale::setDefault(kGerman);
    const Variant source(2.5);
    Variant dest;
    // The code is kept in a variable instead of being asserted at once, so that the locale is
    // restored first.
    const HRESULT hr = VariantChangeType(dest.Receive(), source.ptr(), 0, VT_BSTR);
    // The default is shared by the whole process. ASSERT_EQ returns from the test on failure, so
    // restoring after it could leave later tests running with German number formats.
    QLocale::setDefault(saved);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Describe(dest.get()), "BSTR \"2,5\"");
}

// Text and byte arrays are exchanged as raw UTF-16 memory, without any change of encoding.
TEST(ChangeTypeBytes, ByteArrayAndTextConvertByteForByte)
{
    const Variant text = Text("ab");
    Variant bytes;
    ASSERT_EQ(VariantChangeType(bytes.Receive(), text.ptr(), 0, VT_ARRAY | VT_UI1), S_OK);
    ASSERT_EQ(bytes.vt(), VT_ARRAY | VT_UI1);
    // Borrowed from bytes, which keeps ownership, so it is not destroyed here.
    SAFEARRAY* array = bytes.get().parray;
    std::int32_t upper = 0;
    // Dimensions are counted from 1. The bound is the last index, not the size: two characters
    // take four bytes, indexed 0 to 3, so the terminating zero of the string is not part of the
    // array.
    SafeArrayGetUBound(array, 1, &upper);
    EXPECT_EQ(upper, 3);
    const auto* data = static_cast<const unsigned char*>(array->pvData);
    // Both strings get an explicit length of 4, as the zero bytes would otherwise end them after
    // "a". The expected order has the low byte of each unit first.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 4), std::string("a\0b\0", 4));

    Variant back;
    // The four bytes become two UTF-16 units again, which completes the round trip.
    ASSERT_EQ(VariantChangeType(back.Receive(), bytes.ptr(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(Describe(back.get()), "BSTR \"ab\"");
}

// Follows the reference count through a conversion that succeeds and two that fail. The inner
// blocks end the lifetime of the variants, so the count can be checked after they have released
// their references.
TEST(ChangeTypeInterfaces, UnknownAndDispatchGoThroughQueryInterface)
{
    CountedObject object;
    {
        VARIANT unknown;
        VariantInit(&unknown);
        unknown.vt = VT_UNKNOWN;
        unknown.punkVal = &object;
        // This reference is the one Attach takes over and source later releases. Without it the
        // variant would give up the reference held by the test itself.
        object.AddRef();
        const Variant source = Variant::Attach(unknown);
        Variant dispatch;
        ASSERT_EQ(VariantChangeType(dispatch.Receive(), source.ptr(), 0, VT_DISPATCH), S_OK);
        EXPECT_EQ(dispatch.vt(), VT_DISPATCH);
        // The cast selects the object's IDispatch base, whose address may differ from that of its
        // other bases.
        EXPECT_EQ(dispatch.get().pdispVal, static_cast<IDispatch*>(&object));
        // One reference each for the test, source and dispatch: the conversion adds its own and
        // leaves the source's in place.
        EXPECT_EQ(object.count(), 3u);

        Variant number;
        EXPECT_EQ(VariantChangeType(number.Receive(), source.ptr(), 0, VT_I4), DISP_E_TYPEMISMATCH);
        // Still three, so the failed conversion to a number has kept no reference.
        EXPECT_EQ(object.count(), 3u);
    }
    // Both variants have released theirs, and only the count the object started with remains.
    EXPECT_EQ(object.count(), 1u);

    // Built with false, this object does not offer IDispatch, so the same conversion has to fail.
    CountedObject plain(false);
    {
        VARIANT unknown;
        VariantInit(&unknown);
        unknown.vt = VT_UNKNOWN;
        unknown.punkVal = &plain;
        plain.AddRef();
        const Variant source = Variant::Attach(unknown);
        Variant dispatch;
        // The code is E_NOINTERFACE, as QueryInterface reports it, and not the DISP_E_TYPEMISMATCH
        // that the conversion to a number gives.
        EXPECT_EQ(VariantChangeType(dispatch.Receive(), source.ptr(), 0, VT_DISPATCH), E_NOINTERFACE);
        // Only the test and source hold references; the failed query must not add a third.
        EXPECT_EQ(plain.count(), 2u);
    }
    EXPECT_EQ(plain.count(), 1u);
}

} // namespace
