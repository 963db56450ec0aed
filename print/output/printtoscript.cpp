// The print-job file back end.

#include "print/output/printtoscript.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "designengine/designpage.h"
#include "designengine/pagestore.h"
#include "document/templates/cutmarks.h"
#include "document/thedocument.h"
#include "foundation/archive/archivestream.h"
#include "foundation/archive/md5.h"
#include "foundation/errors/errorbox.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"
#include "foundation/files/randomnumbers.h"
#include "foundation/text/datetext.h"
#include "foundation/text/usernames.h"
#include "imaging/interfaces.h"
#include "oleauto/variantvalue.h"
#include "print/output/drawnpagecopy.h"
#include "print/output/pagesizeininches.h"
#include "print/output/printingdlg.h"
#include "print/output/printjobcolours.h"
#include "print/output/printoutputlog.h"
#include "document/printsettings/cutter.h"
#include "document/printsettings/printsettings.h"
#include "render/page.h"
#include "render/renderentries.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "storage/storage.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <cmath>

namespace {

// Collects a print run in one structured storage file instead of printing it. Prepare makes the
// file with its streams and writes the header with zero counts; OutputPage then appends a record
// to the header, stores the design and, unless previews are off, adds a picture. EndJob writes the
// real counts over the zeros, lets go of the storage and deletes the file if the run failed. The
// open streams and storages are members shared by these steps, and ReleaseFile must run before the
// file can be deleted.
constexpr DWORD kCreateMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_FAILIFTHERE;
constexpr std::uint16_t kHeaderSchema = 0x0400;
constexpr std::uint16_t kPageSchema = 0x0200;
// Field 5 of the header: nothing is carried in it.
constexpr std::uint32_t kHeaderValue = 0;
// About 512 KiB of 24-bit pixels.
constexpr float kPreviewPixels = 524288.0f;

// Field 11 of the header, which lets a reader tell a header written whole from one that
// was not: the low 16 bits of the MD5 of the file id followed by field 5 (little-endian).
std::uint16_t CheckValue(const std::array<std::uint8_t, 16>& fileId, std::uint32_t value)
{
    MD5Context md5;
    md5.Update(fileId.data(), fileId.size());
    // The bytes are laid out by hand so that the check does not depend on the machine's byte
    // order: 0x01020304 is hashed as 04 03 02 01.
    const std::array<std::uint8_t, 4> bytes{std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                                            std::uint8_t(value >> 24)};
    md5.Update(bytes.data(), bytes.size());
    std::array<std::uint8_t, 16> digest{};
    md5.Final(digest);
    // The first digest byte is the low one: a digest starting 34 12 (hexadecimal) gives 0x1234.
    return std::uint16_t(digest[0] | (digest[1] << 8));
}

ComPtr<IStream> CreateStream(IStorage* parent, const char16_t* name)
{
    ComPtr<IStream> stream;
    // The create mode refuses a name that the parent already holds, so an existing part is never
    // overwritten. Failure is thrown, here and in CreateStorage, and callers need a handler around
    // them.
    ThrowIfComFailed(parent->CreateStream(name, kCreateMode, stream.ReleaseAndGetAddressOf()));
    return stream;
}

ComPtr<IStorage> CreateStorage(IStorage* parent, const char16_t* name)
{
    ComPtr<IStorage> storage;
    ThrowIfComFailed(parent->CreateStorage(name, kCreateMode, storage.ReleaseAndGetAddressOf()));
    return storage;
}

} // namespace

QSize CPrintToScript::PreviewSize(float w, float h)
{
    // The bytes a 24-bit picture would take at one pixel to the inch, cut to a whole number. A
    // page of 0.5 by 0.5 inches gives 0.75, thus 0, and gets the smallest preview.
    const auto k = std::int32_t(h * w * 3.0f);
    if (k <= 0)
        return {1, 1};
    // The root spreads the scale over both sides, which keeps the page's proportions. A page of 8
    // by 4 inches has k = 96 and s of about 73.9, so the preview is 591 by 295 pixels, just under
    // the limit.
    const float s = std::sqrt(kPreviewPixels / float(k));
    // On a very long, thin page the short side could be cut down to 0 pixels; it is held at 1.
    return {std::max(1, int(w * s)), std::max(1, int(h * s))};
}

