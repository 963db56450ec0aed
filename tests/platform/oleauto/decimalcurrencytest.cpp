/*
 * Checks the two exact number types: DECIMAL, a 96-bit mantissa with a sign and a power-of-ten
 * scale, and CY, a 64-bit count of ten-thousandths. Tables drive the conversions from and to text
 * and from double, while plain tests cover integers, comparison and the step from one type to the
 * other. DECIMAL results are compared through Describe, which shows mantissa and scale separately,
 * so 1.5 and 1.50 count as different results. Ties round to the even neighbour throughout, and a
 * value too large for its target gives DISP_E_OVERFLOW.
 */
#include "oleauto/currency.h"
#include "oleauto/decimal.h"

#include "oleautotestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using oleautotest::Decimal;

const QLocale kC = QLocale::c();
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Wraps the value in a VARIANT to reuse the shared formatter, so failures read the same here as in
// tests on whole variants.
std::string Describe(const DECIMAL& d)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DECIMAL;
    v.decVal = d;
    return oleautotest::Describe(v);
}

// Takes ownership: the characters are copied first and the BSTR is then freed, so the caller must
// not use or free it again.
std::string Text(BSTR text)
{
    std::string result = oleauto::ToQString(text).toStdString();
    SysFreeString(text);
    return result;
}

// 2^96 - 1, the largest mantissa.
constexpr std::uint64_t kMaxLo = ~std::uint64_t{0};
// Hi32 sits above the 64 bits of Lo64, so both constants together set all 96 bits.
constexpr std::uint32_t kMaxHi = ~std::uint32_t{0};

// ---- DECIMAL from text ----

struct DecimalTextCase {
    const char* name;
    QLocale locale;
    const char16_t* text;
    // When this is a failure code, the expected decimal is left empty and isn't compared.
    HRESULT hr;
    const char* decimal; // as oleautotest::Describe writes it
};

void PrintTo(const DecimalTextCase& c, std::ostream* os) { *os << c.name; }

class DecimalFromText : public ::testing::TestWithParam<DecimalTextCase> {};

TEST_P(DecimalFromText, Reads)
{
    DECIMAL d{};
    EXPECT_EQ(VarDecFromStr(GetParam().text, GetParam().locale, &d), GetParam().hr);
    if (SUCCEEDED(GetParam().hr)) {
        EXPECT_EQ(Describe(d), GetParam().decimal);
    }
}

// For 7.92281625142643375935439503355, 28 decimals would need the mantissa
// 79228162514264337593543950335.5 rounded to the even ...336, one more than the largest. One more
// digit has to go, and ...5033.55 rounds to ...5034 with scale 27. Below the smallest scale,
// 0.5e-28 is a tie that goes to the even 0 and 1.5e-28 one that goes to 2. Written zeros are kept,
// so "1.50" has scale 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalFromText,
    ::testing::Values(
        DecimalTextCase{"Simple", kC, u"12.5", S_OK, "DECIMAL 125e-1"},
        DecimalTextCase{"KeepsTheWrittenScale", kC, u"1.50", S_OK, "DECIMAL 150e-2"},
        DecimalTextCase{"Negative", kC, u"-0.25", S_OK, "DECIMAL -25e-2"},
        DecimalTextCase{"Grouped", kC, u"1,234.5", S_OK, "DECIMAL 12345e-1"},
        DecimalTextCase{"GermanSeparators", kGerman, u"1.234,5", S_OK, "DECIMAL 12345e-1"},
        DecimalTextCase{"Largest", kC, u"79228162514264337593543950335", S_OK,
                        "DECIMAL 79228162514264337593543950335e-0"},
        DecimalTextCase{"LargestPlusOne", kC, u"79228162514264337593543950336", DISP_E_OVERFLOW, ""},
        DecimalTextCase{"LargestWithScale28", kC, u"7.9228162514264337593543950335", S_OK,
                        "DECIMAL 79228162514264337593543950335e-28"},
        DecimalTextCase{"TooManyDigitsAreRoundedHalfToEven", kC, u"7.92281625142643375935439503355", S_OK,
                        "DECIMAL 7922816251426433759354395034e-27"},
        DecimalTextCase{"ScaleAbove28RoundsDown", kC, u"0.00000000000000000000000000005", S_OK, "DECIMAL 0e-28"},
        DecimalTextCase{"ScaleAbove28RoundsUp", kC, u"0.00000000000000000000000000015", S_OK, "DECIMAL 2e-28"},
        DecimalTextCase{"Exponent", kC, u"1.5e3", S_OK, "DECIMAL 1500e-0"},
        DecimalTextCase{"ExponentTooLarge", kC, u"1e29", DISP_E_OVERFLOW, ""},
        DecimalTextCase{"Parentheses", kC, u"(2.5)", S_OK, "DECIMAL -25e-1"},
        DecimalTextCase{"NotANumber", kC, u"abc", DISP_E_TYPEMISMATCH, ""},
        DecimalTextCase{"Empty", kC, u"", DISP_E_TYPEMISMATCH, ""},
        DecimalTextCase{"TwoPoints", kC, u"1.2.3", DISP_E_TYPEMISMATCH, ""}),
    [](const ::testing::TestParamInfo<DecimalTextCase>& info) { return std::string(info.param.name); });

