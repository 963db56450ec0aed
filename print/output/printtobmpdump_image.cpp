// The printer plug-in back end: one image of a page, fitted to the plug-in's paper, rendered
// or copied from a file written before, and handed to the plug-in.

#include "print/output/printtobmpdump.h"

#include "document/templates/cutmarks.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"
#include "print/output/bmpdumpinfosource.h"
#include "print/output/makecopyfiles.h"
#include "print/output/pagesizeininches.h"
#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printoutputlog.h"
#include "print/output/printpump.h"
#include "print/output/writebitmapfile.h"
#include "print/pagecache/printpagecache.h"
#include "document/printsettings/cutter.h"
#include "document/printsettings/printsettings.h"
#include "render/devicecontexts.h"
#include "render/page.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"

#include "icm/painterdc.h"


#include <cerrno>
#include <utility>

// LayOutImage fills this once per image, and OutputImage and DeliverImage then read it. The inch
// and pixel sizes are those before the turn; only the told sizes are those after it.
struct CPrintToBmpDump::ImageLayout {
    // The image's own size, the cutter's strip included.
    double width = 0.0;
    double height = 0.0;
    // From 0 to 3. The bitmap is drawn unturned and the file writer makes the turns.
    std::int32_t quarterTurns = 0;
    // The size the plug-in is told: that of the written, turned file.
    float toldWidth = 0.0f;
    float toldHeight = 0.0f;
    // The size of the whole bitmap, with the cutter's strip and any side the plug-in fixes.
    std::int32_t pixelWidth = 0;
    std::int32_t pixelHeight = 0;
    // Where the page is drawn in the bitmap: all of it, less the cutter's strip.
    QRect area;
    // The size of the area in inches, worked back from its pixels.
    FrameSize paper;
    // One or three quarter turns swap width and height; a half turn leaves them as they are.
    bool turned() const { return quarterTurns % 2 != 0; }
};

namespace {

// The axis tells which side of a piece the cutter's strip lengthens: the width for columns, the
// height for rows.
constexpr std::int32_t kCutIntoColumns = CCutMarks::kAxisHorizontal;
constexpr std::int32_t kCutIntoRows = CCutMarks::kAxisVertical;

// The mode says which side of the finished file the plug-in's across size belongs to: the width in
// mode 1, the height in mode 2. Mode 0 leaves the size open.
constexpr std::int32_t kSizeFree = 0;
constexpr std::int32_t kSizeWidthFixed = 1;
constexpr std::int32_t kSizeHeightFixed = 2;

// These are bits and can be set together: 3 fixes both sides.
constexpr std::uint32_t kFixAcross = 1;
constexpr std::uint32_t kFixLength = 2;

// Whether an image of width × height must be turned to go across paper of the size: the
// side that fits across goes across, and of two that both fit, or neither, the shorter.
bool NeedsTurn(std::int32_t sizeMode, double across, double width, double height)
{
    // With the paper's height fixed, the sides swap roles.
    if (sizeMode != kSizeWidthFixed)
        std::swap(width, height);
    // From here on, width means the side that lies across the paper if nothing is turned.
    const bool widthFits = across >= width;
    const bool heightFits = across >= height;
    // When both sides fit, the longer one is laid across, which uses less of the length: 8 × 10 on
    // paper 24 across is turned, so that 10 goes across. Equal sides are left alone.
    if (widthFits && heightFits)
        return height > width;
    if (widthFits)
        return false;
    if (heightFits)
        return true;
    // When neither side fits, the shorter one goes across: 30 × 20 on paper 16 across is turned.
    return width > height;
}

// Where a path given for several copies takes each copy's number.
const QString kCopyNumberCode = QStringLiteral("#copy#");

// Each occurrence of the code is replaced, so "a#copy#.bmp" with number 2 becomes "a2.bmp". A path
// without the code comes back unchanged.
QString CopyPath(QString path, std::int32_t number)
{
    return path.replace(kCopyNumberCode, QString::number(number));
}

} // namespace

// Gives 0 or 2 for an image that stays upright and 1 or 3 for one that is turned, so whether the
// sides swap follows from needTurn alone.
std::int32_t CPrintToBmpDump::ChooseTurns(bool needTurn) const
{
    const bool halfTurn = m_pageInfo.halfTurn != 0;
    if (!needTurn)
        return halfTurn ? 2 : 0;
    // The cutter takes 3 whatever the plug-in says about the reverse turn; without the cutter, a
    // reverse turn gives 1.
    std::int32_t turns = GetPrintSettings().printCutter || m_pageInfo.reverseTurn == 0 ? 3 : 1;
    // A half turn on top changes 3 into 1 and 1 into 3, so the sides stay swapped.
    if (halfTurn)
        turns = (turns + 2) % 4;
    return turns;
}

