/*
 * Checks the conversions between DATE, a double that counts days from 1899-12-30, and calendar
 * fields, QDateTime and text. In the parameterized checks a struct holds one case, an empty
 * fixture class carries it, and the TEST_P bodies run the conversion on each entry of a table.
 * Fields builds the inputs and Text turns resulting fields into a comparable string. Many expected
 * values rest on one rule: the size of the fraction is the time of day and runs forward even when
 * the day number is negative.
 */
#include "oleauto/date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr double kSecond = 1.0 / 86400;

// wDayOfWeek and wMilliseconds stay 0, whatever the date. The conversions must therefore accept a
// weekday that doesn't match the date, and expected weekdays are held apart in RoundTripCase.
SYSTEMTIME Fields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    st.wDay = static_cast<std::uint16_t>(day);
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(minute);
    st.wSecond = static_cast<std::uint16_t>(second);
    return st;
}

// Leaves out the weekday and the milliseconds, so a test that cares about them has to check them
// itself, as DateToFields does.
std::string Text(const SYSTEMTIME& st)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                  st.wMinute, st.wSecond);
    return buffer;
}

// ---- DATE <-> fields round trips ----

struct RoundTripCase {
    const char* name;
    SYSTEMTIME fields;
    DATE date;
    int dayOfWeek; // 0 = Sunday
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class DateRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(DateRoundTrip, FieldsToDate)
{
    // The start value is no expected result in the table, so a conversion that reports success
    // without writing fails. Starting from 0.0 would hide that in the Epoch case.
    DATE date = 12345.0;
    ASSERT_TRUE(SystemTimeToVariantTime(&GetParam().fields, &date));
    // A tolerance of 1e-9 days is about 0.09 milliseconds, wide enough for binary rounding and far
    // too narrow to hide an error of one second.
    EXPECT_NEAR(date, GetParam().date, 1e-9);
}

TEST_P(DateRoundTrip, DateToFields)
{
    SYSTEMTIME st{};
    ASSERT_TRUE(VariantTimeToSystemTime(GetParam().date, &st));
    EXPECT_EQ(Text(st), Text(GetParam().fields));
    EXPECT_EQ(st.wDayOfWeek, GetParam().dayOfWeek);
    // Fractions such as 37230 / 86400 aren't exact in binary, so this holds only if the conversion
    // settles on a whole second instead of passing on leftover milliseconds.
    EXPECT_EQ(st.wMilliseconds, 0);
}

TEST_P(DateRoundTrip, QDateTimeBothWays)
{
    const SYSTEMTIME& f = GetParam().fields;
    const QDateTime value(QDate(f.wYear, f.wMonth, f.wDay), QTime(f.wHour, f.wMinute, f.wSecond), Qt::UTC);
    DATE date = 0;
    ASSERT_TRUE(oleauto::DateFromQDateTime(value, &date));
    EXPECT_NEAR(date, GetParam().date, 1e-9);
    // QDateTime equality includes milliseconds, so there is no tolerance here: the value read back
    // has to fall exactly on the second.
    EXPECT_EQ(oleauto::QDateTimeFromDate(GetParam().date), value);
}

// Before the epoch the fraction is subtracted from the day number. 1899-12-29 is day -1 and 06:00
// is 0.25 of a day, which gives -1.25, while 18:00 gives -1.75, so a later time on that day is a
// smaller number. 10:20:30 is 36000 + 1200 + 30 = 37230 seconds. The first and last entries by
// date, years 100 and 9999, mark the ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateRoundTrip,
    ::testing::Values(
        RoundTripCase{"Epoch", Fields(1899, 12, 30), 0.0, 6},
        RoundTripCase{"EpochSixAm", Fields(1899, 12, 30, 6), 0.25, 6},
        RoundTripCase{"FirstOf1900", Fields(1900, 1, 1), 2.0, 1},
        RoundTripCase{"DayBeforeEpoch", Fields(1899, 12, 29), -1.0, 5},
        RoundTripCase{"DayBeforeEpochSixAmCountsForward", Fields(1899, 12, 29, 6), -1.25, 5},
        RoundTripCase{"DayBeforeEpochSixPm", Fields(1899, 12, 29, 18), -1.75, 5},
        RoundTripCase{"Year1800Noon", Fields(1800, 1, 1, 12), -36522.5, 3},
        RoundTripCase{"LeapDay2000", Fields(2000, 2, 29), 36585.0, 2},
        RoundTripCase{"May2019", Fields(2019, 5, 3, 10, 20, 30), 43588.0 + 37230 * kSecond, 5},
        RoundTripCase{"LastSecond", Fields(9999, 12, 31, 23, 59, 59), 2958465.0 + 86399 * kSecond, 5},
        RoundTripCase{"FirstDay", Fields(100, 1, 1), -657434.0, 5},
        RoundTripCase{"FirstDayLastSecond", Fields(100, 1, 1, 23, 59, 59), -657434.0 - 86399 * kSecond, 5}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(DateBeforeEpoch, NegativeFractionBetweenMinusOneAndZeroIsTheEpochDay)
{
    SYSTEMTIME st{};
    ASSERT_TRUE(VariantTimeToSystemTime(-0.25, &st));
    EXPECT_EQ(Text(st), "1899-12-30 06:00:00");
}

TEST(DateRounding, ToTheNearestSecondAcrossMidnightOnBothSidesOfTheEpoch)
{
    SYSTEMTIME st{};
    ASSERT_TRUE(VariantTimeToSystemTime(0.5 + 0.4 * kSecond, &st));
    EXPECT_EQ(Text(st), "1899-12-30 12:00:00");
    ASSERT_TRUE(VariantTimeToSystemTime(0.5 + 0.6 * kSecond, &st));
    EXPECT_EQ(Text(st), "1899-12-30 12:00:01");
    // 86399.7 seconds round to 86400, a full day, so the carry has to move the date on as well as
    // reset the time.
    ASSERT_TRUE(VariantTimeToSystemTime(43588.0 + 86399.7 * kSecond, &st));
    EXPECT_EQ(Text(st), "2019-05-04 00:00:00");
    // Day -2 is 1899-12-28, and its last 0.3 seconds round up to the start of day -1. The carry
    // goes toward the later date, which here means adding one to a negative day number.
    ASSERT_TRUE(VariantTimeToSystemTime(-2.0 - 86399.7 * kSecond, &st));
    EXPECT_EQ(Text(st), "1899-12-29 00:00:00");
}

// Each value must be refused by all three readers of a DATE: fields, QDateTime and text.
class DateOutOfRange : public ::testing::TestWithParam<double> {};

TEST_P(DateOutOfRange, HasNoFields)
{
    SYSTEMTIME st{};
    EXPECT_FALSE(VariantTimeToSystemTime(GetParam(), &st));
    EXPECT_TRUE(oleauto::QDateTimeFromDate(GetParam()).isNull());
    BSTR text = nullptr;
    EXPECT_EQ(VarBstrFromDate(GetParam(), QLocale::c(), 0, &text), E_INVALIDARG);
}

// 2958465.0 is 9999-12-31. Adding 86399.6 seconds still lies within that day but rounds up to year
// 10000, so the range has to hold after rounding too. -657435.0 is the day before 0100-01-01.
// 1e300 doesn't fit any integer day count, and NAN fails every ordered comparison, so a test for
// "too small or too large" alone lets it through.
INSTANTIATE_TEST_SUITE_P(Limits, DateOutOfRange,
                         ::testing::Values(2958466.0, 2958465.0 + 86399.6 * kSecond, -657435.0, 1e300, NAN));

TEST(DateFromFields, RefusesYearsMonthsAndDaysBeyondTheRange)
{
    DATE date = 0;
    SYSTEMTIME st = Fields(10000, 1, 1);
    EXPECT_FALSE(SystemTimeToVariantTime(&st, &date));
    // Month 13 and day 32 are refused outright, unlike day 30 of February, which rolls over in
    // DateFromFieldsRolls.
    st = Fields(2019, 13, 1);
    EXPECT_FALSE(SystemTimeToVariantTime(&st, &date));
    st = Fields(2019, 1, 32);
    EXPECT_FALSE(SystemTimeToVariantTime(&st, &date));
    EXPECT_FALSE(oleauto::DateFromQDateTime(QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC), &date));
    // A QDate year is taken literally: 99 lies before year 100 and is refused, whereas SYSTEMTIME
    // years such as 29 and 30 are read as two-digit years.
    EXPECT_FALSE(oleauto::DateFromQDateTime(QDateTime(QDate(99, 12, 31), QTime(0, 0), Qt::UTC), &date));
    EXPECT_FALSE(oleauto::DateFromQDateTime(QDateTime(), &date));
}

struct RollCase {
    const char* name;
    SYSTEMTIME fields;
    const char* expected;
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class DateFromFieldsRolls : public ::testing::TestWithParam<RollCase> {};

// Goes through a DATE and back so that the expected result can be written as a plain date.
TEST_P(DateFromFieldsRolls, IntoTheNextField)
{
    DATE date = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&GetParam().fields, &date));
    SYSTEMTIME back{};
    ASSERT_TRUE(VariantTimeToSystemTime(date, &back));
    EXPECT_EQ(Text(back), GetParam().expected);
}

