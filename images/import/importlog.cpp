/*
 * Defines a Qt logging category, whose messages can be filtered by name.
 */
#include "images/import/importlog.h"

Q_LOGGING_CATEGORY(lcImport, "brevanto.import")
