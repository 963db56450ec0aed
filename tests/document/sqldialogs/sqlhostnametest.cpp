// The connect dialog's host:port texts and the literal LIKE texts of the job search.
#include "document/sqldialogs/sqlhostname.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HostCase {
    const char* name;
    const char* text;
    bool valid;
    const char* host;
    unsigned int port;
};

class HostNames : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostNames, SplitAtTheLastColon)
{
    const HostCase& c = GetParam();
    const auto parsed = ParseSqlHostName(QString::fromUtf8(c.text));
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!c.valid)
        return;
    EXPECT_EQ(parsed->host, QString::fromUtf8(c.host));
    EXPECT_EQ(parsed->port, c.port);
}

INSTANTIATE_TEST_SUITE_P(
    SqlDialogs, HostNames,
    ::testing::Values(HostCase{"WithPort", "dbserver:3307", true, "dbserver", 3307},
                      HostCase{"WithoutPortTakesTheDefault", "dbserver", true, "dbserver", 0},
                      HostCase{"LargestPort", "dbserver:65535", true, "dbserver", 65535},
                      HostCase{"LastColonSplits", "a:b:3306", true, "a:b", 3306},
                      HostCase{"NoHost", ":3306", false, "", 0},
                      HostCase{"NothingAfterTheColon", "dbserver:", false, "", 0},
                      HostCase{"PortZero", "dbserver:0", false, "", 0},
                      HostCase{"PortTooLarge", "dbserver:70000", false, "", 0},
                      HostCase{"PortFarTooLarge", "dbserver:99999999999999999999", false, "", 0},
                      HostCase{"LettersAfterTheDigits", "dbserver:33a", false, "", 0},
                      HostCase{"SignedPort", "dbserver:+33", false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostNameMessage, QuotesTheTextAsTheCodePageWritesIt)
{
    EXPECT_EQ(InvalidHostNameMessage(QStringLiteral("dbserver:33a")),
              QStringLiteral("'dbserver:33a' is not a valid host:port name"));
    EXPECT_EQ(InvalidHostNameMessage(QStringLiteral("caf\u00e9\u03a9:0")),
              QStringLiteral("'caf\u00e9?:0' is not a valid host:port name"));
}

} // namespace
