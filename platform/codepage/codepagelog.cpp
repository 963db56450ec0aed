#include "codepage/codepagelog.h"

Q_LOGGING_CATEGORY(lcCodePage, "brevanto.codepage")
