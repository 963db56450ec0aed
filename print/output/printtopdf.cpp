#include "print/output/printtopdf.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "document/images/imagesets.h"
#include "document/thedocument.h"
#include "foundation/archive/md5.h"
#include "foundation/errors/myexception.h"
#include "foundation/files/filemove.h"
#include "foundation/files/filesystem.h"
#include "foundation/files/pathtext.h"
#include "foundation/files/randomnumbers.h"
#include "imaging/bitmapinterfaces.h"
#include "imaging/maskinterfaces.h"
#include "imaging/processinginterfaces.h"
#include "print/output/picturekey.h"
#include "print/output/printoutputlog.h"
#include "print/output/printto.h"
#include "document/printsettings/printsettings.h"
#include "icm/painterdc.h"
#include "render/devicecontexts.h"
#include "render/documentprofile.h"
#include "render/page.h"
#include "render/pagedigest.h"
#include "render/renderdevice.h"
#include "render/renderentries.h"
#include "storage/comptr.h"
#include "win/errnoerror.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr double kPdfVersion = 1.5;
constexpr int kPointsPerInch = 72;
// The most names tried for one title before the last one is taken as it is.
constexpr int kMostCandidates = 10000;

// A system call's failure as the builder raises it.
[[noreturn]] void RaiseSystemError(int error)
{
    throw CMyException(win::HResultFromErrno(error), "HRESULT_FROM_WIN32(GetLastError())", "printtopdf", __LINE__);
}

void CheckEngine(HRESULT hr)
{
    if (FAILED(hr))
        throw CMyException(hr, "hr", "printtopdf", __LINE__);
}

// A new empty file in the temporary folder, for the PDF or a picture on its way into it.
QString MakePdfTempFile()
{
    QString path;
    MakeTempFileName(QString(), QStringLiteral("~vq"), 0, path);
    if (path.isEmpty())
        RaiseSystemError(errno);
    return path;
}

// Deletes a picture's temporary file once the writer has copied it, also when a step raised.
class TempFileRemover {
public:
    explicit TempFileRemover(QString path)
        : m_path(std::move(path))
    {
    }
    ~TempFileRemover()
    {
        if (!QFile::remove(m_path) && QFile::exists(m_path))
            qCWarning(lcPrintOutput, "The temporary picture %s cannot be deleted", qUtf8Printable(m_path));
    }
    TempFileRemover(const TempFileRemover&) = delete;
    TempFileRemover& operator=(const TempFileRemover&) = delete;

private:
    QString m_path;
};

std::string NarrowPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

ComPtr<qyvImage::IImage> NewEngineImage()
{
    ComPtr<qyvImage::IImage> image;
    ThrowIfComFailed(CreateRunningObject(qyvImage::CLSID_Image, qyvImage::IID_IImage,
                                         reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())));
    return image;
}

// The pixels the engine image holds, as its lossless save would write them.
QImage EnginePixels(qyvImage::IImage* image)
{
    ComPtr<qyvImage::IImageBitmap> bitmap;
    ThrowIfComFailed(image->QueryInterface(qyvImage::IID_IImageBitmap, reinterpret_cast<void**>(bitmap.ReleaseAndGetAddressOf())));
    QImage pixels;
    CheckEngine(bitmap->GetPixels(&pixels));
    return pixels;
}

// The engine image's mask picture; null when it has none.
ComPtr<qyvImage::IImage> MaskOf(qyvImage::IImage* image)
{
    ComPtr<qyvImage::IImage> maskImage;
    ComPtr<qyvImage::IImageMaskInfo> maskInfo;
    const HRESULT asked = image->QueryInterface(qyvImage::IID_IImageMaskInfo, reinterpret_cast<void**>(maskInfo.ReleaseAndGetAddressOf()));
    if (asked == E_NOINTERFACE)
        return maskImage;
    ThrowIfComFailed(asked);
    std::int32_t kind = qyvImage::kMaskNone;
    CheckEngine(maskInfo->GetMaskKind(&kind));
    if (kind != qyvImage::kMaskNone)
        CheckEngine(maskInfo->GetMaskImage(maskImage.ReleaseAndGetAddressOf()));
    return maskImage;
}

