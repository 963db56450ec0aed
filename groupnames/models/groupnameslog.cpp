/*
 * Defines the logging category that the group-names code reports under.
 */
#include "groupnames/models/groupnameslog.h"

Q_LOGGING_CATEGORY(lcGroupNames, "brevanto.groupnames")