bool CPrintToBmpDump::OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index)
{
    return OutputImage(progress, page, copies, index, -1, nullptr);
}

bool CPrintToBmpDump::OutputPiece(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                                  std::int32_t pieceNumber, const CutSegment& piece)
{
    return OutputImage(progress, page, copies, index, pieceNumber, &piece);
}

bool CPrintToBmpDump::LayOutImage(CPage& page, const CutSegment* piece, ImageLayout& layout)
{
    // A piece's frame is taken as inches without converting, because PiecesOf asks for the pieces
    // in inches.
    const PageInches own = piece ? PageInches{float(piece->frame.width), float(piece->frame.height)}
                                 : PageSizeInInches(page.GetPageSize());
    layout.width = own.width;
    layout.height = own.height;
    // The plug-in is asked again for each image, with the image's size before any strip is added,
    // and the newer interface is preferred. The answer replaces m_pageInfo, which ChooseTurns and
    // DeliverImage read as well, so an image must be delivered before the next one is laid out.
    if (m_pageSize2 || m_pageSize) {
        const HRESULT hr = m_pageSize2 ? m_pageSize2->GetPageInfo(float(layout.width), float(layout.height), &m_pageInfo)
                                       : m_pageSize->GetPageInfo(float(layout.width), float(layout.height), &m_pageInfo);
        if (FAILED(hr))
            return PlugInFailed(hr);
    }
    const BmpDumpPageInfo& info = m_pageInfo;
    const double across = info.acrossSize;
    CPrintSettings& settings = GetPrintSettings();
    // Only a piece can have a strip; a whole page is laid out without the cutter.
    CPrint::CCutter* cutter = piece && settings.printCutter ? settings.GetCutter() : nullptr;
    const double strip = cutter ? cutter->GetStripWidth() : 0.0;
    const bool rows = piece && piece->axis == kCutIntoRows;
    const bool columns = piece && piece->axis == kCutIntoColumns;

    // Here the cut decides the turn and not the fit. On paper of fixed width, a row of 10 × 4 with
    // a strip of 0.5 becomes 10 × 4.5 and stays upright, while a column of 10 × 4 becomes 10.5 × 4
    // and is turned, so that 10.5 lies along the feed.
    if (cutter && (info.sizeMode == kSizeWidthFixed || info.sizeMode == kSizeHeightFixed)) {
        // The strip runs along the cut, so it lengthens the piece across the cut, and the
        // piece goes so that the strip runs along the feed.
        if (rows)
            layout.height += strip;
        if (columns)
            layout.width += strip;
        const bool alongFeed = (info.sizeMode == kSizeWidthFixed && rows) || (info.sizeMode == kSizeHeightFixed && columns);
        layout.quarterTurns = alongFeed ? 0 : ChooseTurns(true);
    } else if (across == 0.0 || info.sizeMode == kSizeFree) {
        layout.quarterTurns = 0;
    } else {
        layout.quarterTurns = ChooseTurns(NeedsTurn(info.sizeMode, across, layout.width, layout.height));
    }

    // These are the bitmap's sides before the turn. The sizes kept in the layout stay free of the
    // fixed values applied below.
    double w = layout.width;
    double h = layout.height;
    const bool turned = layout.turned();
    if (info.sizeMode == kSizeWidthFixed) {
        // The fixed size belongs to the finished file, so for a turned image it goes to the other
        // side. On paper 24 across, a turned 10 × 23.5 gets h = 24, which is the width once the
        // file is turned.
        if (info.fixedFlags & kFixAcross)
            (turned ? h : w) = across;
        if (info.fixedFlags & kFixLength)
            (turned ? w : h) = info.fixedLength;
    } else if (info.sizeMode == kSizeHeightFixed) {
        if (info.fixedFlags & kFixAcross)
            (turned ? w : h) = across;
        if (info.fixedFlags & kFixLength)
            (turned ? h : w) = info.fixedLength;
    }
    // The turned image of that example, with w = 10 and h = 24, is told to the plug-in as 24 × 10.
    layout.toldWidth = float(turned ? h : w);
    layout.toldHeight = float(turned ? w : h);

    // DeliverImage reads the resolution in the same way, so the pixels here and the bitmap's own
    // dpi agree.
    const float dpi = float(std::int16_t(m_outputFormat.dpi));
    layout.pixelWidth = std::int32_t(dpi * float(w));
    layout.pixelHeight = std::int32_t(dpi * float(h));
    layout.area = QRect(0, 0, layout.pixelWidth, layout.pixelHeight);
    if (cutter) {
        const auto stripPixels = std::int32_t(strip * double(dpi));
        const bool stripFirst = cutter->IsOtherSide();
        if (rows)
            layout.area.setCoords(0, stripFirst ? stripPixels : 0, layout.pixelWidth - 1,
                                  (stripFirst ? layout.pixelHeight : layout.pixelHeight - stripPixels) - 1);
        else if (columns)
            layout.area.setCoords(stripFirst ? stripPixels : 0, 0,
                                  (stripFirst ? layout.pixelWidth : layout.pixelWidth - stripPixels) - 1,
                                  layout.pixelHeight - 1);
    }
    // Taken from the area and not from the bitmap, so the piece keeps its scale: 3000 × 1200
    // pixels at 300 dpi are 10 × 4 inches again.
    layout.paper = {qyvImage::kUnitInches, layout.area.width() / double(dpi), layout.area.height() / double(dpi), 0.0};
    return true;
}

