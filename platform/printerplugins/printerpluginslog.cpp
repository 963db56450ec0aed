#include "printerplugins/printerpluginslog.h"

Q_LOGGING_CATEGORY(lcPrinterPlugIns, "brevanto.printerplugins")