namespace {

// The page's print design as a page the design store takes: a page item as it draws, any
// other item as the only child of a new page of its extent.
ComPtr<IDesignPage> StoredPage(IDesignElement* item)
{
    ComPtr<IDesignPage> page;
    if (SUCCEEDED(item->QueryInterface(IID_IDesignPage, reinterpret_cast<void**>(page.ReleaseAndGetAddressOf()))))
        return DrawnPageCopy(page.Get());
    ThrowIfComFailed(CoCreateInstance(CLSID_DesignPage, nullptr, CLSCTX_ALL, IID_IDesignPage,
                                      reinterpret_cast<void**>(page.ReleaseAndGetAddressOf())));
    // The frame is in relative units, so 0, 0, 1, 1 makes the item fill the new page whatever its
    // size.
    ThrowIfComFailed(page->AddChild(item, u"", {qyvImage::kUnitRelative, 0.0, 0.0, 1.0, 1.0, 0.0}));
    return page;
}

} // namespace

CPrintToScript::CPrintToScript(CTheDocument* document, bool noPreview)
    : CPrintTo(document)
    , m_noPreview(noPreview)
{
}

CPrintToScript::~CPrintToScript()
{
    // This only closes what is still open; deleting a failed run's file is left to Prepare and
    // EndJob.
    ReleaseFile();
}

bool CPrintToScript::WritesIntoOutputFolder() const
{
    return true;
}

bool CPrintToScript::Prepare(const QString&)
{
    const QString folder = GetPrintSettings().GetFilenamePath();
    // The folder has to exist before CreateRoot can put a file into it.
    if (!CreateOutputFolder())
        return false;
    if (!MakeFile(folder)) {
        // The driver ends no job that did not start: a file made half-way goes here.
        ReleaseFile();
        RemoveFile();
        return false;
    }
    // The page count is also the number in the next page's name, so each run starts again at
    // Page0.
    m_pageCount = 0;
    m_envelopeCount = 0;
    return true;
}

QString CPrintToScript::FileName(const QString& jobTitle, int number)
{
    // The number is padded to four digits: the title Cards with number 42 gives "@Cards_0042.zqw".
    return u'@' + MakeValidFileName(GetFileTitleFromPath(jobTitle)) + QString::asprintf("_%04d", number)
           + QStringLiteral(".zqw");
}

bool CPrintToScript::CreateRoot(const QString& folder)
{
    const QString title = GetDocument() ? GetDocument()->GetJobTitle() : QString();
    // A name taken by another file is never written over: another random number is tried,
    // up to as many times as there are numbers, so that a full folder fails instead of
    // trying for ever.
    HRESULT hr = STG_E_FILEALREADYEXISTS;
    // Only a taken name leads to another try; any other error, such as a refused write, ends the
    // loop at once and is recorded below.
    for (int tries = 0; tries < kNameTries && hr == STG_E_FILEALREADYEXISTS; ++tries) {
        m_path = AddTrailingBackslash(folder) + FileName(title, RandomNumber(9999, true));
        m_root = {};
        // Version 1 of the options, with sectors of 4096 bytes in place of the usual 512.
        const STGOPTIONS options{1, 0, 4096};
        hr = StgCreateStorageEx(reinterpret_cast<const char16_t*>(LocalFilePath(m_path).utf16()), kCreateMode, options,
                                m_root.ReleaseAndGetAddressOf());
    }
    if (SUCCEEDED(hr))
        return true;
    qCWarning(lcPrintOutput) << "cannot make a print-job file in" << folder << ":" << Qt::hex << hr;
    // A file that was never made is not this run's to delete.
    m_path.clear();
    return RecordError(hr, false);
}

bool CPrintToScript::MakeFile(const QString& folder)
{
    if (!CreateRoot(folder))
        return false;
    m_store = {};
    HRESULT hr = CoCreateInstance(CLSID_DesignPageStore, nullptr, CLSCTX_ALL, IID_IDesignPageStore,
                                  reinterpret_cast<void**>(m_store.ReleaseAndGetAddressOf()));
    if (FAILED(hr)) {
        qCWarning(lcPrintOutput) << "no design page store:" << Qt::hex << hr;
        return RecordError(hr, false);
    }
    // This storage needs no member: once WriteHeader has attached it to the design store, the
    // pages reach it through m_store.
    ComPtr<IStorage> images;
    try {
        m_header = CreateStream(m_root.Get(), u"@Header");
        images = CreateStorage(m_root.Get(), u"@Images");
        m_bitmaps = CreateStorage(m_root.Get(), u"@Bitmaps");
        // Without the cutter setting the stream stays null, which is how PatchCounts knows that
        // there is no second count to set.
        if (GetPrintSettings().printCutter)
            m_cutterStream = CreateStream(m_root.Get(), u"@Cutter");
    } catch (const ComError& error) {
        qCWarning(lcPrintOutput) << "cannot make the print-job file's parts:" << Qt::hex << error.Error();
        // Parts made so far are left open here; Prepare releases them and deletes the file when
        // MakeFile returns false.
        return RecordError(error.Error(), false);
    }
    try {
        WriteHeader(images.Get());
    } catch (...) {
        qCWarning(lcPrintOutput) << "cannot write the print-job file's header";
        ReportCurrentException();
        return RecordError(S_OK, true);
    }
    return true;
}

