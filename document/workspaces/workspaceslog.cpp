/*
 * Defines the logging category that the workspace code's warnings go to.
 */
#include "document/workspaces/workspaceslog.h"

Q_LOGGING_CATEGORY(lcWorkspaces, "brevanto.workspaces")
