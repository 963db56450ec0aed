// The bitmap file back end.

#include "print/output/printtobitmap.h"

#include "document/templates/cutmarks.h"
#include "foundation/archive/md5.h"
#include "foundation/files/filesystem.h"
#include "icm/painterdc.h"
#include "imaging/units.h"
#include "print/output/makecopyfiles.h"
#include "print/output/pagesizeininches.h"
#include "print/output/printabort.h"
#include "print/output/printingdlg.h"
#include "print/output/printoutputlog.h"
#include "print/output/printpump.h"
#include "print/output/writebitmapfile.h"
#include "print/pagecache/printpagecache.h"
#include "document/printsettings/printsettings.h"
#include "render/devicecontexts.h"
#include "render/page.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"
#include "resources/stringtable.h"

#include <QtEndian>

#include <array>
#include <cerrno>

namespace {

// The page's own frame, as the digest and the render entries take it.

// The resolution, format and quality, then the rest of what the written file is made with
// (mirror, turn, sharpening and the LUT's table), as the page cache's device tag: a cached
// file is the file as written, so files made with other values are never handed to this run.
PageDigest DeviceTag(const CPrintSettings& settings)
{
    // The hash takes the nine numbers first and the bytes of the LUT's table last. With no LUT
    // chosen the table stays empty, which adds a length of 0 and no bytes.
    MD5Context md5;
    const QByteArray lut = settings.lutId.isEmpty() ? QByteArray() : settings.luts.Find(CObjectID(settings.lutId)).table;
    // Flags are widened to 0 or 1, so each value fills exactly four bytes and neighbours cannot
    // run together. The table's length is among them, which fixes where the numbers end and the
    // table begins.
    for (const std::int32_t value : {settings.bitmapDpi, settings.bitmapFormat, settings.bitmapQuality,
             std::int32_t(settings.mirror), settings.bitmapRotation, std::int32_t(settings.sharpen.on),
             std::int32_t(settings.sharpen.kernel), std::int32_t(settings.sharpen.strength), std::int32_t(lut.size())}) {
        std::array<std::uint8_t, 4> bytes{};
        // The byte order is fixed, so the same settings give the same tag whatever the machine's
        // own order is.
        qToLittleEndian(value, bytes.data());
        md5.Update(bytes.data(), bytes.size());
    }
    md5.Update(lut.constData(), std::size_t(lut.size()));
    PageDigest tag{};
    md5.Final(tag);
    return tag;
}

} // namespace

// The table and the sharpening are taken from the settings here, while Prepare hashes the settings
// again. They must not change in between, or the tag would describe other files than the ones
// written.
CPrintToBitmap::CPrintToBitmap(CTheDocument* document)
    : CPrintTo(document)
{
    const CPrintSettings& settings = GetPrintSettings();
    if (!settings.lutId.isEmpty())
        settings.luts.Find(CObjectID(settings.lutId)).GetTable(m_lut.Receive());
    m_sharpen = settings.sharpen;
}

CPrintToBitmap::~CPrintToBitmap() = default;

bool CPrintToBitmap::WritesIntoOutputFolder() const
{
    return true;
}

bool CPrintToBitmap::Prepare(const QString&)
{
    // A folder that cannot be made ends the preparation before the cache's tag is touched.
    if (!CreateOutputFolder())
        return false;
    GetPrintPageCache().SetDeviceTag(DeviceTag(GetPrintSettings()));
    return true;
}

bool CPrintToBitmap::OutputPage(CPrintingDlg* progress, CPage& page, PageCounter*, bool, std::int32_t copies,
                                std::int32_t index)
{
    // Cutting takes both the setting and at least one mark; otherwise the page becomes one file
    // with piece number -1.
    const CCutMarks marks = page.GetCutMarks();
    if (!GetPrintSettings().cutMarksOn || marks.IsEmpty())
        return OutputWholePage(progress, page, copies, index);
    const PageInches size = PageSizeInInches(page.GetPageSize());
    // A piece's place in this list, counted from 0, becomes its number in the file name. The first
    // piece that fails ends the page, and files written before it stay where they are.
    const std::vector<CutSegment> pieces = marks.Render(qyvImage::kUnitInches, size.width, size.height);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (!OutputPiece(progress, page, copies, index, std::int32_t(i), pieces[i]))
            return false;
    return true;
}

bool CPrintToBitmap::EndPage(CPrintingDlg*, bool printed)
{
    // One call moves the number on by one, however many pieces or copies the page was written as,
    // and a page that was not printed leaves it free for the next.
    CPrintSettings& settings = GetPrintSettings();
    if (settings.filenameUse == 2 && printed)
        ++settings.nextNumber;
    return true;
}