// A day up to 31 that the month lacks counts on into the next one: February 2019 has 28 days, so
// the 30th becomes 2 March. Day 0 is the last day of the month before. Two-digit years split
// between 29, read as 2029, and 30, read as 1930.
INSTANTIATE_TEST_SUITE_P(
    Fields, DateFromFieldsRolls,
    ::testing::Values(RollCase{"ThirtiethOfFebruary", Fields(2019, 2, 30), "2019-03-02 00:00:00"},
                      RollCase{"ThirtyFirstOfApril", Fields(2019, 4, 31), "2019-05-01 00:00:00"},
                      RollCase{"DayZero", Fields(2019, 3, 0), "2019-02-28 00:00:00"},
                      RollCase{"Hour24", Fields(2019, 5, 3, 24), "2019-05-04 00:00:00"},
                      RollCase{"TwoDigitYear29", Fields(29, 1, 1), "2029-01-01 00:00:00"},
                      RollCase{"TwoDigitYear30", Fields(30, 1, 1), "1930-01-01 00:00:00"},
                      RollCase{"YearZero", Fields(0, 6, 15), "2000-06-15 00:00:00"}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

TEST(DateQDateTime, MillisecondsAreDroppedAndTheSpecIsNotApplied)
{
    DATE date = 0;
    // 999 milliseconds would round up to 10:20:31, so the expected 10:20:30 shows that they are
    // cut off. The local time is stored as its clock reading, so the expected number doesn't
    // depend on the machine's time zone.
    const QDateTime local(QDate(2019, 5, 3), QTime(10, 20, 30, 999), Qt::LocalTime);
    ASSERT_TRUE(oleauto::DateFromQDateTime(local, &date));
    EXPECT_NEAR(date, 43588.0 + 37230 * kSecond, 1e-9);
    const QDateTime back = oleauto::QDateTimeFromDate(date, Qt::LocalTime);
    EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(back.time(), QTime(10, 20, 30));
}

// ---- text ----

struct DateTextCase {
    const char* name;
    QLocale locale;
    DATE date;
    // 0 lets the value decide which parts are written; the VAR_ constants force the date or the
    // time alone.
    std::uint32_t flags;
    const char* text;
};

void PrintTo(const DateTextCase& c, std::ostream* os) { *os << c.name; }

class DateToText : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(DateToText, UsesTheLocaleFormats)
{
    BSTR text = nullptr;
    ASSERT_EQ(VarBstrFromDate(GetParam().date, GetParam().locale, GetParam().flags, &text), S_OK);
    EXPECT_EQ(oleauto::ToQString(text).toStdString(), GetParam().text);
    // The string from VarBstrFromDate belongs to the caller.
    SysFreeString(text);
}

const QLocale kC = QLocale::c();
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
constexpr DATE kMay2019 = 43588.0 + 37230 * kSecond;

// With flags 0, midnight drops the time, so 2.0 gives only a date, and day zero drops the date, so
// 0.75 gives only a time. When both apply, as for 0.0, the time is kept and the text isn't empty.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateToText,
    ::testing::Values(DateTextCase{"InvariantDateAndTime", kC, kMay2019, 0, "05/03/2019 10:20:30"},
                      DateTextCase{"InvariantDateOnlyAtMidnight", kC, 2.0, 0, "01/01/1900"},
                      DateTextCase{"InvariantTimeOnlyOnDayZero", kC, 0.75, 0, "18:00:00"},
                      DateTextCase{"InvariantMidnightOfDayZero", kC, 0.0, 0, "00:00:00"},
                      DateTextCase{"InvariantBeforeEpoch", kC, -1.25, 0, "12/29/1899 06:00:00"},
                      DateTextCase{"DateValueOnly", kC, kMay2019, VAR_DATEVALUEONLY, "05/03/2019"},
                      DateTextCase{"TimeValueOnly", kC, kMay2019, VAR_TIMEVALUEONLY, "10:20:30"},
                      DateTextCase{"UnitedStates", kUs, kMay2019, 0, "5/3/2019 10:20:30 AM"},
                      DateTextCase{"UnitedStatesAfternoon", kUs, 43588.75, 0, "5/3/2019 6:00:00 PM"},
                      DateTextCase{"German", kGerman, kMay2019, 0, "03.05.2019 10:20:30"}),
    [](const ::testing::TestParamInfo<DateTextCase>& info) { return std::string(info.param.name); });

struct TextDateCase {
    const char* name;
    QLocale locale;
    const char16_t* text;
    DATE date;
};

void PrintTo(const TextDateCase& c, std::ostream* os) { *os << c.name; }

class DateFromText : public ::testing::TestWithParam<TextDateCase> {};

TEST_P(DateFromText, Reads)
{
    DATE date = -1;
    ASSERT_EQ(VarDateFromStr(GetParam().text, GetParam().locale, 0, &date), S_OK);
    EXPECT_NEAR(date, GetParam().date, 1e-9);
}

// ISO order is read in the German locale as well as in the invariant one. "1/1/30" means 1930: 30
// years of 365 days plus 7 leap days is 10957, and 1900-01-01 is day 2, which makes 10959.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateFromText,
    ::testing::Values(TextDateCase{"Invariant", kC, u"05/03/2019 10:20:30", kMay2019},
                      TextDateCase{"IsoDate", kC, u"2019-05-03", 43588.0},
                      TextDateCase{"IsoDateTimeUtc", kC, u"2019-05-03T10:20:30Z", kMay2019},
                      TextDateCase{"IsoInGermanLocale", kGerman, u"2019-05-03 10:20:30", kMay2019},
                      TextDateCase{"TimeOnlyIsDayZero", kC, u"10:20:30", 37230 * kSecond},
                      TextDateCase{"TimeWithoutSeconds", kC, u"18:00", 0.75},
                      TextDateCase{"Pm", kC, u"6:00 PM", 0.75},
                      TextDateCase{"TwelveAmIsMidnight", kC, u"2019-05-03 12:00 am", 43588.0},
                      TextDateCase{"MonthName", kC, u"3 May 2019", 43588.0},
                      TextDateCase{"MonthNameFirst", kC, u"May 3, 2019 10:20:30", kMay2019},
                      TextDateCase{"BeforeEpoch", kC, u"12/29/1899 06:00:00", -1.25},
                      TextDateCase{"TwoDigitYear", kC, u"1/1/30", 10959.0},
                      TextDateCase{"UnitedStates", kUs, u"5/3/2019 10:20:30 AM", kMay2019},
                      TextDateCase{"German", kGerman, u"03.05.2019 10:20:30", kMay2019},
                      TextDateCase{"GermanMonthName", kGerman, u"3. Mai 2019", 43588.0},
                      TextDateCase{"Blanks", kC, u"  05/03/2019  ", 43588.0}),
    [](const ::testing::TestParamInfo<TextDateCase>& info) { return std::string(info.param.name); });

