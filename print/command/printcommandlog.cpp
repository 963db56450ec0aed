/*
 * Defines lcPrintCommand, the category the group print dialog logs to.
 */
#include "print/command/printcommandlog.h"

Q_LOGGING_CATEGORY(lcPrintCommand, "brevanto.print.command")
