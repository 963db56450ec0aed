/*
 * Checks reading, writing and converting of dates, times and currency amounts. Two small helpers
 * build OLE dates from plain fields and turn results back into ISO text, so that most expectations
 * are readable strings. Tests that depend on a locale set it first and the fixture resets it; the
 * others pass the format, order or reference year directly.
 */
#include "foundation/text/datetext.h"

#include "foundation/text/currencytext.h"

#include <gtest/gtest.h>

namespace {

// The fields are not checked, which lets a test hand an impossible day such as 30 February to the
// conversion. Those not named here, like the milliseconds, stay zero.
SYSTEMTIME Fields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<std::uint16_t>(year);
    time.wMonth = static_cast<std::uint16_t>(month);
    time.wDay = static_cast<std::uint16_t>(day);
    time.wHour = static_cast<std::uint16_t>(hour);
    time.wMinute = static_cast<std::uint16_t>(minute);
    time.wSecond = static_cast<std::uint16_t>(second);
    return time;
}

COleDateTime Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    COleDateTime date;
    // A fatal check cannot be used in a function that returns a value, so a failed conversion is
    // recorded and the test goes on.
    EXPECT_TRUE(SystemTimeToOleDate(Fields(year, month, day, hour, minute, second), date));
    return date;
}

// The calendar date of an OLE date, "invalid" for one that is not valid.
QString DayOf(const COleDateTime& date)
{
    if (date.GetStatus() != COleDateTime::valid)
        return "invalid";
    // UTC has no clock changes, so the calendar day cannot be moved by the time zone of the
    // machine.
    return OleDateToQDateTime(date, Qt::UTC).date().toString(Qt::ISODate);
}

// CY counts ten-thousandths of a unit: 125000 stands for 12.50.
COleCurrency Amount(std::int64_t tenThousandths)
{
    return COleCurrency(CY{tenThousandths});
}

// Every test pins the locale it reads dates in, and lets go of it afterwards.
class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override { SetUserLocale(QLocale()); }
};

using EnglishLocaleTest = LocaleTest;
using GermanLocaleTest = LocaleTest;

// The digits stand for day 1, month 2 and year 3 in the order in which they appear, so M/d/yyyy
// gives 213. Upper and lower case do not matter. A format without a day, such as MM/yyyy, gives
// 321.
TEST(DateOrder, FollowsTheRunsOfTheFormat)
{
    EXPECT_EQ(DateOrderOfFormat("dd.MM.yyyy"), 123);
    EXPECT_EQ(DateOrderOfFormat("M/d/yyyy"), 213);
    EXPECT_EQ(DateOrderOfFormat("yyyy-MM-dd"), 321);
    EXPECT_EQ(DateOrderOfFormat("d MMMM yyyy"), 123);
    EXPECT_EQ(DateOrderOfFormat("DD/mm/YY"), 123);
    EXPECT_EQ(DateOrderOfFormat("MM/yyyy"), 321);
}

TEST_F(EnglishLocaleTest, FormatsInTheUnitedStatesWay)
{
    SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GetLocaleString(LOCALE_SSHORTDATE), "M/d/yyyy");
    EXPECT_EQ(GetLocaleString(LOCALE_STIMEFORMAT), "h:mm:ss AP");
    EXPECT_EQ(GetLocaleString(0x1234, "fallback"), "fallback");
    EXPECT_EQ(GetDateOrder(), 213);
    EXPECT_EQ(FormatDateLong(Date(2024, 6, 5)), "6/5/2024");
    EXPECT_EQ(FormatDateShort(Date(2024, 6, 5)), "6/5/2024");
    EXPECT_EQ(FormatTime(Date(2024, 6, 5, 14, 5, 9)), "2:05:09 PM");
    // The value 0.5 would be noon. Midnight in the result shows that the value of an invalid date
    // is ignored, whereas a null date gives no text at all.
    EXPECT_EQ(FormatTime(COleDateTime(0.5, COleDateTime::invalid)), "12:00:00 AM");
    EXPECT_EQ(FormatDateLong(COleDateTime(0.0, COleDateTime::null)), "");
    EXPECT_EQ(DayOf(ParseDate("6/5/2024")), "2024-06-05");

    EXPECT_EQ(FormatCurrency(Amount(125000)), "$12.50");
    EXPECT_EQ(FormatCurrency(COleCurrency(CY{0}, COleCurrency::null)), "");
    EXPECT_EQ(ParseCurrency("12.5").m_cur.int64, 125000);
    EXPECT_EQ(ParseCurrency("$1,234.50").m_cur.int64, 12345000);
}

TEST_F(GermanLocaleTest, FormatsInTheGermanWay)
{
    SetUserLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetLocaleString(LOCALE_SSHORTDATE), "dd.MM.yyyy");
    EXPECT_EQ(GetLocaleString(LOCALE_STIMEFORMAT), "HH:mm:ss");
    EXPECT_EQ(GetDateOrder(), 123);
    EXPECT_EQ(FormatDateLong(Date(2024, 6, 5)), "05.06.2024");
    EXPECT_EQ(FormatTime(Date(2024, 6, 5, 14, 5, 9)), "14:05:09");
    EXPECT_EQ(DayOf(ParseDate("5.6.2024")), "2024-06-05");

    EXPECT_EQ(FormatCurrency(Amount(125000)), QString::fromUtf8("12,50\u00A0€"));
    // Here the point groups thousands and the comma starts the decimals, so the text means 1234.5
    // and is held as 12345000.
    const COleCurrency parsed = ParseCurrency("1.234,5");
    EXPECT_EQ(parsed.GetStatus(), COleCurrency::valid);
    EXPECT_EQ(parsed.m_cur.int64, 12345000);
}

