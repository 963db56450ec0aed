// The two ways the printer back ends make jobs: one for the whole batch, or one per page or
// cut piece.

#include "print/output/printtoprinter.h"

#include "foundation/files/pathtext.h"
#include "print/output/printingdlg.h"
#include "print/output/printoutputlog.h"
#include "print/output/turnpicturefile.h"
#include "document/printsettings/printsettings.h"
#include "printing/printerdc.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/filechoice.h"
#include "shell/fileopendialog.h"

#include <QFileDialog>

// Decides when the printer's document starts and ends around the printing steps of the base class.
// For a batch, OpenOutput starts one document, the pages and pieces go into it, and FinishOutput
// ends or drops it. For single jobs, StartPageJob and EndPageJob enclose each whole page or piece.
// Both ways hand StartDoc a file path when printing to file and an empty one otherwise.
CPrintToPrinterOne::CPrintToPrinterOne(CTheDocument* document, bool toFile)
    : CPrintToPrinter(document, toFile)
{
}

bool CPrintToPrinterOne::OpenOutput(CPrintingDlg* progress)
{
    QString path;
    if (IsToFile()) {
        QFileDialog dialog(progress, QStringLiteral("Print to file"), GetPrintSettings().GetFilenamePath());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("prn"));
        // The filter text has the Windows form, label and pattern in turn with bars between them
        // and two at the end; Qt's dialog takes a list, hence the conversion.
        dialog.setNameFilters(NameFiltersOf(QStringLiteral("Print Files  (*.prn)|*.prn|") + LoadStringResource(IDS_ALL_FILES)
                                            + QStringLiteral(" (*.*)|*.*||")));
        const std::optional<QStringList> chosen = PresentFileChoice(dialog);
        // A cancelled choice ends the run without a word.
        if (!chosen || chosen->isEmpty())
            return false;
        path = chosen->front();
        if (progress)
            progress->SetFileText(path);
    }
    const QString name = GetFileTitleFromPath(GetJobTitle())
                         + QStringLiteral(" - ") + LoadStringResource(AFX_IDS_APP_TITLE);
    // The document must be open before the first page comes, as the page methods of this class
    // start none themselves.
    if (!GetContext().GetDC()->StartDoc(name, path))
        return RecordLastError();
    return true;
}

bool CPrintToPrinterOne::FinishOutput(CPrintingDlg*, bool success)
{
    return FinishDocument(success);
}

bool CPrintToPrinterOne::OutputWholePage(CPrintingDlg*, CPage& page, std::int32_t copies, std::int32_t)
{
    return PrintWholePage(page, copies);
}

bool CPrintToPrinterOne::PrintPageContext(CPrintingDlg*, CPage& page, std::int32_t copies, std::int32_t,
                                          std::int32_t, const CutSegment& segment, const CutInformation& cut)
{
    return PrintPiece(page, segment, copies, cut);
}

CPrintToPrinterIndividual::CPrintToPrinterIndividual(CTheDocument* document, bool toFile)
    : CPrintToPrinter(document, toFile)
{
}

bool CPrintToPrinterIndividual::WritesIntoOutputFolder() const
{
    return IsToFile();
}

bool CPrintToPrinterIndividual::EndPage(CPrintingDlg*, bool success)
{
    CPrintSettings& settings = GetPrintSettings();
    // The number moves on here and not in EndPageJob, which runs for each piece: a page cut in
    // three would otherwise use up three numbers. A failed page leaves the number as it was.
    if (IsToFile() && settings.filenameUse == 2 && success)
        ++settings.nextNumber;
    return true;
}

bool CPrintToPrinterIndividual::OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies,
                                                std::int32_t index)
{
    // Piece -1 stands for a page that is not cut; real pieces are numbered from 0.
    if (!StartPageJob(progress, page, copies, index, -1))
        return false;
    // The argument is evaluated first, so the page prints between the start and the end of its
    // job, and its result decides whether the document is kept or dropped.
    return EndPageJob(progress, PrintWholePage(page, copies));
}

bool CPrintToPrinterIndividual::PrintPageContext(CPrintingDlg* progress, CPage& page, std::int32_t copies,
                                                 std::int32_t index, std::int32_t piece, const CutSegment& segment,
                                                 const CutInformation& cut)
{
    if (!StartPageJob(progress, page, copies, index, piece))
        return false;
    // A page cut in four passes here four times and makes four documents; the first one that fails
    // stops the rest in PrintCutPieces.
    return EndPageJob(progress, PrintPiece(page, segment, copies, cut));
}

bool CPrintToPrinterIndividual::StartPageJob(CPrintingDlg* progress, CPage& page, std::int32_t copies,
                                             std::int32_t index, std::int32_t piece)
{
    const QString name = GetOutputName(page, copies, index, piece);
    const QString path = GetOutputPath(page, copies, index, piece);
    // The path of the job before must not linger: for a printer queue the empty path goes to
    // StartDoc and later tells EndPageJob that there is no file to turn.
    m_filePath.clear();
    if (IsToFile()) {
        m_filePath = path;
        if (progress)
            progress->SetFileText(path);
    }
    if (!GetContext().GetDC()->StartDoc(name, m_filePath))
        return RecordLastError();
    return true;
}

bool CPrintToPrinterIndividual::EndPageJob(CPrintingDlg* progress, bool success)
{
    // A page that failed drops its job, and the run stops on its failure.
    if (!FinishDocument(success) || !success)
        return false;
    // The turn is read and applied only after FinishDocument, when the document has ended and the
    // driver has no more pages to write into the file.
    const float turn = GetContext().GetAfterTurn();
    if (m_filePath.isEmpty() || turn == 0.0f)
        return true;
    // The driver wrote the page on paper turned from the user's: its picture is turned back.
    if (progress) {
        progress->SetFileText(m_filePath + QStringLiteral(", 90\u00b0"));
        // Turning the picture keeps this thread busy, so the new text is painted at once instead
        // of waiting for the event loop.
        progress->repaint();
    }
    const HRESULT hr = TurnPictureFile(m_filePath, turn);
    // A picture that cannot be turned fails the page, even though its document has already ended
    // well.
    return SUCCEEDED(hr) || RecordError(hr, false);
}
