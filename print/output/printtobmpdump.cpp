// The printer plug-in back end: the job and page protocol with the plug-in.

#include "print/output/printtobmpdump.h"

#include "com/errorinfo.h"
#include "document/images/comclassinfo.h"
#include "document/images/pluginsettings.h"
#include "document/templates/cutmarks.h"
#include "document/thedocument.h"
#include "foundation/archive/md5.h"
#include "foundation/errors/messagepresenter.h"
#include "print/output/bmpdumpinfosource.h"
#include "print/output/pagesizeininches.h"
#include "print/output/printoutputlog.h"
#include "print/pagecache/printpagecache.h"
#include "document/printsettings/cutter.h"
#include "document/printsettings/printsettings.h"
#include "render/page.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "win/systemmessage.h"

#include <array>

namespace {

// The longest system text a plug-in failure shows.
constexpr qsizetype kMaxSystemText = 2048;

} // namespace

// The plug-in is created in StartJob and not here, so a plug-in that cannot be made shows up as a
// job that failed to start.
CPrintToBmpDump::CPrintToBmpDump(CTheDocument* document)
    : CPrintTo(document)
{
}

// The order matters: the info source, the table the plug-in filled in and its further interfaces
// are let go while m_plugIn still holds the plug-in, which is released last.
CPrintToBmpDump::~CPrintToBmpDump()
{
    m_infoSource.Reset();
    m_renderedFiles = RenderedPageFiles();
    m_lut = oleauto::Variant();
    m_pageSize2.Reset();
    m_pageSize.Reset();
    m_plugIn2.Reset();
    m_plugIn.Reset();
}

bool CPrintToBmpDump::WritesCutterBatchFile() const
{
    return true;
}

