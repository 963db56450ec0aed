#include "details/detailslog.h"

Q_LOGGING_CATEGORY(lcDetails, "brevanto.details")