class DateFromBadText : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(DateFromBadText, IsTypeMismatch)
{
    DATE date = 0;
    EXPECT_EQ(VarDateFromStr(GetParam(), kC, 0, &date), DISP_E_TYPEMISMATCH);
}

// Text is stricter than fields: 30 February is refused here instead of rolling over, and month 13
// isn't reinterpreted as a day. A date needs day, month and year, so "1/2" and "May 2019" fail,
// and a second time is an error. A year beyond the range is also a type mismatch, not an overflow.
INSTANTIATE_TEST_SUITE_P(Texts, DateFromBadText,
                         ::testing::Values(u"", u"   ", u"hello", u"02/30/2019", u"13/01/2019", u"25:00",
                                           u"10:61", u"13:00 PM", u"1/2", u"1/2/3/4", u"10:00 10:00",
                                           u"01/01/10000", u"May 2019"));

// Writer and reader must agree on field order. In the British locale 3 May is written day first,
// and reading it month first would give 5 March, 59 days off. Year 100 also checks that the
// written year isn't cut to two digits, since those are read as years near 2000.
TEST(DateText, RoundTripsInEachLocale)
{
    for (const QLocale& locale : {kC, kUs, kGerman, QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        for (DATE date : {kMay2019, 2.0, 0.75, -1.25, -657434.0, 2958465.0 + 86399 * kSecond}) {
            BSTR text = nullptr;
            ASSERT_EQ(VarBstrFromDate(date, locale, 0, &text), S_OK);
            DATE back = 0;
            EXPECT_EQ(VarDateFromStr(text, locale, 0, &back), S_OK)
                << locale.name().toStdString() << " " << oleauto::ToQString(text).toStdString();
            EXPECT_NEAR(back, date, 1e-9) << locale.name().toStdString() << " " << oleauto::ToQString(text).toStdString();
            SysFreeString(text);
        }
    }
}

TEST(DateText, FlagsKeepOnlyOnePart)
{
    DATE date = 0;
    ASSERT_EQ(VarDateFromStr(u"05/03/2019 10:20:30", kC, VAR_DATEVALUEONLY, &date), S_OK);
    EXPECT_EQ(date, 43588.0);
    ASSERT_EQ(VarDateFromStr(u"05/03/2019 10:20:30", kC, VAR_TIMEVALUEONLY, &date), S_OK);
    // The tolerance can be tighter than elsewhere because no day number is involved. Near 43588
    // neighbouring doubles lie about 7e-12 apart, so a time taken by subtracting the day from the
    // full value could miss 1e-12.
    EXPECT_NEAR(date, 37230 * kSecond, 1e-12);
}

} // namespace
