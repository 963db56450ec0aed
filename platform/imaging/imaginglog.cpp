/*
 * Defines the log category behind lcImaging, which Qt's filter rules switch by its quoted name.
 */
#include "imaging/imaginglog.h"

Q_LOGGING_CATEGORY(lcImaging, "brevanto.imaging")
