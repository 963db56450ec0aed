#pragma once

namespace testsupport {

// True where a missing test server, of any kind the test script starts, is a failure rather
// than a reason to skip (under CI).
bool TestServersRequired();

} // namespace testsupport

// In a test body: yields what find gives, or skips the test with a clear message when it gives
// nothing — and fails it instead when running under CI. what names the server, variable the
// environment variable that names it.
#define BREVANTO_REQUIRE_TEST_SERVER(var, find, what, variable)                                 \
    const auto var##Found = find();                                                             \
    if (!var##Found) {                                                                          \
        if (::testsupport::TestServersRequired())                                               \
            FAIL() << "no test " what " server: " variable " is not set under CI";              \
        GTEST_SKIP() << "no test " what " server (set " variable " or run scripts/test)";       \
    }                                                                                           \
    const auto& var = *var##Found
