/*
 * Defines the log category used for the text editor's warnings.
 */
#include "design/editors/designeditorslog.h"

Q_LOGGING_CATEGORY(lcDesignEditors, "brevanto.design")
