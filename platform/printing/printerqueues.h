#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QPageSize;

namespace printing {

// A printer queue of the system: its name and its driver, as the queue's make and model.
struct PrinterQueue {
    QString name;
    QString driverName;
};

// The system's queues, sorted by name.
std::vector<PrinterQueue> ListPrinterQueues();
// The names of the system's queues in the order the print server lists them.
QStringList ListPrinterNames();

// The driver of a printer queue, as its make and model; empty for an unknown queue.
QString GetDriverName(const QString& printerName);
// Whether the driver writes each document it is given as a picture file rather than printing
// it: the studio's roll printers mark such drivers with "(Z)" in their name, in capitals.
bool IsImageFileDriverName(const QString& driverName);

// A paper a queue offers: its number (the standard one where the paper has one, else one from
// kFirstOwnPaperSize up, in the queue's order), its name and its extent in 0.1 mm, width by
// length, as the paper stands in portrait.
struct PaperSize {
    std::int16_t id = 0;
    QString name;
    QSize extent;

    friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

// The papers of a queue in the queue's order; none for an unknown queue.
std::vector<PaperSize> GetPaperSizes(const QString& printerName);

// The smallest and the largest paper a queue takes in a size of the user's own, in 0.1 mm;
// none where it takes only its listed papers.
struct CustomPaperRange {
    QSize minimum;
    QSize maximum;
};
std::optional<CustomPaperRange> GetCustomPaperRange(const QString& printerName);

// The paper's number among the papers of a queue: as GetPaperSizes numbers them.
std::int16_t PaperSizeId(const std::vector<QPageSize>& queuePapers, const QPageSize& paper);
// An extent in 0.1 mm of a page size, width by length, portrait.
QSize PaperExtent(const QPageSize& paper);

} // namespace printing
