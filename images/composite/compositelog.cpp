/*
 * Defines the logging category for the composite control's warnings.
 */
#include "images/composite/compositelog.h"

Q_LOGGING_CATEGORY(lcComposite, "brevanto.composite")
