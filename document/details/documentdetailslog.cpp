#include "document/details/documentdetailslog.h"

Q_LOGGING_CATEGORY(lcDocumentDetails, "brevanto.documentdetails")
