#include "groups/groupslog.h"

Q_LOGGING_CATEGORY(lcGroups, "brevanto.groups")
