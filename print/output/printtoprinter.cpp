// The printer back ends' shared steps: the page context, whole pages, cut pieces and the
// records for the program's own driver.

#include "print/output/printtoprinter.h"

#include "imaging/units.h"
#include "print/output/printabort.h"
#include "print/output/printoutputlog.h"
#include "print/output/printpump.h"
#include "document/printsettings/printsettings.h"
#include "printing/driverchannel.h"
#include "printing/driverescapes.h"
#include "printing/printerdc.h"
#include "render/devicecontexts.h"
#include "render/page.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"
#include "icm/painterdc.h"

#include <QPainter>

using namespace printing;

namespace {

// Carries each page to the printer through a page context that Prepare opens and EndJob frees; the
// steps between use it without a check. OutputPage either counts, cuts the page into pieces or
// prints it whole, and leaves to the derived class where a print job starts and ends. That class
// calls back into PrintWholePage or PrintPiece, which set up the paper and meet in PrintOnContext,
// the loop that draws each copy. A failure is recorded where it happens and goes up as false.
float Inches(double value, std::int32_t unit)
{
    return float(qyvImage::ConvertUnits(value, unit, qyvImage::kUnitInches));
}

// How far the printer's placement of a piece moves its cut positions on the paper, for cuts
// running in direction kind.
double CutOffset(std::int32_t kind, std::int32_t align, double paperWidth, double paperHeight, double pieceWidth,
                 double pieceHeight)
{
    if (kind == 1) {
        // For kind 1 these align values share out the slack in width. On paper 8.5 inches wide
        // with a piece of 6.5, align 1 centres the piece and gives 1.0, align 4 gives the whole
        // 2.0, and align 2 gives 0.
        switch (align) {
        case 1:
            return (paperWidth - pieceWidth) / 2;
        case 4:
        case 5:
        case 7:
            return paperWidth - pieceWidth;
        case 2:
        case 3:
        case 6:
            return 0.0;
        default:
            break;
        }
    }
    // Here the slack in height counts: on paper 11 inches high with a piece of 8, align 1 gives
    // 1.5, align 3 gives 3.0, and a value not listed leaves the cuts where they are.
    switch (align) {
    case 1:
        return (paperHeight - pieceHeight) / 2;
    case 3:
    case 5:
    case 9:
        return paperHeight - pieceHeight;
    default:
        return 0.0;
    }
}

} // namespace

CPrintToPrinter::CPrintToPrinter(CTheDocument* document, bool toFile)
    : CPrintTo(document)
    , m_toFile(toFile)
{
}

bool CPrintToPrinter::Prepare(const QString& jobTitle)
{
    m_jobTitle = jobTitle;
    m_context = CPgContext::Create(GetPrintSettings().paperChoice);
    if (m_context->OpenPrinterDC())
        return true;
    // The page context told the user already.
    RecordLastError();
    m_context.reset();
    return false;
}

bool CPrintToPrinter::EndJob(bool)
{
    // The outcome is not looked at: ending or dropping the document is FinishDocument's work and
    // must come before this, as it needs the context's DC.
    m_context.reset();
    return true;
}

bool CPrintToPrinter::OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly,
                                 std::int32_t copies, std::int32_t index)
{
    const CCutMarks marks = page.GetCutMarks();
    // Marks count only while the setting is on; a page with marks prints whole when it is off, and
    // so does a page without marks when it is on.
    const bool cut = GetPrintSettings().cutMarksOn && !marks.IsEmpty();
    // Counting touches neither the context nor the printer. It renders the marks with the same
    // unit and page size as PrintCutPieces, so the number agrees with the pieces printed later.
    if (countOnly) {
        if (counter) {
            const FrameSize size = page.GetPageSize();
            counter->pieces = cut ? std::int32_t(marks.Render(qyvImage::kUnitInches, Inches(size.width, size.unit),
                                                              Inches(size.height, size.unit))
                                                     .size())
                                  : 1;
        }
        return true;
    }
    if (cut)
        return PrintCutPieces(progress, page, counter, copies, index, marks);
    if (!OutputWholePage(progress, page, copies, index))
        return false;
    if (counter)
        counter->pieces = 1;
    return true;
}

