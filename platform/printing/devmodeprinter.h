#pragma once

#include "printing/devmode.h"

#include <QStringList>

class QPrinter;

namespace printing {

// Sets up a printer made for a queue with stored settings: the fields the settings mark, and
// the queue's own options. A paper number the queue does not know falls back to the stored
// extent.
void ApplyDevMode(const DevMode& devMode, QPrinter& printer);
// The same for a printer that writes a file for the queue named, and so knows no queue of its
// own to look the paper numbers up in.
void ApplyDevMode(const DevMode& devMode, const QString& queueName, QPrinter& printer);

// The queue's own options of stored settings, as name and value in turn.
QStringList ReadDriverOptions(const QByteArray& driverExtra);

// The settings a printer made for a queue stands at, every field marked.
DevMode DevModeOfPrinter(const QPrinter& printer);

} // namespace printing
