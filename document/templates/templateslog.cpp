/*
 * Defines the Qt logging category that template messages are filtered by.
 */
#include "document/templates/templateslog.h"

Q_LOGGING_CATEGORY(lcTemplates, "brevanto.templates")