bool CPrintToBmpDump::OutputImage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                                  std::int32_t pieceNumber, const CutSegment* piece)
{
    const QString imageName = GetOutputName(page, copies, index, pieceNumber);
    const QString fileTitle = GetFileTitleFromPath(GetOutputPath(page, copies, index, pieceNumber));
    ImageLayout layout;
    // The layout must come first, since the plug-in is given the finished size when it is asked
    // for a path.
    if (!LayOutImage(page, piece, layout))
        return false;
    // Done before the path is asked for, so the plug-in can already read this page's fields.
    if (m_infoSource)
        m_infoSource->RefreshNamedFields(page);

    CPrintSettings& settings = GetPrintSettings();
    // A piece printed with the cutter carries its barcode strip, so its file is not the
    // picture of the piece alone and is neither reused nor kept.
    const bool withStrip = piece && settings.printCutter;
    PageDigest digest{};
    if (!settings.rerenderCopies && !withStrip)
        digest = ComputePageDigest(page, piece ? piece->frame : kWholePageTarget);
    std::int32_t passes = 1;
    // With 3 copies and copy files on, there are 3 passes that each ask for a path for one copy,
    // and the later ones can find the first file by its digest. Otherwise one path is asked for,
    // for all 3.
    std::int32_t copiesArgument = copies;
    if (!settings.rerenderCopies && settings.copyFiles && copies > 1) {
        passes = copies;
        copiesArgument = 1;
    }

    for (std::int32_t pass = 0; pass < passes; ++pass) {
        const oleauto::ScopedBstr backprint(GetBackprintText(page, copies, index, pieceNumber));
        BSTR given = nullptr;
        const HRESULT hr = m_plugIn->GetImagePath(oleauto::ScopedBstr(imageName), oleauto::ScopedBstr(fileTitle), backprint,
                                                  layout.toldWidth, layout.toldHeight, copiesArgument, &given);
        // The string is converted and freed before the result is looked at, so a failing call that
        // still returned one leaks nothing. SysFreeString accepts null.
        QString path = oleauto::ToQString(given);
        SysFreeString(given);
        if (FAILED(hr))
            return PlugInFailed(hr);
        if (progress)
            progress->SetFileText(path);
        // The folder in the plug-in's path may not exist yet, and both copying and writing need
        // it.
        if (!CreateFolderPath(GetFolderFromPath(path)))
            return RecordLastError();
        if (!DeliverImage(progress, page, piece, layout, digest, imageName, copies, index, copiesArgument, path))
            return false;
        // DeliverImage may have changed the path to that of copy 1, so the file remembered is one
        // that exists under that name.
        m_renderedFiles.Remember(digest, path, page.KeepInPageCache());
        PumpPrintMessages();
    }
    // A cancel that arrives while messages are handled makes the image count as failed, which ends
    // the page, although its files have been delivered.
    return !PrintAbortFlag();
}