bool CPrintToPrinter::PrintCutPieces(CPrintingDlg* progress, CPage& page, PageCounter* counter, std::int32_t copies,
                                     std::int32_t index, const CCutMarks& marks)
{
    const FrameSize size = page.GetPageSize();
    const float width = Inches(size.width, size.unit);
    const float height = Inches(size.height, size.unit);
    const std::vector<CutSegment> pieces = marks.Render(qyvImage::kUnitInches, width, height);
    // A single piece has no cut direction and gets kind 0, for which SendCutPositions sends an
    // empty list. Three pieces from horizontal marks get kind 1, from other marks kind 2.
    const std::int32_t kind = pieces.size() == 1 ? 0 : (marks.m_horizontal ? 1 : 2);
    // The layout takes the size of the full page, once and before the first piece; PrintPiece sets
    // only the size of its own piece and relies on this call.
    if (!m_context->SetPieceLayout(width, height, kind))
        return RecordLastError();
    // The counter grows with each finished piece, so after a failure it tells how far the page
    // came: when the third of four pieces fails, it holds 2.
    if (counter)
        counter->pieces = 0;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const CutInformation cut{pieces[n].softCuts, kind};
        if (!PrintPageContext(progress, page, copies, index, std::int32_t(n), pieces[n], cut))
            return false;
        if (counter)
            ++counter->pieces;
    }
    return true;
}

bool CPrintToPrinter::PrintWholePage(CPage& page, std::int32_t copies)
{
    const FrameSize size = page.GetPageSize();
    const float width = Inches(size.width, size.unit);
    const float height = Inches(size.height, size.unit);
    // Kind 0 and the null cut information mark a page without cuts, and the null frame passed on
    // below makes PrintOnContext draw the entire page.
    if (!m_context->SetPieceLayout(width, height, 0))
        return RecordLastError();
    PrinterDC* dc = m_context->PreparePage(width, height, copies, nullptr);
    if (!dc)
        return RecordLastError();
    return PrintOnContext(page, dc, nullptr, width, height, nullptr);
}

bool CPrintToPrinter::PrintPiece(CPage& page, const CutSegment& segment, std::int32_t copies, const CutInformation& cut)
{
    const float width = Inches(segment.frame.width, segment.frame.unit);
    const float height = Inches(segment.frame.height, segment.frame.unit);
    PrinterDC* dc = m_context->PreparePage(width, height, copies, &cut);
    if (!dc)
        return RecordLastError();
    return PrintOnContext(page, dc, &segment.frame, width, height, &cut);
}

