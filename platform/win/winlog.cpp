/*
 * Defines lcWin, a logging category that filter rules can switch by name.
 */
#include "win/winlog.h"

Q_LOGGING_CATEGORY(lcWin, "brevanto.win")