bool CPrintToBmpDump::DeliverImage(CPrintingDlg*, CPage& page, const CutSegment* piece, const ImageLayout& layout,
                                   const PageDigest& digest, const QString& imageName, std::int32_t copies,
                                   std::int32_t index, std::int32_t copiesArgument, QString& path)
{
    CPrintSettings& settings = GetPrintSettings();
    // A copied file skips drawing and writing and goes straight to the plug-in's notice below.
    const bool copied = m_renderedFiles.CopyTo(digest, path);
    if (!copied) {
        CPrintTo::CBitmapDC bitmap;
        const float dpi = float(std::int16_t(m_outputFormat.dpi));
        // Cleared so that an older value is not taken for the reason of a failed creation.
        errno = 0;
        if (!bitmap.CreateForDisplay(int(dpi), int(dpi), layout.pixelWidth, layout.pixelHeight)) {
            qCWarning(lcPrintOutput, "No bitmap of %d x %d pixels for the printer plug-in", layout.pixelWidth,
                      layout.pixelHeight);
            // A bitmap the size of a page is refused for want of memory when the system says
            // nothing else.
            if (errno == 0)
                errno = ENOMEM;
            return RecordLastError();
        }
        // A failed rendering is only noted at first. The cutter still gets its line for the image,
        // and the check before the writing then returns false.
        bool rendered = true;
        try {
            // The DC ends with this block, before the barcode is drawn on the same bitmap.
            const std::unique_ptr<icm::PainterDc> dc = MakeScreenDc(bitmap.Get());
            ThePrinterDevice device(dc.get(), settings.align);
            // The area and the paper both leave out the strip, so the page is not scaled into it.
            if (piece)
                RenderPrintPage(device, layout.area, page, layout.paper, piece->frame, 0);
            else
                RenderPrintPageAtSize(device, layout.area, page, layout.paper, 0);
        } catch (...) {
            RecordCurrentException(QStringLiteral("A page for the printer plug-in did not render"));
            rendered = false;
        }
        if (piece && settings.printCutter) {
            if (CPrint::CCutter* cutter = settings.GetCutter()) {
                // The label is either this image's name, piece number included, or the name of the
                // page, which the piece number -1 gives.
                const QString label = cutter->UsesPageFileText() ? imageName : GetOutputName(page, copies, index, -1);
                const double strip = cutter->GetStripWidth();
                const bool rows = piece->axis == kCutIntoRows;
                // This is the side that lies along the feed, strip included. An upright row of 10
                // × 4.5 gives 4.5 and a turned column of 10.5 × 4 gives 10.5; less a strip of 0.5,
                // the cutter is told 4 and 10.
                const double along = m_pageInfo.sizeMode == kSizeWidthFixed ? (layout.turned() ? layout.width : layout.height)
                                                                            : (layout.turned() ? layout.height : layout.width);
                if (!cutter->WritePageLine(label, float(along - strip), copiesArgument))
                    return RecordLastError();
                const bool first = cutter->IsOtherSide();
                // This must match the side LayOutImage kept free, which is chosen by the same
                // IsOtherSide. If the two differed, the barcode would land on the picture.
                const std::int32_t side = rows ? (first ? CPrint::CCutter::kStripTop : CPrint::CCutter::kStripBottom)
                                               : (first ? CPrint::CCutter::kStripLeft : CPrint::CCutter::kStripRight);
                const qyvImage::DeviceRect area{layout.area.left(), layout.area.top(), layout.area.right() + 1,
                                                layout.area.bottom() + 1};
                cutter->DrawBarcode(*bitmap.Get(), area, layout.paper, side);
            }
        }
        // An image that was cancelled or did not render stops here, with no file written and no
        // ImageDone sent for it.
        if (PrintAbortFlag() || !rendered)
            return false;
        try {
            // The turns are made while writing, so the file comes out in the size the plug-in was
            // told.
            WriteBitmapFile(bitmap, path, m_lut, m_sharpen, m_outputFormat.format, m_outputFormat.quality,
                            settings.mirror, layout.quarterTurns);
        } catch (...) {
            // The plug-in's page and the cutter's pieces are ended by the page loop, which
            // only a failed image reaches.
            if (const HRESULT hr = m_plugIn->ImageDone(oleauto::ScopedBstr(path), false); FAILED(hr))
                qCWarning(lcPrintOutput, "The printer plug-in failed to take back an image (0x%08x)", unsigned(hr));
            // This is still inside the handler, so what is recorded is the writer's exception,
            // even when the plug-in's call above failed too.
            return RecordCurrentException(QStringLiteral("A page for the printer plug-in could not be written"));
        }
    }
    // Rendered and copied files both pass here. The plug-in gets the path as it gave it, with any
    // "#copy#" still in it, as the numbering follows afterwards.
    if (const HRESULT hr = m_plugIn->ImageDone(oleauto::ScopedBstr(path), true); FAILED(hr))
        return PlugInFailed(hr);
    // Copies are made here only when one file stands for several and the path has a place for the
    // number. The caller then goes on with the path of copy 1.
    if (copiesArgument > 1 && path.contains(kCopyNumberCode)) {
        path = MakeCopyFiles(path, copiesArgument);
        // The files the plug-in was promised are not all there: the run has failed.
        if (path.isEmpty())
            return false;
    }
    return true;
}

QString CPrintToBmpDump::MakeCopyFiles(const QString& path, std::int32_t copies)
{
    // The leading :: picks the free function; without it the name would find this method. It asks
    // the lambda for the path of each number: "p#copy#.bmp" gives p1.bmp for 1 and p2.bmp for 2.
    // The lambda holds path by reference, so it must not be used after this call.
    return ::MakeCopyFiles(*this, path, copies, [&path](std::int32_t number) { return CopyPath(path, number); });
}
