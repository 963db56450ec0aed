/*
 * Reads CI afresh on each call; unset and empty both give false.
 */
#include "support/testserver.h"

#include <cstdlib>

namespace testsupport {

bool TestServersRequired()
{
    const char* ci = std::getenv("CI");
    return ci && *ci;
}

} // namespace testsupport
