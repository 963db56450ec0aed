/*
 * Feeds each text to DateTimeFromIsoText and to QDateTime::fromString with Qt::ISODate and
 * compares the two results. Qt supplies the expected values at run time, so the table holds texts
 * alone, valid and invalid ones mixed.
 */
#include "foundation/text/isodatetime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StampText {
    const char* name;
    const char* text;
};

class IsoDateTime : public ::testing::TestWithParam<StampText> {};

// Whatever the text, the stamp read is the one Qt's ISO reader gives.
TEST_P(IsoDateTime, ReadsAsQtsIsoReaderDoes)
{
    const QString text = QString::fromLatin1(GetParam().text);
    const QDateTime expected = QDateTime::fromString(text, Qt::ISODate);
    const QDateTime read = DateTimeFromIsoText(text);
    EXPECT_EQ(read.isValid(), expected.isValid());
    EXPECT_EQ(read, expected);
    // Equality of two QDateTime values compares the moment they denote, not how it is expressed.
    // On a machine whose local time is UTC, a "Z" text read as local time would still pass the
    // comparison above, so the time spec is checked separately.
    EXPECT_EQ(read.timeSpec(), expected.timeSpec());
}

// The names become part of the test names, so they must be unique and free of blanks. For
// borderline texts such as 24:00:00 or a lower-case z, the answer is whatever the linked Qt gives.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsoDateTime,
    ::testing::Values(StampText{"Plain", "2026-05-04T09:30:07"}, StampText{"LastSecondOfTheYear", "1999-12-31T23:59:59"},
                      StampText{"LeapDay", "2024-02-29T12:00:00"}, StampText{"NoLeapDay", "2023-02-29T12:00:00"},
                      StampText{"MonthThirteen", "2026-13-01T00:00:00"}, StampText{"MinuteSixty", "2026-01-01T10:60:00"},
                      StampText{"HourTwentyFour", "2026-01-01T24:00:00"}, StampText{"Utc", "2026-05-04T09:30:07Z"},
                      StampText{"UtcLeapDay", "2024-02-29T23:59:59Z"}, StampText{"UtcNoDay", "2026-04-31T10:00:00Z"},
                      StampText{"UtcHourTwentyFour", "2026-01-01T24:00:00Z"},
                      StampText{"LowerZ", "2026-05-04T09:30:07z"},
                      StampText{"Offset", "2026-05-04T09:30:07+02:00"},
                      StampText{"Milliseconds", "2026-05-04T09:30:07.250"},
                      StampText{"SpaceForT", "2026-05-04 09:30:07"}, StampText{"LetterInYear", "20a6-05-04T09:30:07"},
                      StampText{"SignInDay", "2026-05-+4T09:30:07"}, StampText{"Empty", ""},
                      StampText{"DateOnly", "2026-05-04"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
