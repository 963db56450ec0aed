#pragma once

#include <optional>
#include <string>

namespace testsupport {

// Where the test MariaDB server that the test script starts can be reached.
struct MySqlTestServer {
    std::string host;
    unsigned int port = 0;
    std::string socket;
    std::string user;
    std::string password;
};

// The server named by the BREVANTO_TEST_MYSQL_* variables, or nothing when none is given.
std::optional<MySqlTestServer> FindMySqlTestServer();

// True where a missing test server is a failure rather than a reason to skip (under CI).
bool MySqlTestServerRequired();

} // namespace testsupport

// In a test body: yields the server, or skips the test with a clear message when none is
// given — and fails it instead when running under CI.
#define BREVANTO_REQUIRE_MYSQL_SERVER(var)                                                      \
    const auto var##Found = ::testsupport::FindMySqlTestServer();                               \
    if (!var##Found) {                                                                          \
        if (::testsupport::MySqlTestServerRequired())                                           \
            FAIL() << "no test MariaDB server: BREVANTO_TEST_MYSQL_HOST is not set under CI";   \
        GTEST_SKIP() << "no test MariaDB server (set BREVANTO_TEST_MYSQL_HOST or run scripts/test)"; \
    }                                                                                           \
    const ::testsupport::MySqlTestServer& var = *var##Found
