#include "groups/form/groupformlog.h"

Q_LOGGING_CATEGORY(lcGroupForm, "brevanto.groups.form")
