#pragma once

#include "support/testserver.h"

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

} // namespace testsupport

// In a test body: yields the server, or skips (under CI: fails) the test when none is given.
#define BREVANTO_REQUIRE_MYSQL_SERVER(var) \
    BREVANTO_REQUIRE_TEST_SERVER(var, ::testsupport::FindMySqlTestServer, "MariaDB", "BREVANTO_TEST_MYSQL_HOST")