bool IsKey(const CObjectRef& key)
{
    return key.Kind != CObjectRef::kNone && !key.Id.isEmpty();
}

} // namespace

qyvImage::TQyvFrame WholePageFrame(CPage& page)
{
    const FrameSize size = page.GetPageSize();
    return {size.unit, size.width / 2, size.height / 2, size.width, size.height, size.rotation};
}

CPdf::CPdf(CTheDocument* document)
    : m_document(document)
{
}

CPdf::~CPdf() = default;

void CPdf::Begin()
{
    const QString path = MakePdfTempFile();
    m_page.reset();
    m_writer = std::make_unique<pdf::Writer>(NarrowPath(path), kPdfVersion);
    m_tempFile = path;
    ClearCaches();
    try {
        // Written first and referred to by no picture (those carry their device spaces), so
        // that the job's profiles travel with the file.
        for (const std::int32_t imageSet : AllImageSets())
            AddICCProfile(imageSet);
    } catch (...) {
        // A start that failed gets no Finish: the file it began must not stay behind.
        m_writer->Abandon();
        m_writer.reset();
        ClearCaches();
        throw;
    }
}

pdf::ObjectRef CPdf::AddICCProfile(std::int32_t imageSet)
{
    // Standard spaces need no profile of their own in the file: the program carries none to
    // embed for them.
    if (!m_document || m_document->GetImageColorSpace(imageSet) != -2)
        return 0;
    std::vector<std::uint8_t> bytes;
    const bool read = ReadDocumentProfile(*m_document, imageSet, [&bytes](const char* data, std::uint32_t size) {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    });
    // A profile read part way would be a colour space no reader can use; as no picture refers
    // to it, the file is whole without it.
    if (!read || bytes.empty()) {
        qCWarning(lcPrintOutput, "The colour profile of image set %d cannot be read; the PDF goes without it",
                  int(imageSet));
        return 0;
    }
    Digest digest{};
    MD5Digest(digest, bytes.data(), bytes.size());
    const auto found = m_profiles.find(digest);
    if (found != m_profiles.end())
        return found->second;
    const pdf::ObjectRef space = m_writer->AddICCColorSpace(bytes.data(), std::int32_t(bytes.size()));
    m_profiles.emplace(digest, space);
    return space;
}

void CPdf::AddPage(CPage& page, const qyvImage::TQyvFrame& frame, std::uint32_t copies)
{
    const qyvImage::TQyvFrame placed =
        qyvImage::TQyvFrame::ChildFrameToParent(WholePageFrame(page), frame).ConvertUnits(qyvImage::kUnitInches);
    const auto width = std::int32_t(placed.width * kPointsPerInch);
    const auto height = std::int32_t(placed.height * kPointsPerInch);

    AddPicturePage(RenderPage(page, frame), width, height, copies);

    if (const CObjectRef first = page.GetOwner(); IsKey(first))
        m_firstKeys.insert(first);
    if (const CObjectRef second = page.GetSecondOwner(); IsKey(second))
        m_secondKeys.insert(second);
}

void CPdf::AddPicturePage(const pdf::ImageRef& picture, std::int32_t width, std::int32_t height, std::uint32_t copies)
{
    m_page = std::make_unique<pdf::Page>(width, height);
    m_page->DrawImage(picture, 0, 0, width, height);
    m_writer->AddPage(*m_page, copies);
}

