#include "foundation/objectmodel/objectmodellog.h"

Q_LOGGING_CATEGORY(lcObjectModel, "brevanto.objectmodel")