bool CPrintToBitmap::OutputWholePage(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index)
{
    return OutputFile(progress, page, copies, index, -1, nullptr);
}

bool CPrintToBitmap::OutputPiece(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                                 std::int32_t number, const CutSegment& piece)
{
    return OutputFile(progress, page, copies, index, number, &piece);
}

bool CPrintToBitmap::OutputFile(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index,
                                std::int32_t number, const CutSegment* piece)
{
    const CPrintSettings& settings = GetPrintSettings();
    // The path is not const, because making the copy files can put another one in its place.
    QString path = GetOutputPath(page, copies, index, number);
    if (progress)
        progress->SetFileText(path);
    // Every occurrence is rendered when copies are to be rendered: no digest, nothing reused.
    const PageDigest digest =
        settings.rerenderCopies ? PageDigest{} : ComputePageDigest(page, piece ? piece->frame : kWholePageTarget);
    // A file already written for the same digest is tried first, so of three equal pages the first
    // is rendered and the other two can be copied.
    if (!m_renderedFiles.CopyTo(digest, path) && !RenderToFile(page, piece, path))
        return false;
    // A copied page gets its copy files as a rendered one does.
    if (!settings.rerenderCopies && settings.copyFiles && copies > 1) {
        // The path that comes back replaces the first one, and an empty one means the copies
        // failed.
        path = MakeCopyFiles(*this, path, copies);
        if (path.isEmpty())
            return false;
    }
    // This comes after the copy files are made, so that the path kept as a source for later pages
    // is the final one.
    m_renderedFiles.Remember(digest, path, page.KeepInPageCache());
    // Messages are handled before the flag is read, so a cancel made while this file was in work
    // stops the run now and not one file later. The finished file stays on disk although the
    // result is false.
    PumpPrintMessages();
    return !PrintAbortFlag();
}

bool CPrintToBitmap::RenderToFile(CPage& page, const CutSegment* piece, const QString& path)
{
    const CPrintSettings& settings = GetPrintSettings();
    // A piece is measured by its frame, converted from the frame's own unit; the whole page by its
    // page size.
    const PageInches size =
        piece ? PageSizeInInches({piece->frame.unit, piece->frame.width, piece->frame.height, 0.0})
              : PageSizeInInches(page.GetPageSize());
    const std::int32_t dpi = settings.bitmapDpi;
    const float fdpi = float(dpi);
    // The fraction of a pixel is cut off: 3.937 inches at 100 dpi make 393 pixels.
    const int pw = int(size.width * fdpi);
    const int ph = int(size.height * fdpi);
    CBitmapDC bitmap;
    // Cleared first, so that a value found after a failure comes from this attempt and not from an
    // older one. If it is still 0, lack of memory is recorded as the reason.
    errno = 0;
    if (!bitmap.CreateForDisplay(dpi, dpi, pw, ph)) {
        qCWarning(lcPrintOutput) << "cannot make a bitmap of" << pw << "x" << ph << "pixels for" << path;
        if (errno == 0)
            errno = ENOMEM;
        return RecordLastError();
    }
    try {
        // The DC and the device live inside this block, so both are gone before the bitmap is read
        // for writing.
        const auto dc = MakePrinterDc(bitmap.Get());
        ThePrinterDevice device(dc.get(), settings.align);
        // The paper is worked back from the whole pixels, so that it agrees with the bitmap: 393
        // pixels at 100 dpi are 3.93 inches, not 3.937.
        const FrameSize paper{qyvImage::kUnitInches, double(float(pw) / fdpi), double(float(ph) / fdpi), 0.0};
        const QRect r(0, 0, pw, ph);
        if (piece)
            RenderPrintPage(device, r, page, paper, piece->frame, 0);
        else
            RenderPrintPageAtSize(device, r, page, paper, 0);
    } catch (...) {
        // The exception becomes a recorded failure here, so callers see false and no throw.
        return RecordCurrentException(QStringLiteral("Cannot render the page for ") + path);
    }
    // A cancel during rendering ends here, before a file is begun at the path.
    if (PrintAbortFlag())
        return false;
    try {
        // Whatever is passed here to shape the file must also go into DeviceTag. A value missing
        // there would let the cache hand over files made with another one.
        WriteBitmapFile(bitmap, path, m_lut, m_sharpen, settings.bitmapFormat, settings.bitmapQuality, settings.mirror,
                        settings.bitmapRotation);
    } catch (...) {
        return RecordCurrentException(QStringLiteral("Cannot write the bitmap file ") + path);
    }
    return true;
}