// ---- DECIMAL to text ----

struct DecimalToTextCase {
    const char* name;
    QLocale locale;
    DECIMAL decimal;
    const char* text;
};

void PrintTo(const DecimalToTextCase& c, std::ostream* os) { *os << c.name; }

class DecimalToText : public ::testing::TestWithParam<DecimalToTextCase> {};

TEST_P(DecimalToText, WritesPlainDigitsWithoutTrailingZeros)
{
    BSTR text = nullptr;
    ASSERT_EQ(VarBstrFromDec(&GetParam().decimal, GetParam().locale, &text), S_OK);
    EXPECT_EQ(Text(text), GetParam().text);
}

// Zeros at the end of the fraction go, and so does a decimal point with nothing after it: 100 with
// scale 2 is "1". A zero loses its sign. No group separators are written, although DecimalFromText
// accepts them when reading.
INSTANTIATE_TEST_SUITE_P(
    Values, DecimalToText,
    ::testing::Values(DecimalToTextCase{"TrailingZeroDropped", kC, Decimal(150, 0, 2, false), "1.5"},
                      DecimalToTextCase{"WholeNumberWithScale", kC, Decimal(100, 0, 2, false), "1"},
                      DecimalToTextCase{"SmallNegative", kC, Decimal(5, 0, 3, true), "-0.005"},
                      DecimalToTextCase{"NegativeZero", kC, Decimal(0, 0, 4, true), "0"},
                      DecimalToTextCase{"Largest", kC, Decimal(kMaxLo, kMaxHi, 0, false),
                                        "79228162514264337593543950335"},
                      DecimalToTextCase{"LargestScale", kC, Decimal(kMaxLo, kMaxHi, 28, true),
                                        "-7.9228162514264337593543950335"},
                      DecimalToTextCase{"GermanDecimalComma", kGerman, Decimal(12345, 0, 1, false), "1234,5"}),
    [](const ::testing::TestParamInfo<DecimalToTextCase>& info) { return std::string(info.param.name); });

TEST(DecimalValidity, ScaleAbove28OrAStrangeSignIsRefused)
{
    BSTR text = nullptr;
    double value = 0;
    // 29 is one above the largest scale. The Decimal helper stores it unchecked, which makes it
    // possible to build the value here.
    DECIMAL bad = Decimal(1, 0, 29, false);
    EXPECT_EQ(VarBstrFromDec(&bad, kC, &text), E_INVALIDARG);
    EXPECT_EQ(VarR8FromDec(&bad, &value), E_INVALIDARG);
    bad = Decimal(1, 0, 0, false);
    // The helper writes only 0 or DECIMAL_NEG, so a sign byte that is neither has to be set by
    // hand.
    bad.sign = 1;
    EXPECT_EQ(VarBstrFromDec(&bad, kC, &text), E_INVALIDARG);
}

// ---- DECIMAL and double ----

struct DecimalDoubleCase {
    const char* name;
    double value;
    HRESULT hr;
    const char* decimal;
};

void PrintTo(const DecimalDoubleCase& c, std::ostream* os) { *os << c.name; }

class DecimalFromDouble : public ::testing::TestWithParam<DecimalDoubleCase> {};

// A double holds every decimal number of 15 significant digits, and digits beyond that may be
// binary noise: 0.1 + 0.2 is 0.30000000000000004 and must come out as 0.3.
TEST_P(DecimalFromDouble, KeepsFifteenSignificantDigits)
{
    DECIMAL d{};
    EXPECT_EQ(VarDecFromR8(GetParam().value, &d), GetParam().hr);
    if (SUCCEEDED(GetParam().hr)) {
        EXPECT_EQ(Describe(d), GetParam().decimal);
    }
}

