/*
 * Defines the logging category that the object model's debug messages go through.
 */
#include "document/objectmodel/objectmodellog.h"

Q_LOGGING_CATEGORY(lcObjectModel, "brevanto.objectmodel")