// Sets up in a fixed order: plug-in, its settings, output format, optional interfaces, info
// source, the job itself, then table, sharpening, cutter batch and cache tag. The pages rely on
// what is stored here.
bool CPrintToBmpDump::StartJob(const QString& jobTitle, CInfoSource& infoSource)
{
    CPrintSettings& settings = GetPrintSettings();
    // Error information left by an earlier failure of anyone else must not pass for the
    // plug-in's own.
    SetErrorInfo(0, nullptr);
    // The message has been shown at this point, so the error is recorded as already reported.
    if (const HRESULT hr = CreatePrinterPlugIn(settings.plugIn.clsid, m_plugIn); FAILED(hr)) {
        ShowPlugInError(hr);
        return RecordError(hr, true);
    }
    // A plug-in that cannot load its saved settings prints with its defaults.
    if (!LoadObjectSettings(GetBmpDumpSection(), m_plugIn.Get()))
        qCDebug(lcPrintOutput, "The printer plug-in prints with its own defaults");
    const QString applicationName = LoadStringResource(AFX_IDS_APP_TITLE);

    // A failure is held back in this variable until the interfaces have been asked for. The first
    // one is kept and shown once, before the job is begun.
    HRESULT failure = m_plugIn->GetOutputFormat(&m_outputFormat);
    if (SUCCEEDED(failure)) {
        if (const auto jobInfo = QueryPlugInInterface<IBmpDumpJobInfo>(m_plugIn.Get(), IID_IBmpDumpJobInfo)) {
            failure = jobInfo->GetJobInfo(&m_pageInfo);
        } else {
            // Without job information the paper counts as free in size, and LayOutImage then
            // leaves images unturned.
            m_pageInfo.acrossSize = 0.0f;
            m_pageInfo.sizeMode = 0;
            m_pageInfo.halfTurn = 0;
            m_pageInfo.reverseTurn = 0;
        }
    }
    // These interfaces are optional. A null pointer means the plug-in lacks one, and the page code
    // tests for that before it chooses which call to make.
    m_plugIn2 = QueryPlugInInterface<IBmpDumpPlugIn2>(m_plugIn.Get(), IID_IBmpDumpPlugIn2);
    m_pageSize = QueryPlugInInterface<IBmpDumpPageSize>(m_plugIn.Get(), IID_IBmpDumpPageSize);
    m_pageSize2 = QueryPlugInInterface<IBmpDumpPageSize2>(m_plugIn.Get(), IID_IBmpDumpPageSize2);
    if (const auto sink = QueryPlugInInterface<IBmpDumpInfoSink>(m_plugIn.Get(), IID_IBmpDumpInfoSink)) {
        // An info source left from an earlier start of this object is used again.
        if (!m_infoSource)
            m_infoSource.Attach(new CBmpDumpInfoSource);
        const HRESULT hr = sink->SetInfoSource(m_infoSource.Get());
        // The values are filled in only once the plug-in has accepted the source. Without a
        // document, the job's key and title are empty strings.
        if (SUCCEEDED(hr)) {
            CTheDocument* document = GetDocument();
            m_infoSource->SetValue(CBmpDumpInfoSource::kJobKey, document ? document->GetJobKey() : QString());
            m_infoSource->SetValue(CBmpDumpInfoSource::kJobTitle, document ? document->GetJobTitle() : QString());
            m_infoSource->RefreshNamedFields(infoSource);
        } else if (SUCCEEDED(failure)) {
            failure = hr;
        }
    }
    if (FAILED(failure))
        return PlugInFailed(failure);
    // By now the plug-in can read the job's values from the info source, even during this call.
    if (const HRESULT hr = m_plugIn->BeginJob(oleauto::ScopedBstr(applicationName), oleauto::ScopedBstr(jobTitle));
        FAILED(hr))
        return PlugInFailed(hr);

    // Printing needs the plug-in's table and sharpening: a plug-in without them is no printer.
    const ComPtr<IBmpDumpSettings> plugInSettings = QueryBmpDumpSettings(m_plugIn.Get());
    // This leaves by exception, while a plug-in call that fails in this method makes it return
    // false.
    if (!plugInSettings)
        ThrowComError(E_POINTER);
    if (const HRESULT hr = plugInSettings->GetLut(m_lut.Receive()); FAILED(hr))
        return PlugInFailed(hr);
    BmpDumpSharpen sharpen;
    if (const HRESULT hr = plugInSettings->GetSharpen(&sharpen); FAILED(hr))
        return PlugInFailed(hr);
    // When the plug-in has sharpening off, m_sharpen keeps the values it was declared with, which
    // are off too.
    if (sharpen.on != 0)
        m_sharpen = SharpenValues{true, sharpen.kernel, sharpen.strength};

    // The cutter's batch is opened after the plug-in's job, and EndJob closes the two the other
    // way round.
    if (settings.printCutter) {
        CPrint::CCutter* cutter = settings.GetCutter();
        if (cutter && !cutter->BeginBatch(0, false))
            return RecordLastError();
    }

    // Pages rendered for another format or resolution must not be copied into this job.
    const std::array<std::uint16_t, 3> tag{m_outputFormat.dpi, m_outputFormat.format, m_outputFormat.quality};
    // Each 16-bit value is laid down low byte first, so the tag does not depend on the machine: a
    // dpi of 300, which is 0x012C, gives the bytes 2C 01.
    std::array<std::uint8_t, 6> tagBytes{};
    for (std::size_t i = 0; i < tag.size(); ++i) {
        tagBytes[2 * i] = static_cast<std::uint8_t>(tag[i] & 0xFF);
        tagBytes[2 * i + 1] = static_cast<std::uint8_t>(tag[i] >> 8);
    }
    PageDigest deviceTag{};
    MD5Digest(deviceTag, tagBytes.data(), tagBytes.size());
    GetPrintPageCache().SetDeviceTag(deviceTag);
    return true;
}

