#include "printing/devmodeprinter.h"

#include "printing/printerqueues.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <vector>

namespace printing {
namespace {

// The print engine of a CUPS queue keeps the options of the queue's own (those its dialog
// chose) under this key, as name and value in turn. The key is Qt's, left out of its public
// headers.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::vector<QPageSize> QueuePapers(const QString& queueName)
{
    const QList<QPageSize> listed = QPrinterInfo::printerInfo(queueName).supportedPageSizes();
    return {listed.begin(), listed.end()};
}

std::optional<QPageSize> PaperOf(const DevMode& devMode, const std::vector<QPageSize>& queuePapers)
{
    if (devMode.fields & DM_PAPERSIZE && devMode.paperSize > 0) {
        for (const QPageSize& paper : queuePapers) {
            if (PaperSizeId(queuePapers, paper) == devMode.paperSize)
                return paper;
        }
        if (devMode.paperSize < kFirstOwnPaperSize) {
            const QPageSize standard(QPageSize::id(devMode.paperSize));
            if (standard.isValid())
                return standard;
        }
    }
    const std::uint32_t extent = DM_PAPERLENGTH | DM_PAPERWIDTH;
    if ((devMode.fields & extent) == extent && devMode.paperWidth > 0 && devMode.paperLength > 0)
        return QPageSize(QSizeF(devMode.paperWidth / 10.0, devMode.paperLength / 10.0), QPageSize::Millimeter,
                         devMode.formName);
    return std::nullopt;
}

QByteArray WriteOptions(const QStringList& nameValuePairs)
{
    QByteArray lines;
    for (int n = 0; n + 1 < nameValuePairs.size(); n += 2)
        lines += (nameValuePairs[n] + QLatin1Char('=') + nameValuePairs[n + 1]).toUtf8() + '\n';
    return lines;
}

} // namespace

QStringList ReadDriverOptions(const QByteArray& driverExtra)
{
    QStringList nameValuePairs;
    for (const QByteArray& line : driverExtra.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            nameValuePairs << QString::fromUtf8(line.left(equals)) << QString::fromUtf8(line.mid(equals + 1));
    }
    return nameValuePairs;
}

void ApplyDevMode(const DevMode& devMode, QPrinter& printer)
{
    ApplyDevMode(devMode, printer.printerName(), printer);
}

void ApplyDevMode(const DevMode& devMode, const QString& queueName, QPrinter& printer)
{
    if (const std::optional<QPageSize> paper = PaperOf(devMode, QueuePapers(queueName)))
        printer.setPageSize(*paper);
    if (devMode.fields & DM_ORIENTATION)
        printer.setPageOrientation(devMode.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
    if (devMode.fields & DM_COPIES && devMode.copies > 0)
        printer.setCopyCount(devMode.copies);
    if (devMode.fields & DM_PRINTQUALITY && devMode.printQuality > 0)
        printer.setResolution(devMode.printQuality);
    if (!devMode.driverExtra.isEmpty())
        printer.printEngine()->setProperty(kCupsOptions, ReadDriverOptions(devMode.driverExtra));
}

DevMode DevModeOfPrinter(const QPrinter& printer)
{
    DevMode devMode;
    devMode.fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY
                     | DM_FORMNAME;
    const QPageLayout layout = printer.pageLayout();
    devMode.orientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const QPageSize paper = layout.pageSize();
    devMode.paperSize = PaperSizeId(QueuePapers(printer.printerName()), paper);
    const QSize extent = PaperExtent(paper);
    devMode.paperWidth = std::int16_t(extent.width());
    devMode.paperLength = std::int16_t(extent.height());
    devMode.copies = std::int16_t(printer.copyCount());
    devMode.printQuality = std::int16_t(printer.resolution());
    devMode.formName = paper.name();
    devMode.driverExtra = WriteOptions(printer.printEngine()->property(kCupsOptions).toStringList());
    return devMode;
}

} // namespace printing
