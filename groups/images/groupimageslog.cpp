/*
 * Defines the logging category under which the Images mode's messages go.
 */
#include "groups/images/groupimageslog.h"

Q_LOGGING_CATEGORY(lcGroupImages, "brevanto.groups.images")
