/*
 * Defines the logging category the colour code writes its warnings to.
 */
#include "icm/icmlog.h"

Q_LOGGING_CATEGORY(lcIcm, "brevanto.icm")
