/*
 * Defines the logging category that the design engine's warnings go to.
 */
#include "designengine/designenginelog.h"

Q_LOGGING_CATEGORY(lcDesignEngine, "brevanto.designengine")
