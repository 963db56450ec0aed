/*
 * Gives the otherwise pure interface its one out-of-line member, the destructor.
 */
#include "document/backendhost.h"

BackEndHost::~BackEndHost() = default;
