#include "printing/printerdc.h"

#include "printing/devmodeprinter.h"
#include "printing/driverchannel.h"
#include "printing/printinglog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cerrno>

namespace printing {
namespace {

// Where a queue's settings name no resolution: a photo printer's usual one, fine enough for
// print and small enough for pages drawn as pixels.
constexpr int kDefaultResolution = 300;

// Hands a written document to the queue with the queue's own options of the settings.
bool SubmitToQueue(const QString& printerName, const QString& path, const QString& title,
                   const QByteArray& driverExtra)
{
    const QStringList pairs = ReadDriverOptions(driverExtra);
    cups_option_t* options = nullptr;
    int count = 0;
    for (int n = 0; n + 1 < pairs.size(); n += 2)
        count = cupsAddOption(pairs[n].toUtf8().constData(), pairs[n + 1].toUtf8().constData(), count, &options);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(),
                                   QFile::encodeName(path).constData(), title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job > 0)
        return true;
    qCWarning(lcPrinting).noquote() << "The queue" << printerName << "refused the document" << title << ":"
                                    << cupsLastErrorString();
    errno = EIO;
    return false;
}

// The picture format a file-writing driver writes a document's file in: the one its extension
// names, else PNG, which keeps every pixel.
QByteArray PictureFormatOf(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArrayLiteral("png");
}

} // namespace

class PrinterDC::Private {
public:
    QString printerName;
    std::vector<PaperSize> papers;
    std::optional<CustomPaperRange> extents;
    std::unique_ptr<DriverChannel> channel;
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    // What the page is drawn on: it hands the draws to painter.
    AbortingPaintDevice pageDevice{painter};
    QPainter pagePainter;
    // Whether the queue's driver writes documents as picture files: a document written to a
    // file is then drawn on picture rather than as PDF.
    bool writesPictures = false;
    QImage picture;
    QByteArray driverExtra;
    int copies = 1;
    bool inDocument = false;
    bool pageOpen = false;
    QString documentName;
    // The document's file: the caller's, or a temporary one while it goes to the queue.
    QString outputPath;
    std::unique_ptr<QTemporaryFile> spoolFile;

    bool IsPictureDocument() const { return writesPictures && !spoolFile; }

    // A blank paper of the page's size and resolution for the picture the driver writes.
    bool BeginPicture()
    {
        const int resolution = printer.resolution();
        picture = QImage(printer.pageLayout().fullRectPixels(resolution).size(), QImage::Format_RGB32);
        if (picture.isNull())
            return false;
        picture.fill(Qt::white);
        const int dotsPerMetre = qRound(resolution / 0.0254);
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        return painter.begin(&picture);
    }

    bool WritePicture()
    {
        QImageWriter writer(outputPath, PictureFormatOf(outputPath));
        if (writer.write(picture))
            return true;
        qCWarning(lcPrinting).noquote() << "Cannot write the picture of" << documentName << "to" << outputPath << ":"
                                        << writer.errorString();
        return false;
    }

    void CloseDocument()
    {
        if (pagePainter.isActive())
            pagePainter.end();
        if (painter.isActive())
            painter.end();
        inDocument = false;
        pageOpen = false;
        spoolFile.reset();
        picture = QImage();
    }
};

PrinterDC::PrinterDC(std::unique_ptr<Private> d)
    : d(std::move(d))
{
}

PrinterDC::~PrinterDC()
{
    if (d->inDocument)
        AbortDoc();
}

std::unique_ptr<PrinterDC> PrinterDC::Create(const QString& printerName, const DevMode& devMode)
{
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printerName);
    if (queue.isNull()) {
        qCWarning(lcPrinting).noquote() << "No printer queue" << printerName << "to print to";
        errno = ENODEV;
        return nullptr;
    }
    auto d = std::make_unique<Private>();
    d->printerName = printerName;
    d->papers = GetPaperSizes(printerName);
    d->extents = GetCustomPaperRange(printerName);
    d->channel = OpenDriverChannel(printerName);
    d->writesPictures = IsImageFileDriverName(queue.makeAndModel());
    d->printer.setOutputFormat(QPrinter::PdfFormat);
    d->printer.setFullPage(true);
    d->printer.setResolution(kDefaultResolution);
    std::unique_ptr<PrinterDC> dc(new PrinterDC(std::move(d)));
    dc->Reset(devMode);
    return dc;
}

const QString& PrinterDC::GetPrinterName() const
{
    return d->printerName;
}

const std::vector<PaperSize>& PrinterDC::GetPapers() const
{
    return d->papers;
}

const std::optional<CustomPaperRange>& PrinterDC::GetExtents() const
{
    return d->extents;
}

DriverChannel* PrinterDC::GetDriverChannel() const
{
    return d->channel.get();
}

