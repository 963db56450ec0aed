/*
 * Defines the logging category that the rendering code's warnings go to.
 */
#include "render/renderlog.h"

Q_LOGGING_CATEGORY(lcRender, "brevanto.render")
