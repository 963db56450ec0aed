#pragma once

#include "support/testserver.h"

#include <QString>

#include <optional>

namespace testsupport {

// The private CUPS server that the test script starts, with its queue, whose back end writes
// each job's data into the capture folder, and a queue whose driver writes picture files.
struct CupsTestServer {
    QString socket;
    QString captureFolder;
    QString queue;
    QString pictureQueue;
};

// The server named by BREVANTO_TEST_CUPS_SOCKET and BREVANTO_TEST_CUPS_CAPTURE, or nothing
// when none is given.
std::optional<CupsTestServer> FindCupsTestServer();

} // namespace testsupport

// In a test body: yields the server, or skips (under CI: fails) the test when none is given.
#define BREVANTO_REQUIRE_CUPS_SERVER(var) \
    BREVANTO_REQUIRE_TEST_SERVER(var, ::testsupport::FindCupsTestServer, "CUPS", "BREVANTO_TEST_CUPS_SOCKET")
