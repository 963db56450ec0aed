#include "support/mysqltestserver.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace testsupport {
namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Adds the running case's CTest name to the file BREVANTO_TEST_SQL_CASES names, so that the
// test script can tell the cases that use the server from the others in its timings.
void NoteCaseUsingTheServer()
{
    const std::string path = Env("BREVANTO_TEST_SQL_CASES");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (path.empty() || !test)
        return;
    std::ofstream(path, std::ios::app) << program_invocation_short_name << '.' << test->test_suite_name() << '.'
                                       << test->name() << '\n';
}

} // namespace

std::optional<MySqlTestServer> FindMySqlTestServer()
{
    MySqlTestServer server;
    server.host = Env("BREVANTO_TEST_MYSQL_HOST");
    if (server.host.empty())
        return std::nullopt;
    NoteCaseUsingTheServer();
    const std::string port = Env("BREVANTO_TEST_MYSQL_PORT");
    server.port = port.empty() ? 0u : static_cast<unsigned int>(std::strtoul(port.c_str(), nullptr, 10));
    server.socket = Env("BREVANTO_TEST_MYSQL_SOCKET");
    server.user = Env("BREVANTO_TEST_MYSQL_USER");
    server.password = Env("BREVANTO_TEST_MYSQL_PASSWORD");
    return server;
}

} // namespace testsupport