void CPrintToScript::WriteHeader(IStorage* images)
{
    const QString user = GetUserNameString();
    const QString computer = GetComputerNameString();
    const std::array<std::uint8_t, 16> fileId = NewRandomGuid();
    const DATE created = QDateTimeToOleDate(QDateTime::currentDateTime());

    // The fields have no tags, so a reader finds them by their order and width alone; a change in
    // either shifts everything behind it.
    ArchiveStream header(m_header.Get());
    header.Write("@vqx@", 5);
    header.WriteString(QStringLiteral("<print>"));
    header.Write16(kHeaderSchema);
    header.Write(fileId.data(), std::uint32_t(fileId.size()));
    header.Write32(kHeaderValue);
    header.WriteString(user);
    header.WriteString(computer);
    // A date that is not a finite number is stored as 0, so the field keeps its eight bytes and a
    // usable value.
    header.Write64(std::isfinite(created) ? created : 0.0);
    header.WriteString(LoadStringResource(AFX_IDS_APP_TITLE));
    header.WriteString(GetDocument() ? GetDocument()->GetJobTitle() : QString());
    header.Write16(CheckValue(fileId, kHeaderValue));
    WritePrintJobColours(header, GetDocument());
    // A seek by 0 moves nothing and yields the current position. It is kept because the number of
    // pages is not known yet: the zero written next holds the place for PatchCounts.
    m_pageCountPos = header.Seek(0, Archive::Current);
    header.Write32(std::uint32_t(0));

    CPrintSettings& settings = GetPrintSettings();
    if (settings.printCutter) {
        ArchiveStream cutterStream(m_cutterStream.Get());
        CPrint::CCutter* cutter = settings.GetCutter();
        // Without a cutter both strings are written empty, so the count after them is still found
        // in the same order.
        cutterStream.WriteString(cutter ? cutter->GetName() : QString());
        cutterStream.WriteString(cutter ? cutter->GetParameters() : QString());
        m_envelopeCountPos = cutterStream.Seek(0, Archive::Current);
        cutterStream.Write32(std::uint32_t(0));
    }
    ThrowIfComFailed(m_store->Attach(images));
}

bool CPrintToScript::OpenOutput(CPrintingDlg* progress)
{
    if (progress)
        progress->SetFileText(m_path);
    return true;
}

bool CPrintToScript::OutputPage(CPrintingDlg*, CPage& page, PageCounter*, bool, std::int32_t copies, std::int32_t)
{
    try {
        if (!WritePage(page, copies))
            return false;
    } catch (...) {
        qCWarning(lcPrintOutput) << "cannot write page" << m_pageCount << "of the print-job file";
        ReportCurrentException();
        return RecordError(S_OK, true);
    }
    // Raised only after the page is completely written, so the count never includes a page that
    // failed.
    ++m_pageCount;
    return true;
}

