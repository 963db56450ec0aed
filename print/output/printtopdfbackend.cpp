/*
 * Carries a print run into one PDF file by way of m_pdf. OpenOutput must come first, since it
 * begins the file that OutputPage adds whole pages or cut pieces to; FinishOutput then has it kept
 * or deleted. What m_pdf raises is caught here and turned into the result of
 * RecordCurrentException. The count in m_pagesWritten, restarted at each opening, settles at the
 * end whether there is anything to keep.
 */
#include "print/output/printtopdfbackend.h"

#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printoutputlog.h"
#include "print/output/printpump.h"
#include "document/printsettings/printsettings.h"
#include "render/page.h"


CPrintToPdf::CPrintToPdf(CTheDocument* document)
    : CPrintTo(document)
    , m_pdf(document)
{
}

bool CPrintToPdf::IsPdfOutput()
{
    return true;
}

bool CPrintToPdf::WritesIntoOutputFolder() const
{
    return true;
}

bool CPrintToPdf::Prepare(const QString&)
{
    return CreateOutputFolder();
}

bool CPrintToPdf::OpenOutput(CPrintingDlg* progress)
{
    try {
        m_pagesWritten = 0;
        m_pdf.Begin();
        // Until the run ends the PDF has no name of its own; the dialog must not go on showing
        // the file of an earlier batch.
        if (progress)
            progress->SetFileText(m_pdf.GetTemporaryPath());
        return true;
    } catch (...) {
        return RecordCurrentException(QStringLiteral("Writing the PDF failed"));
    }
}

bool CPrintToPdf::OutputPage(CPrintingDlg*, CPage& page, PageCounter*, bool, std::int32_t copies, std::int32_t)
{
    CPrintSettings& settings = GetPrintSettings();
    const CCutMarks marks = page.GetCutMarks();
    // With the cutter on, even a page without marks goes through Render below.
    if (!settings.cutMarksOn || (marks.IsEmpty() && !settings.printCutter)) {
        return OutputFrame(page, WholePageFrame(page), copies);
    }
    // The cut pieces become PDF pages of their own, each of its piece's size.
    const FrameSize size = page.GetPageSize();
    const double width = qyvImage::ConvertUnits(size.width, size.unit, qyvImage::kUnitInches);
    const double height = qyvImage::ConvertUnits(size.height, size.unit, qyvImage::kUnitInches);
    // Each piece gets its copies before the next piece starts: two pieces in three copies come out
    // as 1, 1, 1, 2, 2, 2.
    for (const CutSegment& piece : marks.Render(qyvImage::kUnitInches, float(width), float(height))) {
        if (OutputFrame(page, piece.frame, copies))
            continue;
        if (settings.printCutter) {
            if (CPrint::CCutter* cutter = settings.GetCutter())
                cutter->EndPieces(false);
        }
        return false;
    }
    return true;
}

bool CPrintToPdf::OutputFrame(CPage& page, const qyvImage::TQyvFrame& frame, std::int32_t copies)
{
    if (PrintAbortFlag())
        return false;
    try {
        // A negative count is raised to 0 before the cast; -1 would otherwise become 4294967295
        // copies.
        m_pdf.AddPage(page, frame, std::uint32_t(std::max(copies, 0)));
        // Counted only once AddPage has returned, and per frame, not per copy.
        ++m_pagesWritten;
    } catch (...) {
        return RecordCurrentException(QStringLiteral("Writing the PDF failed"));
    }
    if (PrintAbortFlag())
        return false;
    // Messages handled here may set the abort flag, so it is read once more afterwards.
    PumpPrintMessages();
    return !PrintAbortFlag();
}

bool CPrintToPdf::FinishOutput(CPrintingDlg* progress, bool success)
{
    // A run whose pages were all left out (none had a design) has nothing to keep.
    const bool keep = success && m_pagesWritten > 0;
    if (success && !keep)
        qCInfo(lcPrintOutput) << "No PDF file written: the run printed no page";
    try {
        // A failed run also comes through here, with keep false, so that its temporary file is
        // deleted.
        const QString path = m_pdf.Finish(keep);
        if (keep && progress)
            progress->SetFileText(path);
        return success;
    } catch (...) {
        return RecordCurrentException(QStringLiteral("Writing the PDF failed"));
    }
}

std::unique_ptr<CPrintTo> CreatePdfBackEnd(CTheDocument* document)
{
    return std::make_unique<CPrintToPdf>(document);
}
