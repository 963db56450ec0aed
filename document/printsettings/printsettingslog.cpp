#include "document/printsettings/printsettingslog.h"

Q_LOGGING_CATEGORY(lcPrintSettings, "brevanto.print.settings")
