// Which back end a print run goes through.

#include "print/output/printto.h"

#include "print/output/printbackendchoice.h"
#include "print/output/printoutputlog.h"
#include "print/output/printjobflags.h"
#include "print/output/printtobitmap.h"
#include "print/output/printtobmpdump.h"
#include "print/output/printtopdfbackend.h"
#include "print/output/printtoprinter.h"
#include "print/output/printtoscript.h"
#include "document/printsettings/printsettings.h"

#include <utility>

namespace {

// The static is built on the first call, so a factory can be installed even while other files'
// static objects are still being set up. It starts empty, which Create reads as no factory
// installed.
CPrintTo::Factory& InstalledFactory()
{
    static CPrintTo::Factory factory;
    return factory;
}

} // namespace

CPrintTo::Factory CPrintTo::SetFactory(Factory factory)
{
    // The factory that was in place comes back, so a caller can restore it later. Passing an empty
    // one makes Create choose by the print settings again.
    return std::exchange(InstalledFactory(), std::move(factory));
}

std::unique_ptr<CPrintTo> CPrintTo::Create(CTheDocument* document)
{
    // An installed factory decides alone: the print settings are not consulted, and even a null
    // result goes back to the caller as it is.
    if (const Factory& factory = InstalledFactory())
        return factory(document);
    const PrintBackEndKind kind = ChoosePrintBackEnd(GetPrintSettings());
    switch (kind) {
    case PrintBackEndKind::PrinterOne:
    case PrintBackEndKind::PrinterOneToFile:
        // Two kinds share one class and differ only in this flag: PrinterOneToFile passes true,
        // PrinterOne false.
        return std::make_unique<CPrintToPrinterOne>(document, kind == PrintBackEndKind::PrinterOneToFile);
    case PrintBackEndKind::PrinterIndividual:
    case PrintBackEndKind::PrinterIndividualToFile:
        return std::make_unique<CPrintToPrinterIndividual>(document, kind == PrintBackEndKind::PrinterIndividualToFile);
    case PrintBackEndKind::BitmapFile:
        return std::make_unique<CPrintToBitmap>(document);
    case PrintBackEndKind::PrintJobFile:
        return std::make_unique<CPrintToScript>(document, PrintJobNoPreview());
    case PrintBackEndKind::PrinterPlugIn:
        return std::make_unique<CPrintToBmpDump>(document);
    case PrintBackEndKind::PdfFile:
        return CreatePdfBackEnd(document);
    }
    // The choice gives only the kinds above; a value beyond them prints nowhere.
    qCCritical(lcPrintOutput, "No back end for the output kind %d", int(kind));
    return nullptr;
}
