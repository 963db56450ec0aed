/*
 * Defines the logging category that the design view's warnings go to.
 */
#include "design/designlog.h"

Q_LOGGING_CATEGORY(lcDesign, "brevanto.design.frame")
