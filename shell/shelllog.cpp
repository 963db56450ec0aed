/*
 * Defines the logging category that the shell's warnings are written to.
 */
#include "shell/shelllog.h"

Q_LOGGING_CATEGORY(lcShell, "brevanto.shell")
