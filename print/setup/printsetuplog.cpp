/*
 * Defines the logging category that print setup messages are filed under.
 */
#include "print/setup/printsetuplog.h"

Q_LOGGING_CATEGORY(lcPrintSetup, "brevanto.printsetup")