bool CPrintToBmpDump::OutputPage(CPrintingDlg* progress, CPage& page, PageCounter* counter, bool countOnly,
                                 std::int32_t copies, std::int32_t index)
{
    // With the cutter in use, a page goes through the piece code even when it has no cut marks.
    // Without the cutter it needs marks of its own, and in both cases cutting must be switched on.
    const CCutMarks cutMarks = page.GetCutMarks();
    const CPrintSettings& settings = GetPrintSettings();
    const bool inPieces = settings.cutMarksOn && (!cutMarks.IsEmpty() || settings.printCutter);
    // Counting returns before the plug-in hears of the page, and the counter may be null.
    if (countOnly) {
        if (counter)
            counter->pieces = inPieces ? static_cast<std::int32_t>(PiecesOf(page).size()) : 1;
        return true;
    }
    // The fields are set before the page is begun, so the plug-in can read them from that call on.
    FillPageFields(page);
    if (inPieces)
        return OutputPieces(progress, page, copies, index);
    // A page that could not be begun is not ended either; once begun, it is ended with the result
    // of its image.
    if (!BeginPlugInPage(page, 1, copies))
        return false;
    const bool result = OutputWholePage(progress, page, copies, index);
    EndPlugInPage(result);
    return result;
}

void CPrintToBmpDump::FillPageFields(CPage& page)
{
    // There is no info source when the plug-in has no sink for it.
    if (!m_infoSource)
        return;
    m_infoSource->SetValue(CBmpDumpInfoSource::kProductCode, page.GetProductCode());
    m_infoSource->SetValue(CBmpDumpInfoSource::kProductKey, page.GetProductKey());
    // The page's own product fields win where it has them; a page without a product name
    // leaves the one before it in place.
    const QString product = QStringLiteral("product");
    const std::pair<const char*, std::int32_t> fields[] = {{"code", CBmpDumpInfoSource::kProductCode},
                                                           {"name", CBmpDumpInfoSource::kProductName},
                                                           {"key", CBmpDumpInfoSource::kProductKey}};
    // A field the page does not supply gives no text and is skipped, so the code and key set above
    // stay.
    for (const auto& [name, number] : fields) {
        if (const std::optional<QString> text = GetInfoSourceText(page, &product, QString::fromLatin1(name)))
            m_infoSource->SetValue(number, *text);
    }
}

bool CPrintToBmpDump::BeginPlugInPage(CPage& page, std::int32_t imageCount, std::int32_t copies)
{
    // The back print text is asked for with -1 as index and piece, as it belongs to the page and
    // not to one image. Only the newer interface is given that text and the number of copies.
    const oleauto::ScopedBstr title(page.GetTitle());
    const HRESULT hr = m_plugIn2 ? m_plugIn2->BeginPageWithBackprint(
                                       title, imageCount, oleauto::ScopedBstr(GetBackprintText(page, copies, -1, -1)), copies)
                                 : m_plugIn->BeginPage(title, imageCount);
    // The right side runs only after a failure, so the message appears once and the failure is
    // returned.
    return SUCCEEDED(hr) || PlugInFailed(hr);
}

void CPrintToBmpDump::EndPlugInPage(bool succeeded)
{
    // The page's images have been answered for already; the end itself decides nothing.
    if (const HRESULT hr = m_plugIn->EndPage(succeeded); FAILED(hr))
        qCWarning(lcPrintOutput, "The printer plug-in failed to end a page (0x%08x)", unsigned(hr));
}

