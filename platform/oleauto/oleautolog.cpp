/*
 * Defines the logging category that lcOleAuto messages are filtered under.
 */
#include "oleauto/oleautolog.h"

Q_LOGGING_CATEGORY(lcOleAuto, "brevanto.oleauto")
