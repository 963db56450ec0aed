/*
 * Defines the logging category that Qt's logging rules address as brevanto.sqlbackend.
 */
#include "document/sqlbackend/sqlbackendlog.h"

Q_LOGGING_CATEGORY(lcSqlBackend, "brevanto.sqlbackend")