// Zeros at the end are removed after rounding, so 0.1 has mantissa 1 and not fifteen digits. The
// scale limit can cost further digits: 1.234e-26 is 123.4e-28 and keeps only 123. A value that
// vanishes completely, such as 1e-30, becomes zero with scale 0, unlike text, where the scale
// stays 28. NaN has no error code of its own and counts as overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, DecimalFromDouble,
    ::testing::Values(DecimalDoubleCase{"OneTenthIsExact", 0.1, S_OK, "DECIMAL 1e-1"},
                      DecimalDoubleCase{"SumShowsNoBinaryNoise", 0.1 + 0.2, S_OK, "DECIMAL 3e-1"},
                      DecimalDoubleCase{"OneThird", 1.0 / 3, S_OK, "DECIMAL 333333333333333e-15"},
                      DecimalDoubleCase{"Negative", -12.5, S_OK, "DECIMAL -125e-1"},
                      DecimalDoubleCase{"Zero", 0.0, S_OK, "DECIMAL 0e-0"},
                      DecimalDoubleCase{"Large", 1e28, S_OK, "DECIMAL 10000000000000000000000000000e-0"},
                      DecimalDoubleCase{"TooLarge", 1e29, DISP_E_OVERFLOW, ""},
                      DecimalDoubleCase{"TooSmallIsZero", 1e-30, S_OK, "DECIMAL 0e-0"},
                      DecimalDoubleCase{"SmallKeepsDigitsUpToScale28", 1.234e-26, S_OK, "DECIMAL 123e-28"},
                      DecimalDoubleCase{"Infinity", INFINITY, DISP_E_OVERFLOW, ""},
                      DecimalDoubleCase{"NaN", NAN, DISP_E_OVERFLOW, ""}),
    [](const ::testing::TestParamInfo<DecimalDoubleCase>& info) { return std::string(info.param.name); });

// A float needs its own limit. 0.1f widened to double is about 0.100000001490116, and fifteen
// digits would keep that error.
TEST(DecimalFromFloat, KeepsSevenSignificantDigits)
{
    DECIMAL d{};
    ASSERT_EQ(VarDecFromR4(0.1f, &d), S_OK);
    EXPECT_EQ(Describe(d), "DECIMAL 1e-1");
    ASSERT_EQ(VarDecFromR4(1.0f / 3, &d), S_OK);
    EXPECT_EQ(Describe(d), "DECIMAL 3333333e-7");
}

// Compares without tolerance, so the result must be the double closest to the exact quotient. A
// 96-bit mantissa doesn't fit the 53 bits of a double; rounding it first and dividing afterwards
// rounds twice and can end on a neighbouring value.
TEST(DecimalToDouble, IsTheNearestDouble)
{
    double value = 0;
    DECIMAL d = Decimal(125, 0, 1, true);
    ASSERT_EQ(VarR8FromDec(&d, &value), S_OK);
    EXPECT_EQ(value, -12.5);
    d = Decimal(1, 0, 1, false);
    ASSERT_EQ(VarR8FromDec(&d, &value), S_OK);
    EXPECT_EQ(value, 0.1);
    d = Decimal(kMaxLo, kMaxHi, 0, false);
    ASSERT_EQ(VarR8FromDec(&d, &value), S_OK);
    EXPECT_EQ(value, 79228162514264337593543950335.0);
    d = Decimal(kMaxLo, kMaxHi, 28, false);
    ASSERT_EQ(VarR8FromDec(&d, &value), S_OK);
    EXPECT_EQ(value, 7.9228162514264337593543950335);
}