pdf::ImageRef CPdf::RenderPage(CPage& page, const qyvImage::TQyvFrame& frame)
{
    CPrintSettings& settings = GetPrintSettings();
    const PageDigest digest = settings.rerenderCopies ? PageDigest{} : ComputePageDigest(page, frame);
    const bool hasDigest = digest != PageDigest{};
    if (hasDigest) {
        const auto found = m_pagePictures.find(digest);
        if (found != m_pagePictures.end())
            return found->second;
    }

    const std::int32_t dpi = settings.pdfDpi;
    const float w = float(qyvImage::ConvertUnits(frame.width, frame.unit, qyvImage::kUnitInches));
    const float h = float(qyvImage::ConvertUnits(frame.height, frame.unit, qyvImage::kUnitInches));
    const auto pixelsWide = std::int32_t(float(dpi) * w);
    const auto pixelsHigh = std::int32_t(float(dpi) * h);
    const FrameSize paper{qyvImage::kUnitInches, float(pixelsWide) / float(dpi), float(pixelsHigh) / float(dpi), 0.0};

    // A file needs no screen: the page is drawn off-screen, on the page before's bitmap when
    // it has the same size. Drawn in the engine's layout for colour, the bitmap goes into the
    // engine without a copy and comes back to be drawn on again once the picture is embedded.
    if (m_pageBitmap.size() != QSize(pixelsWide, pixelsHigh)) {
        m_pageBitmap = QImage();
        m_pageBitmap = QImage(pixelsWide, pixelsHigh, QImage::Format_RGB32);
    }
    CPrintTo::CBitmapDC dc;
    if (!dc.CreateOn(std::move(m_pageBitmap), dpi, dpi))
        RaiseSystemError(ENOMEM);
    {
        const auto deviceContext = MakePrinterDc(dc.Get());
        ThePrinterDevice device(deviceContext.get(), settings.align);
        // Pages go into the file as designed: a PDF is never mirrored.
        RenderPrintPage(device, QRect(0, 0, pixelsWide, pixelsHigh), page, paper, frame, 0);
    }
    dc.Release(&m_pageBitmap);
    const std::uint64_t pixels = PixelsHash(m_pageBitmap);

    const ComPtr<qyvImage::IImage> image = NewEngineImage();
    ThrowIfComFailed(image->Initialise(0));
    ComPtr<qyvImage::IImageBitmap> taker;
    ThrowIfComFailed(image->QueryInterface(qyvImage::IID_IImageBitmap, reinterpret_cast<void**>(taker.ReleaseAndGetAddressOf())));
    QImage shared = m_pageBitmap;
    ThrowIfComFailed(taker->TakeBitmap(&shared));
    ComPtr<qyvImage::IImageResolution> resolution;
    if (SUCCEEDED(image->QueryInterface(qyvImage::IID_IImageResolution,
                                        reinterpret_cast<void**>(resolution.ReleaseAndGetAddressOf()))))
        ThrowIfComFailed(resolution->SetResolution(dpi, dpi));

    const pdf::ImageRef picture = AddEngineImage(image.Get(), pixels);
    if (hasDigest)
        m_pagePictures.emplace(digest, picture);
    return picture;
}

pdf::ImageRef CPdf::AddEngineImage(qyvImage::IImage* image)
{
    return AddEngineImage(image, PixelsHash(EnginePixels(image)));
}

pdf::ImageRef CPdf::AddEngineImage(qyvImage::IImage* image, std::uint64_t pixels)
{
    // Equal pixels save to equal bytes, so a hash of the pixels stands for the saved form
    // without encoding a whole page picture first; the same pixels under another soft mask
    // are another picture.
    const ComPtr<qyvImage::IImage> maskImage = MaskOf(image);
    const QImage maskPixels = maskImage ? EnginePixels(maskImage.Get()) : QImage();
    const PictureKey key{pixels, PixelsHash(maskPixels)};
    const auto found = m_images.find(key);
    if (found != m_images.end())
        return found->second;

    const pdf::ObjectRef mask = maskImage ? AddMaskImage(maskImage.Get(), key.mask).object : 0;
    const pdf::ImageRef picture = EmbedJpeg(image, qyvImage::kBitsColour, mask);
    m_images.emplace(key, picture);
    return picture;
}

pdf::ImageRef CPdf::AddMaskImage(qyvImage::IImage* mask, std::uint64_t pixels)
{
    const auto found = m_masks.find(pixels);
    if (found != m_masks.end())
        return found->second;
    const ComPtr<qyvImage::IImage> grey = NewEngineImage();
    ThrowIfComFailed(grey->Copy(mask));
    // The writer marks grey pictures with the decode array [1 0], which reads a sample of 0 as
    // opaque; the engine's masks use 255 for opaque, so the levels are turned round first.
    ComPtr<qyvImage::IImageProcessing> processing;
    ThrowIfComFailed(grey->QueryInterface(qyvImage::IID_IImageProcessing, reinterpret_cast<void**>(processing.ReleaseAndGetAddressOf())));
    ThrowIfComFailed(processing->Invert());
    const pdf::ImageRef picture = EmbedJpeg(grey.Get(), 0, 0);
    m_masks.emplace(pixels, picture);
    return picture;
}

