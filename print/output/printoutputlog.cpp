#include "print/output/printoutputlog.h"

Q_LOGGING_CATEGORY(lcPrintOutput, "brevanto.print.output")
