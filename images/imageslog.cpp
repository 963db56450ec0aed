/*
 * Defines the logging category that the images view writes its warnings to.
 */
#include "images/imageslog.h"

Q_LOGGING_CATEGORY(lcImages, "brevanto.images")