bool CPrintToScript::WritePage(CPage& page, std::int32_t copies)
{
    const QString description = GetPageName(page);
    const ComPtr<IDesignElement> printItem = page.GetRootItem(CPage::kLevelPrint);
    const ComPtr<IDesignElement> draftItem = page.GetRootItem(CPage::kLevelDraft);
    // Both designs are required: the print design is what gets stored, the draft design is what
    // the preview shows. The test comes before any writing and applies with previews off too.
    if (!printItem || !draftItem) {
        qCWarning(lcPrintOutput) << "the page" << description << "has nothing to print";
        return RecordError(S_OK, false);
    }
    const PageInches size = PageSizeInInches(page.GetPageSize());
    if (size.width == 0.0f || size.height == 0.0f) {
        qCWarning(lcPrintOutput) << "the page" << description << "has no size";
        return RecordError(S_OK, false);
    }
    // The name ties the page's parts together: it stands in the header record, is the key in the
    // design store and names the preview stream. The first page is Page0.
    const QString name = QStringLiteral("Page%1").arg(m_pageCount);
    ComPtr<qyvImage::IImage> preview;
    if (!m_noPreview) {
        const QSize pixels = PreviewSize(size.width, size.height);
        // The preview is drawn before the header is touched, so a page that cannot be drawn leaves
        // no record behind.
        preview = RenderItemToBitmap(GetDocument(), draftItem.Get(), pixels.width(), pixels.height());
        if (!preview)
            ThrowComError(E_FAIL);
    }

    ArchiveStream header(m_header.Get());
    // Each page opens the header stream anew, so the position is set to the end first; otherwise
    // the record could land on earlier fields.
    header.Seek(0, Archive::End);
    header.Write16(kPageSchema);
    header.Write32(std::uint32_t(0));
    header.WriteString(description);
    header.WriteString(name);
    header.Write32(copies);
    header.Write64(double(size.width));
    header.Write64(double(size.height));
    WriteCutMarks(header, page.GetCutMarks());
    header.Write32(GetPrintSettings().align);
    header.Write32(std::uint32_t(0));
    header.WriteVariant(oleauto::Variant().get());

    const oleauto::Variant key(name);
    // From here on the header already names this page. A failure is thrown to OutputPage, which
    // reports it and does not count the page.
    ThrowIfComFailed(m_store->Store(key.get(), StoredPage(printItem.Get()).Get(), 0));
    if (preview) {
        // The preview lies in "@Bitmaps" under the page's name, as a BMP any reader opens.
        ComPtr<qyvImage::IBitmapPersist> persist;
        ThrowIfComFailed(preview->QueryInterface(qyvImage::IID_IBitmapPersist,
                                                 reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf())));
        const ComPtr<IStream> stream = CreateStream(m_bitmaps.Get(), reinterpret_cast<const char16_t*>(name.utf16()));
        ThrowIfComFailed(persist->SaveToStream(stream.Get(), qyvImage::kFormatBmp, qyvImage::kBitsColour, 0));
    }
    return true;
}

bool CPrintToScript::PatchCounts()
{
    try {
        ArchiveStream header(m_header.Get());
        // Overwrites the four zero bytes left by WriteHeader: after three pages they become 3, and
        // the fields around them stay as they are.
        header.Seek(std::int32_t(m_pageCountPos), Archive::Begin);
        header.Write32(m_pageCount);
        if (m_cutterStream) {
            ArchiveStream cutterStream(m_cutterStream.Get());
            cutterStream.Seek(std::int32_t(m_envelopeCountPos), Archive::Begin);
            cutterStream.Write32(m_envelopeCount);
        }
        return true;
    } catch (...) {
        qCWarning(lcPrintOutput) << "cannot set the page count of" << m_path;
        ReportCurrentException();
        return RecordError(S_OK, true);
    }
}

bool CPrintToScript::EndJob(bool success)
{
    bool ok = success;
    CPrintSettings& settings = GetPrintSettings();
    if (settings.printCutter)
        if (CPrint::CCutter* cutter = settings.GetCutter())
            ok = cutter->EndBatch(ok) && ok;
    // A file whose page count could not be set would read as a job of no pages: it goes, as
    // the file of a failed run does, and the run fails.
    bool patched = true;
    if (ok && m_header) {
        patched = PatchCounts();
        ok = patched;
    }
    // The root was opened for exclusive use, and Windows does not delete a file held that way, so
    // everything is released before RemoveFile.
    ReleaseFile();
    if (!ok)
        RemoveFile();
    // Tells only whether the counts could be set: a run that arrives here already failed loses its
    // file but still gets true.
    return patched;
}

void CPrintToScript::RemoveFile()
{
    // An empty path means that no file was made or that it is already deleted.
    if (m_path.isEmpty())
        return;
    // A file that has vanished in the meantime is no failure; the warning is for one that is still
    // there.
    if (!QFile::remove(LocalFilePath(m_path)) && QFile::exists(LocalFilePath(m_path)))
        qCWarning(lcPrintOutput) << "cannot delete the print-job file" << m_path << "of a failed run";
    m_path.clear();
}

void CPrintToScript::ReleaseFile()
{
    // The parts go before the root that contains them. Clearing an empty pointer does nothing, so
    // the destructor may call this again after EndJob.
    m_cutterStream = {};
    m_bitmaps = {};
    m_store = {};
    m_header = {};
    m_root = {};
}