TEST(DecimalIntegers, RoundHalfToEvenAndOverflow)
{
    std::int32_t value = 0;
    // Halves go to the even integer whatever the sign: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and
    // 0.5 gives 0. 2.51 is past the half and gives 3, so digits below the tie have to be taken
    // into account.
    for (auto [mantissa, scale, negative, expected] :
         {std::tuple{25, 1, false, 2}, std::tuple{35, 1, false, 4}, std::tuple{25, 1, true, -2},
          std::tuple{5, 1, false, 0}, std::tuple{251, 2, false, 3}, std::tuple{2147483647, 0, false, 2147483647}}) {
        const DECIMAL d = Decimal(static_cast<std::uint64_t>(mantissa), 0, static_cast<std::uint8_t>(scale), negative);
        ASSERT_EQ(VarI4FromDec(&d, &value), S_OK) << Describe(d);
        EXPECT_EQ(value, expected) << Describe(d);
    }
    DECIMAL d = Decimal(21474836475, 0, 1, false); // 2147483647.5 rounds up to 2^31
    EXPECT_EQ(VarI4FromDec(&d, &value), DISP_E_OVERFLOW);
    d = Decimal(21474836485, 0, 1, true); // -2147483648.5 rounds to the even -2^31
    ASSERT_EQ(VarI4FromDec(&d, &value), S_OK);
    EXPECT_EQ(value, std::numeric_limits<std::int32_t>::min());
    std::int64_t wide = 0;
    // The mantissa 2^63 is one too large for a positive int64 but fits as a negative one. Only the
    // sign changes between the two calls, so the limit must depend on it.
    d = Decimal(std::uint64_t{1} << 63, 0, 0, false);
    EXPECT_EQ(VarI8FromDec(&d, &wide), DISP_E_OVERFLOW);
    d.sign = DECIMAL_NEG;
    ASSERT_EQ(VarI8FromDec(&d, &wide), S_OK);
    EXPECT_EQ(wide, std::numeric_limits<std::int64_t>::min());
    // The smallest int64 has no positive counterpart in its own type, so its magnitude has to be
    // formed in unsigned arithmetic.
    ASSERT_EQ(VarDecFromI8(std::numeric_limits<std::int64_t>::min(), &d), S_OK);
    EXPECT_EQ(Describe(d), "DECIMAL -9223372036854775808e-0");
    ASSERT_EQ(VarDecFromUI8(std::numeric_limits<std::uint64_t>::max(), &d), S_OK);
    EXPECT_EQ(Describe(d), "DECIMAL 18446744073709551615e-0");
}

// Mantissas can't be compared directly: 2 is greater than 1.99 although 2 is less than 199. For
// negative numbers the order of the magnitudes is reversed. Huge against tiny is the widest case,
// since bringing both to scale 28 multiplies a 96-bit mantissa by 10^28, a product of about 190
// bits that doesn't fit even a 128-bit integer.
TEST(DecimalCompare, ComparesValuesWhateverTheScale)
{
    const DECIMAL oneAndHalf = Decimal(15, 0, 1, false);
    const DECIMAL oneAndHalfScaled = Decimal(150, 0, 2, false);
    const DECIMAL zero = Decimal(0, 0, 0, false);
    const DECIMAL negativeZero = Decimal(0, 0, 3, true);
    const DECIMAL two = Decimal(2, 0, 0, false);
    const DECIMAL almostTwo = Decimal(199, 0, 2, false);
    const DECIMAL minusTwo = Decimal(2, 0, 0, true);
    const DECIMAL minusAlmostTwo = Decimal(199, 0, 2, true);
    const DECIMAL huge = Decimal(kMaxLo, kMaxHi, 0, false);
    const DECIMAL tiny = Decimal(kMaxLo, kMaxHi, 28, false);
    EXPECT_EQ(VarDecCmp(&oneAndHalf, &oneAndHalfScaled), VARCMP_EQ);
    EXPECT_EQ(VarDecCmp(&zero, &negativeZero), VARCMP_EQ);
    EXPECT_EQ(VarDecCmp(&two, &almostTwo), VARCMP_GT);
    EXPECT_EQ(VarDecCmp(&minusTwo, &minusAlmostTwo), VARCMP_LT);
    EXPECT_EQ(VarDecCmp(&minusTwo, &zero), VARCMP_LT);
    EXPECT_EQ(VarDecCmp(&tiny, &huge), VARCMP_LT);
    EXPECT_EQ(VarDecCmp(&huge, &tiny), VARCMP_GT);
}

// ---- CY ----

struct CurrencyTextCase {
    const char* name;
    QLocale locale;
    const char16_t* text;
    HRESULT hr;
    // The amount in ten-thousandths, so 125000 stands for 12.5. It is ignored when hr is a
    // failure.
    std::int64_t int64;
};

void PrintTo(const CurrencyTextCase& c, std::ostream* os) { *os << c.name; }

class CurrencyFromText : public ::testing::TestWithParam<CurrencyTextCase> {};

