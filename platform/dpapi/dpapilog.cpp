/*
 * Defines lcDpapi, a category that Qt's logging rules can filter.
 */
#include "dpapi/dpapilog.h"

Q_LOGGING_CATEGORY(lcDpapi, "brevanto.dpapi")
