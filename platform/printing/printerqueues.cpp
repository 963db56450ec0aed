/*
 * Looks up the system's printer queues through QPrinterInfo and turns their papers into numbered
 * entries measured in 0.1 mm. Lookups by printer name go through FindQueue, which logs an unknown
 * name, and the callers then return an empty result. Nothing is kept between calls. The numbers of
 * papers without a standard one depend on the queue's whole list, so they hold only for that
 * queue.
 */
#include "printing/printerqueues.h"

#include "printing/devmode.h"
#include "printing/printinglog.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace printing {
namespace {

// Qt gives this number to a paper without a standard one.
constexpr int kNoStandardNumber = 256;

// Zero and negative numbers count as no standard number too, so such papers are numbered by their
// place in the queue.
bool HasStandardNumber(const QPageSize& paper)
{
    return paper.windowsId() > 0 && paper.windowsId() < kNoStandardNumber;
}

std::optional<QPrinterInfo> FindQueue(const QString& printerName)
{
    QPrinterInfo queue = QPrinterInfo::printerInfo(printerName);
    if (queue.isNull()) {
        qCWarning(lcPrinting).noquote() << "No printer queue" << printerName;
        return std::nullopt;
    }
    return queue;
}

int TenthsOfMillimetre(qreal millimetres)
{
    // A product such as 215.9 * 10 may land just under the whole number; rounding gives 2159 where
    // cutting off could lose a tenth.
    return int(std::lround(millimetres * 10));
}

QSize TenthsOfMillimetre(const QSizeF& millimetres)
{
    return {TenthsOfMillimetre(millimetres.width()), TenthsOfMillimetre(millimetres.height())};
}

} // namespace

std::vector<PrinterQueue> ListPrinterQueues()
{
    std::vector<PrinterQueue> queues;
    for (const QPrinterInfo& queue : QPrinterInfo::availablePrinters())
        queues.push_back({queue.printerName(), queue.makeAndModel()});
    // Names compare by character code, so capitals sort before small letters.
    std::sort(queues.begin(), queues.end(),
              [](const PrinterQueue& a, const PrinterQueue& b) { return a.name < b.name; });
    return queues;
}

QStringList ListPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString GetDriverName(const QString& printerName)
{
    const std::optional<QPrinterInfo> queue = FindQueue(printerName);
    return queue ? queue->makeAndModel() : QString();
}

bool IsImageFileDriverName(const QString& driverName)
{
    return driverName.contains(QStringLiteral("(Z)"), Qt::CaseSensitive);
}

std::int16_t PaperSizeId(const std::vector<QPageSize>& queuePapers, const QPageSize& paper)
{
    if (HasStandardNumber(paper))
        return std::int16_t(paper.windowsId());
    // Only papers without a standard number advance the count. In a list of A4, X, Letter, Y,
    // where X and Y have none, X gets kFirstOwnPaperSize and Y the number after it.
    std::int16_t own = kFirstOwnPaperSize;
    for (const QPageSize& listed : queuePapers) {
        if (HasStandardNumber(listed))
            continue;
        // Equivalence goes by size and not by name, so two listed papers of the same size share
        // the number of the first.
        if (listed.isEquivalentTo(paper))
            return own;
        ++own;
    }
    // 0 means that the paper has no standard number and is not in the list.
    return 0;
}

QSize PaperExtent(const QPageSize& paper)
{
    return TenthsOfMillimetre(paper.size(QPageSize::Millimeter));
}

std::vector<PaperSize> GetPaperSizes(const QString& printerName)
{
    std::vector<PaperSize> papers;
    const std::optional<QPrinterInfo> queue = FindQueue(printerName);
    if (!queue)
        return papers;
    const QList<QPageSize> listed = queue->supportedPageSizes();
    const std::vector<QPageSize> all(listed.begin(), listed.end());
    // Each paper is numbered against the full list, so an entry's id matches a later PaperSizeId
    // call with the same list.
    for (const QPageSize& paper : all)
        papers.push_back({PaperSizeId(all, paper), paper.name(), PaperExtent(paper)});
    return papers;
}

std::optional<CustomPaperRange> GetCustomPaperRange(const QString& printerName)
{
    const std::optional<QPrinterInfo> queue = FindQueue(printerName);
    if (!queue || !queue->supportsCustomPageSizes())
        return std::nullopt;
    return CustomPaperRange{PaperExtent(queue->minimumPhysicalPageSize()), PaperExtent(queue->maximumPhysicalPageSize())};
}

} // namespace printing
