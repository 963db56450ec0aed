/*
 * Defines the logging category that the printing code's warnings go to.
 */
#include "printing/printinglog.h"

Q_LOGGING_CATEGORY(lcPrinting, "brevanto.printing")
