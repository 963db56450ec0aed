/*
 * Defines the logging category under which the job-file code writes its warnings.
 */
#include "document/jobfile/jobfilelog.h"

Q_LOGGING_CATEGORY(lcJobFile, "brevanto.jobfile")
