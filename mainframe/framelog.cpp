/*
 * Defines the logging category behind the main frame's warnings.
 */
#include "mainframe/framelog.h"

Q_LOGGING_CATEGORY(lcFrame, "brevanto.frame")
