#pragma once

#include <QString>

namespace printing {

// The driver of a printer queue, as its make and model; empty for an unknown queue.
QString GetDriverName(const QString& printerName);

} // namespace printing
