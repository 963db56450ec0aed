/*
 * Defines the logging category under which the file commands' messages can be filtered.
 */
#include "document/filecommands/filecommandslog.h"

Q_LOGGING_CATEGORY(lcFileCommands, "brevanto.filecommands")
