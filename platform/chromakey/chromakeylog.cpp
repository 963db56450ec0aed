/*
 * Defines the logging category that the chroma-key engine's warnings go to.
 */
#include "chromakey/chromakeylog.h"

Q_LOGGING_CATEGORY(lcChromaKey, "brevanto.chromakey")
