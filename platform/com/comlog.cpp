#include "com/comlog.h"

Q_LOGGING_CATEGORY(lcCom, "brevanto.com")
