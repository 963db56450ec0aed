#pragma once

#include "foundation/graphics/sharpenvalues.h"
#include "oleauto/variantvalue.h"
#include "print/output/printto.h"
#include "print/output/renderedpagefiles.h"

#include <cstdint>

struct CutSegment;

// The back end for bitmap files: a page, or each piece of a page cut at its marks, becomes a
// file of its own, in the folder, resolution and format the print settings keep for bitmaps.
// A picture is rendered once per run: later pages with the same digest are copies of the
// first file, and pages the cache may keep are copied from the print page cache across runs.
class CPrintToBitmap final : public CPrintTo {
public:
    // The LUT and the sharpening are the print settings' at creation.
    explicit CPrintToBitmap(CTheDocument* document);
    ~CPrintToBitmap() override;

    // Makes the folder and tells the page cache which resolution, format and quality the
    // files it holds for this run are made with.
    bool Prepare(const QString& jobTitle) override;
    bool WritesIntoOutputFolder() const override;
    bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly, std::int32_t copies,
                    std::int32_t index) override;
    // Counts the sequential file number on for a page that was printed.
    bool EndPage(CPrintingDlg* progress, bool printed) override;

private:
    bool OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index);
    bool OutputPiece(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index, std::int32_t number,
                     const CutSegment& piece);
    // The common core: piece is null for the whole page, whose number is then -1.
    bool OutputFile(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index, std::int32_t number,
                    const CutSegment* piece);
    // Renders the page (or the piece) at the bitmap resolution and writes it to path.
    bool RenderToFile(CPage& page, const CutSegment* piece, const QString& path);

    oleauto::Variant m_lut;
    SharpenValues m_sharpen;
    RenderedPageFiles m_renderedFiles;
};