bool CPrintToPrinter::PrintOnContext(CPage& page, PrinterDC* dc, const qyvImage::TQyvFrame* frame, float width,
                                     float height, const CutInformation* cut)
{
    const CPrintSettings& settings = GetPrintSettings();
    // The document holds every copy as a page of its own (see PrinterDC::GetCopies).
    for (int copy = 0; copy < dc->GetCopies(); ++copy) {
        if (!dc->StartPage())
            return RecordLastError();
        const int physicalWidth = dc->GetPhysicalWidth();
        const int physicalHeight = dc->GetPhysicalHeight();
        const double pixels = dc->GetLogPixels();
        // The same sheet in two units: the rectangle is in device pixels, the paper in inches. At
        // 600 pixels to the inch, 5100 pixels become 8.5 inches.
        const FrameSize paper{qyvImage::kUnitInches, physicalWidth / pixels, physicalHeight / pixels, 0.0};
        const QRect rectangle(0, 0, physicalWidth, physicalHeight);
        // Both records go out after StartPage and before any drawing, and again for every copy,
        // since each copy is a page of its own to the driver.
        SendCutPositions(*dc, cut, width, height);
        SendBackprint(*dc, page, dc->GetCopies());
        bool rendered = true;
        // The user may abort while the page is drawn, not only between pages.
        dc->SetAbortProc([] {
            PumpPrintMessages();
            return !PrintAbortFlag();
        });
        // Nothing thrown while drawing may leave this block: the abort callback must still be
        // cleared and the started page ended. The failure is kept in rendered until then.
        try {
            // The device works on a plain pointer to the painter DC, so the DC is declared first
            // and destroyed last; both are gone before EndPage runs.
            const std::unique_ptr<icm::PainterDc> painterDc = MakePrinterDc(dc->GetPainter());
            ThePrinterDevice device(painterDc.get(), settings.align);
            if (frame)
                RenderPrintPage(device, rectangle, page, paper, *frame, settings.mirror);
            else
                RenderPrintPageAtSize(device, rectangle, page, paper, settings.mirror);
        } catch (...) {
            RecordCurrentException(QStringLiteral("A page did not render"));
            rendered = false;
        }
        dc->SetAbortProc({});
        const bool ended = dc->EndPage();
        // An aborted page fails without an error of its own: the run just stops.
        if (!ended && !PrintAbortFlag())
            RecordLastError();
        // The abort flag is tested again because a page can end and render without error although
        // the user cancelled meanwhile; the remaining copies are then not started.
        if (!ended || !rendered || PrintAbortFlag())
            return false;
    }
    return true;
}

void CPrintToPrinter::SendCutPositions(PrinterDC& dc, const CutInformation* cut, float width, float height)
{
    DriverChannel* channel = dc.GetDriverChannel();
    // Another maker's driver gets no records. The method returns nothing, so missing cut support
    // does not fail the page.
    if (!channel || !IsOwnPrinterDriver(*channel))
        return;
    const std::optional<CutCapabilities> capabilities = QueryCutCapabilities(*channel);
    if (!capabilities)
        return;
    if (!cut || cut->kind == 0) {
        printing::SendCutPositions(*channel, 0, {});
        return;
    }
    const std::size_t count = cut->positions.size();
    // Each direction has its own limit, and a count equal to it still passes. Beyond it no
    // position is sent at all, rather than a part of them.
    if ((cut->kind == 1 && count > capabilities->maximumAcross) || (cut->kind == 2 && count > capabilities->maximumAlong)) {
        qCInfo(lcPrintOutput, "The driver takes fewer cut positions than the piece's %zu: it prints without them", count);
        return;
    }
    const double pixels = dc.GetLogPixels();
    // Positions are measured from the piece's edge, but the driver needs them from the paper's.
    // With an offset of 1.0 inch, a cut at 2.0 is sent as 3.0 inches, converted to micrometres.
    const double offset = CutOffset(cut->kind, GetPrintSettings().align, dc.GetPhysicalWidth() / pixels,
                                    dc.GetPhysicalHeight() / pixels, width, height);
    std::vector<std::uint32_t> positions;
    for (const float position : cut->positions)
        positions.push_back(CutPositionMicrometres(position + offset));
    printing::SendCutPositions(*channel, cut->kind, positions);
}

void CPrintToPrinter::SendBackprint(PrinterDC& dc, CPage& page, std::int32_t copies)
{
    DriverChannel* channel = dc.GetDriverChannel();
    if (!channel || !IsOwnPrinterDriver(*channel))
        return;
    const QString text = GetBackprintText(page, copies, -1, -1);
    if (QueryBackprintSupport(*channel))
        SendBackprintText(*channel, text);
}

bool CPrintToPrinter::FinishDocument(bool success)
{
    PrinterDC* dc = m_context->GetDC();
    // The result tells whether ending or dropping worked, not whether the pages did: a failed job
    // that is dropped without trouble gives true, so callers must look at success themselves.
    if (success ? dc->EndDoc() : dc->AbortDoc())
        return true;
    return RecordLastError();
}
