/*
 * Defines the one logging category that the export's warnings go to.
 */
#include "images/export/exportlog.h"

Q_LOGGING_CATEGORY(lcExport, "brevanto.export")
