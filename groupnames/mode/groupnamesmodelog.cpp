/*
 * Holds the one definition of the logging category its header declares.
 */
#include "groupnames/mode/groupnamesmodelog.h"

Q_LOGGING_CATEGORY(lcGroupNamesMode, "brevanto.groupnames.mode")
