/*
 * Defines the logging category lcFoundation, whose name logging filter rules can match.
 */
#include "foundation/foundationlog.h"

Q_LOGGING_CATEGORY(lcFoundation, "brevanto.foundation")
