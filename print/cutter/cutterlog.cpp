#include "print/cutter/cutterlog.h"

Q_LOGGING_CATEGORY(lcCutter, "brevanto.print.cutter")
