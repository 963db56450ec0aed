/*
 * Defines the logging category for messages of the PDF writer.
 */
#include "print/pdf/pdflog.h"

Q_LOGGING_CATEGORY(lcPdf, "brevanto.print.pdf")
