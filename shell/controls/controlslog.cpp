/*
 * Defines the logging category lcControls for Qt's categorised logging macros.
 */
#include "shell/controls/controlslog.h"

Q_LOGGING_CATEGORY(lcControls, "brevanto.controls")
