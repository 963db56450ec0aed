/*
 * Defines the logging category that the face code's warnings go to.
 */
#include "faceengine/faceslog.h"

Q_LOGGING_CATEGORY(lcFaces, "brevanto.faces")
