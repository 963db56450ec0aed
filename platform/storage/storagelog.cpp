/*
 * Defines lcStorage, the Qt logging category for messages about storage.
 */
#include "storage/storagelog.h"

Q_LOGGING_CATEGORY(lcStorage, "brevanto.storage")
