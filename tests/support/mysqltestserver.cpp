#include "support/mysqltestserver.h"

#include <cstdlib>

namespace testsupport {
namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::optional<MySqlTestServer> FindMySqlTestServer()
{
    MySqlTestServer server;
    server.host = Env("BREVANTO_TEST_MYSQL_HOST");
    if (server.host.empty())
        return std::nullopt;
    const std::string port = Env("BREVANTO_TEST_MYSQL_PORT");
    server.port = port.empty() ? 0u : static_cast<unsigned int>(std::strtoul(port.c_str(), nullptr, 10));
    server.socket = Env("BREVANTO_TEST_MYSQL_SOCKET");
    server.user = Env("BREVANTO_TEST_MYSQL_USER");
    server.password = Env("BREVANTO_TEST_MYSQL_PASSWORD");
    return server;
}

bool MySqlTestServerRequired()
{
    return !Env("CI").empty();
}

} // namespace testsupport