// Once the page is begun, each way out must end it, and once the cutter has begun the pieces, they
// must be ended before the page.
bool CPrintToBmpDump::OutputPieces(CPrintingDlg* progress, CPage& page, std::int32_t copies, std::int32_t index)
{
    CPrintSettings& settings = GetPrintSettings();
    const std::vector<CutSegment> pieces = PiecesOf(page);
    const auto count = static_cast<std::int32_t>(pieces.size());
    if (!BeginPlugInPage(page, count, copies))
        return false;
    CPrint::CCutter* cutter = settings.printCutter ? settings.GetCutter() : nullptr;
    // A cutter that refuses the pieces has none to end, so only the plug-in's page is closed.
    if (cutter && !cutter->BeginPieces(page.GetTitle(), count)) {
        EndPlugInPage(false);
        return RecordLastError();
    }
    // The cutter needs each print of a piece as an image of its own, in page order.
    const std::int32_t passes = cutter ? copies : 1;
    // With 3 pieces and 2 copies, the cutter gets 2 passes in the order 0, 1, 2, 0, 1, 2, with one
    // copy asked for each time. Without it there is one pass of 3 images, each for 2 copies. The
    // plug-in was told 3 images in both cases.
    const std::int32_t copiesPerPiece = cutter ? 1 : copies;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        for (std::int32_t i = 0; i < count; ++i) {
            // A single piece is numbered -1, so it is named as a whole page would be.
            if (!OutputPiece(progress, page, copiesPerPiece, index, count > 1 ? i : -1, pieces[std::size_t(i)])) {
                if (cutter)
                    cutter->EndPieces(false);
                EndPlugInPage(false);
                return false;
            }
        }
    }
    if (cutter)
        cutter->EndPieces(true);
    EndPlugInPage(true);
    return true;
}

// The cutter's batch ends first, because its result helps decide whether the plug-in is told to
// keep the job.
bool CPrintToBmpDump::EndJob(bool success)
{
    CPrintSettings& settings = GetPrintSettings();
    bool ok = true;
    if (settings.printCutter) {
        if (CPrint::CCutter* cutter = settings.GetCutter())
            ok = cutter->EndBatch(success);
    }
    // The plug-in is null when StartJob could not create it; then only the cutter's result counts.
    if (m_plugIn) {
        if (const HRESULT hr = m_plugIn->EndJob(success && ok); FAILED(hr)) {
            ShowPlugInError(hr);
            RecordError(hr, true);
            ok = false;
        }
        // A plug-in is told twice that a failed job is thrown away, so that one which took the
        // first end as a commit still drops it.
        if (!(success && ok)) {
            if (const HRESULT hr = m_plugIn->EndJob(false); FAILED(hr))
                qCWarning(lcPrintOutput, "The printer plug-in failed to drop the job (0x%08x)", unsigned(hr));
        }
        // The job's values are dropped, but the source itself stays for a later start.
        if (m_infoSource)
            m_infoSource->Clear();
    }
    return ok;
}

// Counting and printing both take their pieces from here, so the number announced matches the
// images made.
std::vector<CutSegment> CPrintToBmpDump::PiecesOf(CPage& page)
{
    const PageInches size = PageSizeInInches(page.GetPageSize());
    return page.GetCutMarks().Render(qyvImage::kUnitInches, size.width, size.height);
}

float CPrintToBmpDump::GetHeaderSize()
{
    // LayOutImage can overwrite this information for each image, so the width is the one the
    // plug-in gave last.
    return m_pageInfo.acrossSize;
}

bool CPrintToBmpDump::PlugInFailed(HRESULT code)
{
    ShowPlugInError(code);
    return RecordError(code, true);
}

void CPrintToBmpDump::ShowPlugInError(HRESULT code)
{
    QString text;
    IErrorInfo* info = nullptr;
    // GetErrorInfo takes the error object off the thread, so the plug-in's text can be read just
    // once per failure. Its answer is S_OK only when there was an object, which is then released
    // here.
    if (m_plugIn && GetErrorInfo(0, &info) == S_OK && info) {
        info->GetDescription(&text);
        info->Release();
    }
    // The interface facility's own codes mean only what their component says they mean.
    if (text.isEmpty() && !IsInterfaceSpecificCode(code))
        text = win::SystemMessageText(code).left(kMaxSystemText);
    // The last resort is the bare code, padded to eight digits. Only the digits are put in
    // capitals, as in "Error 0x8007000E".
    if (text.isEmpty())
        text = QStringLiteral("Error 0x") + QStringLiteral("%1").arg(unsigned(code), 8, 16, QLatin1Char('0')).toUpper();
    qCWarning(lcPrintOutput, "The printer plug-in failed (0x%08x): %s", unsigned(code), qUtf8Printable(text));
    ShowMessage(text, QMessageBox::NoIcon, QMessageBox::Ok);
}
