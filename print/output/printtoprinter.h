#pragma once

#include "document/templates/cutmarks.h"
#include "print/output/pgcontext.h"
#include "print/output/printto.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace printing {
class PrinterDC;
}

// The back ends that print on a printer queue, or into the files its driver writes: a page
// context opens the printer and sets the paper for each page or cut piece; with the program's
// own driver the cut positions and the backprint text go to the driver with each page.
class CPrintToPrinter : public CPrintTo {
public:
    bool Prepare(const QString& jobTitle) override;
    bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly, std::int32_t copies,
                    std::int32_t index) override;
    bool EndJob(bool success) override;

protected:
    CPrintToPrinter(CTheDocument* document, bool toFile);

    // A page without cut pieces.
    virtual bool OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index) = 0;
    // Cut piece number piece of the page.
    virtual bool PrintPageContext(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                                  std::int32_t piece, const CutSegment& segment, const CutInformation& cut) = 0;

    bool PrintWholePage(CPage& page, std::int32_t copies);
    bool PrintPiece(CPage& page, const CutSegment& segment, std::int32_t copies, const CutInformation& cut);
    // Ends the page context's document; with success false it is dropped.
    bool FinishDocument(bool success);

    bool IsToFile() const { return m_toFile; }
    // The job's title as the run began it.
    const QString& GetJobTitle() const { return m_jobTitle; }
    CPgContext& GetContext() { return *m_context; }

private:
    bool PrintCutPieces(CPrintingDlg* progress, CPage& page, PageCounter* counter, std::int32_t copies,
                        std::int32_t index, const CCutMarks& marks);
    // Prints the page (or the piece of it in frame) on the prepared context, as many times as
    // the copies ask.
    bool PrintOnContext(CPage& page, printing::PrinterDC* dc, const qyvImage::TQyvFrame* frame, float width,
                        float height, const CutInformation* cut);
    void SendCutPositions(printing::PrinterDC& dc, const CutInformation* cut, float width, float height);
    void SendBackprint(printing::PrinterDC& dc, CPage& page, std::int32_t copies);

    bool m_toFile;
    QString m_jobTitle;
    std::unique_ptr<CPgContext> m_context;
};

// A batch goes to the printer as a single job.
class CPrintToPrinterOne final : public CPrintToPrinter {
public:
    CPrintToPrinterOne(CTheDocument* document, bool toFile);

    bool OpenOutput(CPrintingDlg* progress) override;
    bool FinishOutput(CPrintingDlg* progress, bool success) override;

private:
    bool OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index) override;
    bool PrintPageContext(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                          std::int32_t piece, const CutSegment& segment, const CutInformation& cut) override;
};

// Each page, or each piece of a page cut at its marks, goes to the printer as a job alone.
class CPrintToPrinterIndividual final : public CPrintToPrinter {
public:
    CPrintToPrinterIndividual(CTheDocument* document, bool toFile);

    // To file, each page's file goes into the printer's folder.
    bool WritesIntoOutputFolder() const override;
    bool EndPage(CPrintingDlg* progress, bool success) override;

private:
    bool OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index) override;
    bool PrintPageContext(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                          std::int32_t piece, const CutSegment& segment, const CutInformation& cut) override;
    bool StartPageJob(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                      std::int32_t piece);
    bool EndPageJob(CPrintingDlg* progress, bool success);

    QString m_filePath;
};
