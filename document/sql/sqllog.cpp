/*
 * Defines the logging category under which failed rollbacks are reported.
 */
#include "document/sql/sqllog.h"

Q_LOGGING_CATEGORY(lcSql, "brevanto.sql")