TEST_P(CurrencyFromText, ReadsAndRoundsToFourPlaces)
{
    // The start value matches no expected amount, so a success that leaves the output untouched is
    // noticed.
    CY cy{-1};
    EXPECT_EQ(VarCyFromStr(GetParam().text, GetParam().locale, &cy), GetParam().hr);
    if (SUCCEEDED(GetParam().hr)) {
        EXPECT_EQ(cy.int64, GetParam().int64);
    }
}

// The fifth decimal decides the rounding: 12.34565 is 123456.5 units and goes to the even 123456,
// 12.34575 goes up to 123458, and 12.345651 is above the half and gives 123457. The range is
// uneven, so 922337203685477.5808 is accepted only with a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, CurrencyFromText,
    ::testing::Values(CurrencyTextCase{"Simple", kC, u"12.5", S_OK, 125000},
                      CurrencyTextCase{"Negative", kC, u"-0.5", S_OK, -5000},
                      CurrencyTextCase{"TrailingMinus", kC, u"0.5-", S_OK, -5000},
                      CurrencyTextCase{"Blanks", kC, u"  3  ", S_OK, 30000},
                      CurrencyTextCase{"Grouped", kC, u"1,234.5678", S_OK, 12345678},
                      CurrencyTextCase{"CurrencySymbol", kUs, u"$12.50", S_OK, 125000},
                      CurrencyTextCase{"NegativeCurrencyInParentheses", kUs, u"($12.50)", S_OK, -125000},
                      CurrencyTextCase{"German", kGerman, u"1.234,5 €", S_OK, 12345000},
                      CurrencyTextCase{"HalfToEvenDown", kC, u"12.34565", S_OK, 123456},
                      CurrencyTextCase{"HalfToEvenUp", kC, u"12.34575", S_OK, 123458},
                      CurrencyTextCase{"AboveHalfUp", kC, u"12.345651", S_OK, 123457},
                      CurrencyTextCase{"Largest", kC, u"922337203685477.5807", S_OK,
                                       std::numeric_limits<std::int64_t>::max()},
                      CurrencyTextCase{"Smallest", kC, u"-922337203685477.5808", S_OK,
                                       std::numeric_limits<std::int64_t>::min()},
                      CurrencyTextCase{"TooLarge", kC, u"922337203685477.5808", DISP_E_OVERFLOW, 0},
                      CurrencyTextCase{"NotANumber", kC, u"12 apples", DISP_E_TYPEMISMATCH, 0},
                      CurrencyTextCase{"Empty", kC, u"", DISP_E_TYPEMISMATCH, 0}),
    [](const ::testing::TestParamInfo<CurrencyTextCase>& info) { return std::string(info.param.name); });

struct CurrencyToTextCase {
    const char* name;
    QLocale locale;
    std::int64_t int64;
    const char* text;
};

void PrintTo(const CurrencyToTextCase& c, std::ostream* os) { *os << c.name; }

class CurrencyToText : public ::testing::TestWithParam<CurrencyToTextCase> {};

TEST_P(CurrencyToText, WritesUpToFourDecimalsWithoutTrailingZeros)
{
    BSTR text = nullptr;
    ASSERT_EQ(VarBstrFromCy(CY{GetParam().int64}, GetParam().locale, &text), S_OK);
    EXPECT_EQ(Text(text), GetParam().text);
}

// -5000 divided by 10000 has the whole part 0, which carries no sign, so the minus must be written
// separately. The smallest value can't be negated within 64 bits. The United States case shows
// that neither the grouping nor the currency symbol of the locale is written.
INSTANTIATE_TEST_SUITE_P(
    Values, CurrencyToText,
    ::testing::Values(CurrencyToTextCase{"Half", kC, 125000, "12.5"},
                      CurrencyToTextCase{"NegativeBelowOne", kC, -5000, "-0.5"},
                      CurrencyToTextCase{"Whole", kC, 30000, "3"},
                      CurrencyToTextCase{"Zero", kC, 0, "0"},
                      CurrencyToTextCase{"SmallestUnit", kC, 1, "0.0001"},
                      CurrencyToTextCase{"Smallest", kC, std::numeric_limits<std::int64_t>::min(),
                                         "-922337203685477.5808"},
                      CurrencyToTextCase{"NoGroupingNoSymbol", kUs, 12345678, "1234.5678"},
                      CurrencyToTextCase{"German", kGerman, 125000, "12,5"}),
    [](const ::testing::TestParamInfo<CurrencyToTextCase>& info) { return std::string(info.param.name); });

