/*
 * Defines the logging category object that lcMerge gives access to.
 */
#include "document/merge/mergelog.h"

Q_LOGGING_CATEGORY(lcMerge, "brevanto.merge")
