/*
 * Defines the logging category that code using lcSqlDialogs writes to.
 */
#include "document/sqldialogs/sqldialogslog.h"

Q_LOGGING_CATEGORY(lcSqlDialogs, "brevanto.sqldialogs")
