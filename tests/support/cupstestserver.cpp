/*
 * Builds the description of the CUPS test server from two environment variables, and gives none
 * unless both are set and not empty; the queue names are fixed.
 */
#include "support/cupstestserver.h"

#include <QtGlobal>

namespace testsupport {

std::optional<CupsTestServer> FindCupsTestServer()
{
    CupsTestServer server;
    server.socket = qEnvironmentVariable("BREVANTO_TEST_CUPS_SOCKET");
    server.captureFolder = qEnvironmentVariable("BREVANTO_TEST_CUPS_CAPTURE");
    if (server.socket.isEmpty() || server.captureFolder.isEmpty())
        return std::nullopt;
    // The queues the test script makes.
    server.queue = QStringLiteral("Studio");
    server.pictureQueue = QStringLiteral("StudioRoll");
    return server;
}

} // namespace testsupport