pdf::ImageRef CPdf::EmbedJpeg(qyvImage::IImage* image, std::int32_t bits, pdf::ObjectRef mask)
{
    const QString path = MakePdfTempFile();
    const TempFileRemover remover(path);
    CheckEngine(image->SaveToFile(reinterpret_cast<const char16_t*>(path.utf16()), qyvImage::kFormatJpeg, bits,
                                  qyvImage::JpegQualityArgumentOfLevel(2)));
    const pdf::ImageRef picture = m_writer->AddJpegImage(NarrowPath(path), mask);
    // A page whose picture is missing would draw a resource no dictionary names.
    if (picture.object == 0)
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, QStringLiteral("The page's picture cannot be read into the PDF file."));
    return picture;
}

QString CPdf::Finish(bool keep)
{
    QString target;
    // The writer goes with this call however it ends: a later Finish has no file to act on.
    const std::unique_ptr<pdf::Writer> writer = std::move(m_writer);
    if (!writer) {
        ClearCaches();
        return target;
    }
    if (!keep) {
        writer->Abandon();
    } else if (!writer->Close()) {
        // A file cut short must not pass for the print run's output.
        if (!QFile::remove(m_tempFile))
            qCWarning(lcPrintOutput, "The unfinished PDF %s cannot be deleted", qUtf8Printable(m_tempFile));
        ClearCaches();
        throw CMyException(win::HResultFromErrno(EIO), QStringLiteral("The PDF file could not be written whole."));
    } else {
        target = TargetPath();
        if (const int error = MoveFileNoReplace(m_tempFile, target); error != 0)
            RaiseSystemError(error);
        // The temporary file was private to this program; in a shared PDF folder the file
        // must open for whoever may open the user's new files.
        if (const int error = GiveNewFileMode(target); error != 0)
            qCWarning(lcPrintOutput, "The PDF %s keeps the permissions of a temporary file: %s",
                      qUtf8Printable(target), std::strerror(error));
    }
    ClearCaches();
    return target;
}

QString CPdf::TargetPath()
{
    CPrintSettings& settings = GetPrintSettings();
    // The prefix of the print setup leads the name, as it leads the bitmap files' names; it
    // must not lead the file into another folder.
    const QString start = AddTrailingBackslash(settings.GetFilenamePath()) + MakeValidFileName(settings.filenamePrefix);
    if (settings.filenameUse == 2) {
        for (;;) {
            const QString candidate = start + QString::number(settings.nextNumber++) + QStringLiteral(".pdf");
            if (!QFileInfo::exists(LocalFilePath(candidate)))
                return candidate;
        }
    }
    QString suffix;
    if (m_firstKeys.size() == 1) {
        const CObjectRef& first = *m_firstKeys.begin();
        QString name = m_document ? m_document->GetObjectName(first) : QString();
        if (settings.batchPrint == 3 && m_secondKeys.size() == 1) {
            const CObjectRef& second = *m_secondKeys.begin();
            if (!(second == first))
                name = QStringLiteral("%1 - %2").arg(name, m_document ? m_document->GetObjectName(second) : QString());
        }
        // A subject's or folder's name may hold "/" or "..": it must not lead the file
        // elsewhere, so it is made a valid file name as the title is.
        suffix = QStringLiteral(" (%1)").arg(MakeValidFileName(name));
    } else {
        suffix = QStringLiteral("_%1").arg(RandomNumber(9999, true), 4, 10, QLatin1Char('0'));
    }
    const QString title = m_document ? m_document->GetJobTitle() : QString();
    const QString base = start + MakeValidFileName(GetFileTitleFromPath(title)) + suffix;
    QString candidate = base + QStringLiteral(".pdf");
    for (int number = 2; number <= kMostCandidates && QFileInfo::exists(LocalFilePath(candidate)); ++number)
        candidate = base + QString::number(number) + QStringLiteral(".pdf");
    return candidate;
}

void CPdf::ClearCaches()
{
    m_firstKeys.clear();
    m_secondKeys.clear();
    m_pagePictures.clear();
    m_images.clear();
    m_masks.clear();
    m_profiles.clear();
    m_pageBitmap = QImage();
}
