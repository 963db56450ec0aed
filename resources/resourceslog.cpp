/*
 * Defines the logging category for messages about the program's resources.
 */
#include "resources/resourceslog.h"

Q_LOGGING_CATEGORY(lcResources, "brevanto.resources")
