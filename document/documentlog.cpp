/*
 * Defines the logging category under which the document's messages can be filtered.
 */
#include "document/documentlog.h"

Q_LOGGING_CATEGORY(lcDocument, "brevanto.document")
