/*
 * Defines the logging category for the messages of the page cache.
 */
#include "print/pagecache/pagecachelog.h"

Q_LOGGING_CATEGORY(lcPageCache, "brevanto.print.pagecache")