TEST_F(EnglishLocaleTest, KeepsTheFormatsItReadFirst)
{
    SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GetDateOrder(), 213);
    // A locale that was set explicitly must win over Qt's default, so switching the default to
    // German may not change the order.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GetDateOrder(), 213);
    // The default is put back before TearDown runs, because the QLocale built there takes whatever
    // default is current.
    QLocale::setDefault(QLocale::c());
}

TEST(DateFormat, ShowsMonthNamesAsDigitsInTheShortForm)
{
    EXPECT_EQ(WithNumericMonth("dd-MMM-yy"), "dd-MM-yy");
    // Only the first run of month letters is shortened to MM; the second one stays as it is.
    EXPECT_EQ(WithNumericMonth("d MMMM yyyy, MMM"), "d MM yyyy, MMM");
    EXPECT_EQ(FormatDateWithFormat(Fields(2024, 6, 5), WithNumericMonth("dd-MMM-yy")), "05-06-24");
}

struct ParseCase {
    const char* name;
    const char* text;
    int order;
    const char* day;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseDateTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTest, ReadsDayMonthAndYearInOrder)
{
    const ParseCase& c = GetParam();
    // The fixed reference year keeps the result of two-digit years independent of the day on which
    // the test runs.
    EXPECT_EQ(DayOf(ParseDateInOrder(c.text, c.order, 2024)), c.day) << c.text;
}

// Against 2024, the year 24 is read as 2024 but 34 as 1934, and a missing year becomes 2000.
// Digits without separators are cut according to the order: 240605 with 321 gives 24, 06 and 05. A
// doubled separator counts as an empty group and makes the date invalid.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDateTest,
    ::testing::Values(ParseCase{"TwoDigitYearThisCentury", "5.6.24", 123, "2024-06-05"},
                      ParseCase{"TwoDigitYearLastCentury", "5.6.34", 123, "1934-06-05"},
                      ParseCase{"NoYear", "5.6", 123, "2000-06-05"},
                      ParseCase{"NoSuchDay", "31.2.2024", 123, "invalid"},
                      ParseCase{"LeapDay", "29.2.2024", 123, "2024-02-29"},
                      ParseCase{"EightDigits", "05062024", 123, "2024-06-05"},
                      ParseCase{"LettersSeparate", "5 June 2024", 123, "invalid"},
                      ParseCase{"MonthFirst", "6/5/2024", 213, "2024-06-05"},
                      ParseCase{"YearFirstSixDigits", "240605", 321, "2024-06-05"},
                      ParseCase{"YearFirstEightDigits", "20240605", 321, "2024-06-05"},
                      ParseCase{"YearFirstIso", "2024-06-05", 321, "2024-06-05"},
                      ParseCase{"DoubleSeparatorLeavesAnEmptyGroup", "5..6.2024", 123, "invalid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OleDates, TakeOnlyDatesOfTheCalendar)
{
    COleDateTime date;
    EXPECT_FALSE(SystemTimeToOleDate(Fields(2024, 2, 30), date));
    EXPECT_FALSE(SystemTimeToOleDate(Fields(2023, 4, 31), date));
    EXPECT_TRUE(SystemTimeToOleDate(Fields(1899, 12, 30, 6), date));
    // Day zero of OLE dates is 30 December 1899, so six o'clock on that day is a quarter of a day.
    EXPECT_DOUBLE_EQ(date.m_dt, 0.25);
}

TEST(OleDates, GoToQtAndBackFieldByField)
{
    const QDateTime value(QDate(2024, 6, 5), QTime(14, 5, 9, 750), Qt::UTC);
    const DATE converted = QDateTimeToOleDate(value);
    // The value went in as UTC and comes back as local time with the same fields, so no zone shift
    // is applied. The 750 milliseconds are dropped, not rounded up to second 10.
    const QDateTime back = OleDateToQDateTime(COleDateTime(converted), Qt::LocalTime);
    EXPECT_EQ(back.date(), QDate(2024, 6, 5));
    EXPECT_EQ(back.time(), QTime(14, 5, 9));
    EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    EXPECT_TRUE(OleDateToQDateTime(COleDateTime(converted, COleDateTime::invalid), Qt::UTC).isNull());
    // A null date gives 0.0, the same number as midnight on day zero, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(QDateTimeToOleDate(QDateTime()), 0.0);
}

TEST_F(EnglishLocaleTest, TellsAnAmountThatCannotBeRead)
{
    SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ParseCurrency("").GetStatus(), COleCurrency::null);
    const COleCurrency bad = ParseCurrency("twelve");
    EXPECT_EQ(bad.GetStatus(), COleCurrency::invalid);
    EXPECT_EQ(bad.m_cur.int64, 0);
    // Too large for a 64-bit count of ten-thousandths, so it must be reported as invalid and not
    // wrap around. A plain zero is valid, which is why callers need the status and not just the
    // amount.
    EXPECT_EQ(ParseCurrency("99999999999999999999").GetStatus(), COleCurrency::invalid);
    EXPECT_EQ(ParseCurrency("0").GetStatus(), COleCurrency::valid);
}

} // namespace
