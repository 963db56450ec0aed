/*
 * Defines the logging category under which the subject lookup model reports its warnings.
 */
#include "groupnames/lookup/lookuplog.h"

Q_LOGGING_CATEGORY(lcSubjectLookup, "brevanto.lookup")
