#include "printing/printerqueues.h"

#include "printing/printinglog.h"

#include <QPrinterInfo>

namespace printing {

QString GetDriverName(const QString& printerName)
{
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printerName);
    if (queue.isNull()) {
        qCWarning(lcPrinting).noquote() << "No printer queue" << printerName;
        return QString();
    }
    return queue.makeAndModel();
}

} // namespace printing
