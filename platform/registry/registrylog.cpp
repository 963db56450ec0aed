/*
 * Defines the logging category that registry code writes its warnings to.
 */
#include "registry/registrylog.h"

Q_LOGGING_CATEGORY(lcRegistry, "brevanto.registry")
