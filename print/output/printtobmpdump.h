#pragma once

#include "document/images/bmpdumpplugin.h"
#include "foundation/graphics/sharpenvalues.h"
#include "oleauto/variantvalue.h"
#include "print/output/printto.h"
#include "print/output/renderedpagefiles.h"
#include "render/pagedigest.h"
#include "storage/comptr.h"

#include <QString>

#include <cstdint>
#include <vector>

class CBmpDumpInfoSource;
struct CutSegment;

// The back end for a printer plug-in. The plug-in decides where each picture goes and in what
// form; the back end draws each page, or each part of a page cut in pieces, into that file and keeps
// the plug-in informed of the job, its pages and the files as they are made. A plug-in's
// failure reaches the user as soon as it happens, so the run's closing report does not repeat
// it. User-interface thread only.
class CPrintToBmpDump final : public CPrintTo {
public:
    explicit CPrintToBmpDump(CTheDocument* document);
    ~CPrintToBmpDump() override;

    bool StartJob(const QString& jobTitle, CInfoSource& infoSource) override;
    // Its cutter batches go to a file.
    bool WritesCutterBatchFile() const override;
    bool OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly, std::int32_t copies,
                    std::int32_t index) override;
    bool EndJob(bool success) override;
    // The plug-in's paper width, which the cutter's header page is made for.
    float GetHeaderSize() override;

    // One image of a page: the whole page, or one piece (number -1 when the page has one).
    // True when every file of it reached the plug-in and the run was not aborted.
    bool OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index);
    bool OutputPiece(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                     std::int32_t pieceNumber, const CutSegment& piece);
    // The quarter turns the writer gives an image, from whether it must be turned to fit the
    // plug-in's paper and how the plug-in wants turns made.
    std::int32_t ChooseTurns(bool needTurn) const;

    // Shows the plug-in's own text for a failure, else the system's, else the code.
    void ShowPlugInError(HRESULT code);

    // Numbers the copies of a file written once for several, where the plug-in's path marks
    // the copy number with "#copy#": the file becomes copy 1 (replacing a file of that name)
    // and copies 2 to copies are copied from it. The path of copy 1, or empty after the
    // failure is recorded.
    QString MakeCopyFiles(const QString& path, std::int32_t copies);

private:
    // The fitting of one image worked out from the plug-in's paper: the sizes are inches.
    struct ImageLayout;

    // The pieces the page's cut marks make of it.
    static std::vector<CutSegment> PiecesOf(CPage& page);
    bool BeginPlugInPage(CPage& page, std::int32_t imageCount, std::int32_t copies);
    void EndPlugInPage(bool succeeded);
    bool OutputPieces(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index);
    bool OutputImage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                     std::int32_t pieceNumber, const CutSegment* piece);
    bool LayOutImage(CPage& page, const CutSegment* piece, ImageLayout& layout);
    // The image's file at path: copied from one written before when the digest allows,
    // else rendered and written; then handed to the plug-in.
    bool DeliverImage(CPrintingDlg* progress, CPage& page, const CutSegment* piece, const ImageLayout& layout,
                      const PageDigest& digest, const QString& imageName, std::int32_t copies, std::int32_t index,
                      std::int32_t copiesArgument, QString& path);
    // Fails the step: the plug-in's failure shown now and recorded as reported.
    bool PlugInFailed(HRESULT code);
    void FillPageFields(CPage& page);

    ComPtr<IBmpDumpPlugIn> m_plugIn;
    ComPtr<IBmpDumpPlugIn2> m_plugIn2;
    ComPtr<IBmpDumpPageSize> m_pageSize;
    ComPtr<IBmpDumpPageSize2> m_pageSize2;
    BmpDumpOutputFormat m_outputFormat;
    BmpDumpPageInfo m_pageInfo;
    ComPtr<CBmpDumpInfoSource> m_infoSource;
    oleauto::Variant m_lut;
    SharpenValues m_sharpen{false, 3, 100};
    // The files this print command wrote, by the picture they show, for copying again.
    RenderedPageFiles m_renderedFiles;
};