bool PrinterDC::Reset(const DevMode& devMode)
{
    // Copies are pages of the document, and a document keeps the resolution it began with.
    DevMode layout = devMode;
    layout.fields &= ~DM_COPIES;
    if (d->painter.isActive())
        layout.fields &= ~DM_PRINTQUALITY;
    ApplyDevMode(layout, d->printerName, d->printer);
    d->printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    d->driverExtra = devMode.driverExtra;
    d->copies = devMode.fields & DM_COPIES && devMode.copies > 0 ? devMode.copies : 1;
    return true;
}

int PrinterDC::GetPhysicalWidth() const
{
    return d->printer.pageLayout().fullRectPixels(d->printer.resolution()).width();
}

int PrinterDC::GetPhysicalHeight() const
{
    return d->printer.pageLayout().fullRectPixels(d->printer.resolution()).height();
}

int PrinterDC::GetLogPixels() const
{
    return d->printer.resolution();
}

int PrinterDC::GetCopies() const
{
    // A picture file holds one page: the copies of it are the file's to make, not the driver's.
    return d->IsPictureDocument() ? 1 : d->copies;
}

bool PrinterDC::StartDoc(const QString& documentName, const QString& outputPath)
{
    if (d->inDocument) {
        qCWarning(lcPrinting).noquote() << "A document of" << d->printerName << "started inside another";
        errno = EBUSY;
        return false;
    }
    d->outputPath = outputPath;
    if (outputPath.isEmpty()) {
        d->spoolFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/brevanto-print-XXXXXX.pdf"));
        if (!d->spoolFile->open()) {
            qCWarning(lcPrinting).noquote() << "No spool file for" << documentName << ":" << d->spoolFile->errorString();
            d->spoolFile.reset();
            errno = EIO;
            return false;
        }
        d->outputPath = d->spoolFile->fileName();
    }
    d->documentName = documentName;
    d->printer.setDocName(documentName);
    d->printer.setOutputFileName(d->outputPath);
    d->inDocument = true;
    return true;
}

bool PrinterDC::StartPage()
{
    if (!d->inDocument || d->pageOpen) {
        errno = EINVAL;
        return false;
    }
    // The engine takes a new paper size or orientation at the start of a page: the first page
    // begins the painting after its settings were reset, each later one turns a new page. A
    // picture file holds one page: a later one takes its place.
    bool started = false;
    if (d->IsPictureDocument()) {
        if (d->painter.isActive())
            d->painter.end();
        started = d->BeginPicture();
    } else {
        started = d->painter.isActive() ? d->printer.newPage() : d->painter.begin(&d->printer);
    }
    if (!started) {
        qCWarning(lcPrinting).noquote() << "Cannot start a page of" << d->documentName << "in" << d->outputPath;
        errno = EIO;
        return false;
    }
    d->painter.save();
    if (!d->pagePainter.begin(&d->pageDevice)) {
        d->painter.restore();
        qCWarning(lcPrinting).noquote() << "Cannot draw a page of" << d->documentName;
        errno = EIO;
        return false;
    }
    d->pageOpen = true;
    return true;
}

QPainter* PrinterDC::GetPainter()
{
    return d->pageOpen ? &d->pagePainter : nullptr;
}

void PrinterDC::SetAbortProc(AbortProc proc, std::chrono::milliseconds interval)
{
    d->pageDevice.SetAbortProc(std::move(proc), interval);
}

bool PrinterDC::EndPage()
{
    if (!d->pageOpen) {
        errno = EINVAL;
        return false;
    }
    d->pagePainter.end();
    d->painter.restore();
    d->pageOpen = false;
    if (d->pageDevice.TakeCancelled()) {
        errno = ECANCELED;
        return false;
    }
    return true;
}

bool PrinterDC::EndDoc()
{
    if (!d->inDocument) {
        errno = EINVAL;
        return false;
    }
    const bool drawn = d->painter.isActive();
    bool written = !drawn || d->painter.end();
    if (written && drawn && d->IsPictureDocument())
        written = d->WritePicture();
    const bool toQueue = d->spoolFile != nullptr;
    bool ended = written;
    if (!written) {
        qCWarning(lcPrinting).noquote() << "Cannot write" << d->documentName << "to" << d->outputPath;
        errno = EIO;
    } else if (toQueue && drawn) {
        ended = SubmitToQueue(d->printerName, d->outputPath, d->documentName, d->driverExtra);
    }
    if (!ended && !toQueue)
        QFile::remove(d->outputPath);
    d->CloseDocument();
    return ended;
}

bool PrinterDC::AbortDoc()
{
    if (!d->inDocument) {
        errno = EINVAL;
        return false;
    }
    const bool toQueue = d->spoolFile != nullptr;
    d->CloseDocument();
    if (!toQueue && QFile::exists(d->outputPath) && !QFile::remove(d->outputPath))
        qCWarning(lcPrinting).noquote() << "Cannot remove the aborted document" << d->outputPath;
    return true;
}

} // namespace printing
