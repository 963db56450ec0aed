#pragma once

#include "print/output/printto.h"
#include "print/output/printtopdf.h"

#include <memory>

// The back end that writes a print run as one PDF file in the PDF folder: each page, or each
// cut piece of one, becomes a PDF page (its copies share one picture), and the file keeps its
// name only when the run ends well and wrote a page: a PDF without pages is no valid file.
// User-interface thread only.
class CPrintToPdf final : public CPrintTo {
public:
    explicit CPrintToPdf(CTheDocument* document);

    bool IsPdfOutput() override;
    // Makes the PDF folder; a folder that cannot be made fails the run before it starts.
    bool Prepare(const QString& jobTitle) override;
    bool WritesIntoOutputFolder() const override;
    bool OpenOutput(CPrintingDlg* progress) override;
    bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly, std::int32_t copies,
                    std::int32_t index) override;
    bool FinishOutput(CPrintingDlg* progress, bool success) override;

private:
    // The page drawn inside frame as copies PDF pages; false on abort or a failure, which is
    // recorded.
    bool OutputFrame(CPage& page, const qyvImage::TQyvFrame& frame, std::int32_t copies);

    CPdf m_pdf;
    std::int32_t m_pagesWritten = 0;
};

// The factory's step for the PDF output kind.
std::unique_ptr<CPrintTo> CreatePdfBackEnd(CTheDocument* document);
