#include "document/images/documentimageslog.h"

Q_LOGGING_CATEGORY(lcDocumentImages, "brevanto.documentimages")
