#pragma once

#include <QString>

namespace printing {

// The colour profile a queue's driver names for the queue's default colour model, media type
// and resolution (the first that fits, else its first), as a path; empty when it names none or
// the queue is unknown.
QString GetQueueColorProfile(const QString& printerName);

} // namespace printing
