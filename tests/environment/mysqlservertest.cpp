// The test MariaDB server that the test script starts is reachable with the MySQL C API,
// both over TCP and over its socket; the database tests rely on it.

#include "support/mysqltestserver.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <memory>

namespace {

// Deleters for the smart pointers below: a failed ASSERT returns early from the function, and the
// handles must still be released then.
struct MysqlCloser {
    void operator()(MYSQL* connection) const { mysql_close(connection); }
};
struct ResultFreer {
    void operator()(MYSQL_RES* result) const { mysql_free_result(result); }
};

// Returns void because the ASSERT macros need it. A failed ASSERT leaves just this helper, which
// is why it is the last call of each test.
void ExpectSelectOne(const testsupport::MySqlTestServer& server, bool overSocket)
{
    std::unique_ptr<MYSQL, MysqlCloser> connection(mysql_init(nullptr));
    ASSERT_TRUE(connection);
    // The protocol is forced, as the client library may otherwise choose the socket by itself for
    // the host "localhost", and the TCP test would then prove nothing about TCP.
    unsigned int protocol = overSocket ? MYSQL_PROTOCOL_SOCKET : MYSQL_PROTOCOL_TCP;
    mysql_optionsv(connection.get(), MYSQL_OPT_PROTOCOL, &protocol);
    MYSQL* connected = mysql_real_connect(connection.get(), server.host.c_str(), server.user.c_str(),
                                          server.password.c_str(), nullptr, server.port,
                                          overSocket ? server.socket.c_str() : nullptr, 0);
    // On failure the handle from mysql_init still belongs to the caller and carries the error
    // text.
    ASSERT_NE(connected, nullptr) << mysql_error(connection.get());
    ASSERT_EQ(mysql_query(connection.get(), "SELECT 1"), 0) << mysql_error(connection.get());
    // Declared after the connection, so it is freed before the connection closes.
    std::unique_ptr<MYSQL_RES, ResultFreer> result(mysql_store_result(connection.get()));
    ASSERT_TRUE(result);
    MYSQL_ROW row = mysql_fetch_row(result.get());
    ASSERT_NE(row, nullptr);
    // A plain query gives its values as text, hence the comparison with a string.
    EXPECT_STREQ(row[0], "1");
}

TEST(TestMySqlServer, AnswersSelectOneOverTcp)
{
    BREVANTO_REQUIRE_MYSQL_SERVER(server);
    ExpectSelectOne(server, false);
}

TEST(TestMySqlServer, AnswersSelectOneOverItsSocket)
{
    BREVANTO_REQUIRE_MYSQL_SERVER(server);
    if (server.socket.empty())
        GTEST_SKIP() << "BREVANTO_TEST_MYSQL_SOCKET is not set";
    ExpectSelectOne(server, true);
}

} // namespace