TEST(CurrencyDouble, ScalesByTenThousand)
{
    CY cy{};
    ASSERT_EQ(VarCyFromR8(12.5, &cy), S_OK);
    EXPECT_EQ(cy.int64, 125000);
    ASSERT_EQ(VarCyFromR8(-0.75, &cy), S_OK);
    EXPECT_EQ(cy.int64, -7500);
    ASSERT_EQ(VarCyFromR8(922337203685.0, &cy), S_OK);
    EXPECT_EQ(cy.int64, 9223372036850000);
    // 1e15 would need 1e19 units, more than the 9.22e18 an int64 can hold.
    EXPECT_EQ(VarCyFromR8(1e15, &cy), DISP_E_OVERFLOW);
    EXPECT_EQ(VarCyFromR8(NAN, &cy), DISP_E_OVERFLOW);
    double value = 0;
    ASSERT_EQ(VarR8FromCy(CY{125000}, &value), S_OK);
    EXPECT_EQ(value, 12.5);
    ASSERT_EQ(VarR8FromCy(CY{-1}, &value), S_OK);
    EXPECT_EQ(value, -0.0001);
}

TEST(CurrencyIntegers, RoundHalfToEvenAndOverflow)
{
    std::int32_t value = 0;
    // Each amount is divided by 10000: 125000 is exactly 12.5 and goes to 12, while 125001, one
    // unit more, goes to 13.
    for (auto [int64, expected] : {std::pair{25000LL, 2}, std::pair{35000LL, 4}, std::pair{-25000LL, -2},
                                   std::pair{-15000LL, -2}, std::pair{125000LL, 12}, std::pair{125001LL, 13},
                                   std::pair{21474836474999LL, 2147483647}}) {
        ASSERT_EQ(VarI4FromCy(CY{int64}, &value), S_OK) << int64;
        EXPECT_EQ(value, expected) << int64;
    }
    // One unit above the last entry of the table makes exactly 2147483647.5, whose even neighbour
    // 2^31 is out of range. The overflow therefore shows only after rounding.
    EXPECT_EQ(VarI4FromCy(CY{21474836475000LL}, &value), DISP_E_OVERFLOW);
    std::int64_t wide = 0;
    ASSERT_EQ(VarI8FromCy(CY{std::numeric_limits<std::int64_t>::min()}, &wide), S_OK);
    EXPECT_EQ(wide, -922337203685478LL);

    CY cy{};
    ASSERT_EQ(VarCyFromI4(-7, &cy), S_OK);
    EXPECT_EQ(cy.int64, -70000);
    // 2^62 times 10000 is 2500 times 2^64, which would wrap to 0 in 64 bits and look like a valid
    // amount. The range has to be checked apart from the wrapped product.
    EXPECT_EQ(VarCyFromI8(std::int64_t{1} << 62, &cy), DISP_E_OVERFLOW);
}

TEST(CurrencyDecimal, ExactOneWayRoundedTheOther)
{
    DECIMAL d{};
    ASSERT_EQ(VarDecFromCy(CY{-125000}, &d), S_OK);
    // The scale stays 4 and zeros aren't removed, unlike in the conversion from double.
    EXPECT_EQ(Describe(d), "DECIMAL -125000e-4");
    CY cy{};
    // 1.23455 is 12345.5 units and goes up to the even 12346; 1.23445 below is 12344.5 and goes
    // down to 12344.
    d = Decimal(123455, 0, 5, false);
    ASSERT_EQ(VarCyFromDec(&d, &cy), S_OK);
    EXPECT_EQ(cy.int64, 12346);
    d = Decimal(123445, 0, 5, false);
    ASSERT_EQ(VarCyFromDec(&d, &cy), S_OK);
    EXPECT_EQ(cy.int64, 12344);
    d = Decimal(kMaxLo, kMaxHi, 0, false);
    EXPECT_EQ(VarCyFromDec(&d, &cy), DISP_E_OVERFLOW);
}

// The low half is unsigned and the high half carries the sign. -2 is 0xFFFFFFFFFFFFFFFE, so
// joining the halves must not extend the top bit of the low half into the high one.
TEST(CurrencyHalves, AreLowThenHigh)
{
    const CY cy{-2};
    EXPECT_EQ(cy.Lo(), 0xFFFFFFFEu);
    EXPECT_EQ(cy.Hi(), -1);
    EXPECT_EQ(CY::FromHalves(cy.Lo(), cy.Hi()).int64, -2);
}

} // namespace
