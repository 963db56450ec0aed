// The index line of a printed image: each code and what it gives.
#include "shell/indexlinetext.h"

#include "shell/qstringprinter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: the text with its codes and the line it must expand to, both read as UTF-8.
struct ExpandCase {
    const char* name;
    const char* text;
    const char* line;
};

class IndexLineText : public testing::TestWithParam<ExpandCase> {};

TEST_P(IndexLineText, ExpandsTheCodes)
{
    IndexLineItem item;
    item.jobPath = QStringLiteral("D:\\Jobs\\Spring.qzh");
    item.imageNumber = QStringLiteral("0042");
    item.imageTag = QStringLiteral("A");
    item.corrections = QStringLiteral("+2C");
    item.pack = QStringLiteral("Pack B");
    // The single-digit day, minute and second show the difference in padding: the date gives 5
    // without a zero, the time gives 03 and 09.
    const QDateTime printTime(QDate(2007, 3, 5), QTime(14, 3, 9));
    EXPECT_EQ(ExpandIndexLine(QString::fromUtf8(GetParam().text), item, printTime), QString::fromUtf8(GetParam().line));
}

// An unknown code goes together with its letter, so "x@zy" becomes "xy". A code that gives nothing
// leaves the spaces around it: in the default text @q is empty, hence the two spaces between 0042
// and Pack B.
INSTANTIATE_TEST_SUITE_P(
    Codes, IndexLineText,
    testing::Values(ExpandCase{"AtAtIsOneAt", "a@@b", "a@b"}, ExpandCase{"QueueGivesNothing", "[@q]", "[]"},
                    ExpandCase{"DateWithoutLeadingZero", "@D", "5-Mar-07"}, ExpandCase{"Time", "@T", "14:03:09"},
                    ExpandCase{"PathAndFileName", "@F|@f", "D:\\Jobs\\Spring.qzh|Spring.qzh"},
                    ExpandCase{"ImageAndPack", "@n/@t/@c/@p", "0042/A/+2C/Pack B"},
                    ExpandCase{"UnknownCodeIsDropped", "x@zy", "xy"}, ExpandCase{"LoneAtAtTheEnd", "end@", "end"},
                    ExpandCase{"TheDefaultText", "@f @D @T @n @q @p", "Spring.qzh 5-Mar-07 14:03:09 0042  Pack B"}),
    [](const testing::TestParamInfo<ExpandCase>& info) { return std::string(info.param.name); });

} // namespace
