/*
 * Reads one file into an image, a barcode text and a note of damage, using two engine objects: a
 * reader that knows the file's pictures and metadata, and an image that loads the pixels. The
 * reader is opened first, because the choice of the largest picture and the metadata barcode both
 * depend on it. Missing engine objects and failed loads end in a status, while most other engine
 * failures are raised.
 */
#include "images/import/importfilereading.h"

#include "com/classregistry.h"
#include "com/errorinfo.h"
#include "images/import/importbarcodetext.h"
#include "imaging/fileinterfaces.h"
#include "imaging/jpegcompleteness.h"
#include "imaging/percentprogress.h"
#include "oleauto/bstr.h"
#include "oleauto/takebstr.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace {

using qyvImage::IImage;

// Load progress is followed in units of this many bytes of the file.
constexpr std::int64_t kProgressUnit = 32768;

// The interface of the object, or none when it lacks it; other failures are raised.
template <class T>
ComPtr<T> Query(IUnknown* object, REFIID iid)
{
    ComPtr<T> result;
    const HRESULT hr = object->QueryInterface(iid, reinterpret_cast<void**>(result.ReleaseAndGetAddressOf()));
    if (hr == E_NOINTERFACE)
        return {};
    ThrowIfComFailed(hr);
    return result;
}

// Makes the object as IUnknown, runs it and only then asks for the interface. A failed creation or
// run gives none, but Query may still raise.
template <class T>
ComPtr<T> Create(REFCLSID clsid, REFIID iid)
{
    ComPtr<IUnknown> object;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = OleRun(object.Get());
    if (FAILED(hr))
        return {};
    return Query<T>(object.Get(), iid);
}

// The pointer borrows the string's own buffer, so text must stay alive and unchanged while it is
// used.
const char16_t* Utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// Loads the largest picture of the file: the reader's main one unless another is larger.
HRESULT LoadLargest(IImage* image, qyvImage::IImageFileReader* reader, const QString& path)
{
    std::int32_t count = 0;
    if (FAILED(reader->GetPictureCount(&count)) || count < 2)
        return image->LoadFromFile(Utf16(path), 0);
    std::int32_t width = 0;
    std::int32_t height = 0;
    ThrowIfComFailed(reader->GetMainPictureSize(&width, &height));
    for (std::int32_t index = 0; index < count; ++index) {
        std::int32_t w = 0;
        std::int32_t h = 0;
        ThrowIfComFailed(reader->GetPictureSize(index, &w, &h));
        // Areas are compared in 64 bits, as 60000 by 60000 is 3600000000 and does not fit in 32.
        // The strict comparison keeps the main picture when another is only as large.
        if (std::int64_t(w) * h > std::int64_t(width) * height) {
            width = w;
            height = h;
        }
    }
    const ComPtr<qyvImage::IImageFileLoad> load = Query<qyvImage::IImageFileLoad>(image, qyvImage::IID_IImageFileLoad);
    // Without this interface a picture cannot be asked for by size, so the plain load has to do.
    if (!load)
        return image->LoadFromFile(Utf16(path), 0);
    return load->LoadPictureOfSize(Utf16(path), width, height, 0);
}

QString PictureBarcode(IImage* image)
{
    const ComPtr<qyvImage::IImageBarcode> barcode = Query<qyvImage::IImageBarcode>(image, qyvImage::IID_IImageBarcode);
    if (!barcode)
        return QString();
    BSTR text = nullptr;
    ThrowIfComFailed(barcode->GetBarcodeText(&text));
    return oleauto::TakeBstr(text);
}

QString TextTag(qyvImage::IImageMetadata* metadata, std::int32_t tag)
{
    VARIANT value;
    VariantInit(&value);
    ThrowIfComFailed(metadata->GetTextTag(tag, &value));
    // The text is built before VariantClear, which frees the string the variant holds. A tag of
    // another type counts as empty.
    const QString text = value.vt == VT_BSTR ? oleauto::ToQString(value.bstrVal) : QString();
    VariantClear(&value);
    return text;
}

QString MetadataBarcode(qyvImage::IImageFileReader* reader)
{
    const ComPtr<qyvImage::IImageMetadata> metadata =
        Query<qyvImage::IImageMetadata>(reader, qyvImage::IID_IImageMetadata);
    if (!metadata)
        return QString();
    QString barcode;
    const QString comment = TextTag(metadata.Get(), qyvImage::kTagUserComment);
    if (!comment.isEmpty())
        barcode = FirstCommentItem(comment);
    const QString description = TextTag(metadata.Get(), qyvImage::kTagImageDescription);
    if (!description.isEmpty()) {
        // An auxiliary value replaces the item from the comment: the comment "A1,B" with the
        // description "Auxiliary=123(7)" gives "123".
        const QString auxiliary = AuxiliaryValue(description);
        if (!auxiliary.isEmpty())
            barcode = auxiliary;
    }
    return barcode;
}

// What is wrong with the file the picture was read from, when it is not whole.
QString FileDamage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = file.size();
    // The size is cast to int below, so a larger file is not examined and no damage is reported
    // for it.
    if (size > std::numeric_limits<int>::max())
        return QString();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    // fromRawData does not copy, so bytes is valid only while file keeps its mapping, which is
    // until this function returns. An empty file or a failed mapping takes the readAll path.
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), int(size)) : file.readAll();
    return qyvImage::IsJpegCutShort(bytes) ? QStringLiteral("its JPEG data ends early; the missing part of the picture is grey")
                                           : QString();
}

} // namespace

ImportFileRead ReadImportFile(const QString& path, const ImportReadOptions& options, const ImportReadProgress& progress)
{
    ImportFileRead read;
    if (!QFileInfo::exists(path))
        return read;
    read.status = ImportFileRead::kNoPicture;
    const ComPtr<IImage> image = Create<IImage>(qyvImage::CLSID_Image, qyvImage::IID_IImage);
    const ComPtr<qyvImage::IImageFileReader> reader =
        Create<qyvImage::IImageFileReader>(qyvImage::CLSID_ImageFileReader, qyvImage::IID_IImageFileReader);
    if (!image || !reader || FAILED(reader->Open(Utf16(path))))
        return read;
    ThrowIfComFailed(image->Initialise(0));

    std::int64_t size = 0;
    ThrowIfComFailed(reader->GetDataSize(&size));
    // A file of 100000 bytes gives 3 units; one under 32768 bytes gives 0 and gets no progress.
    const std::int64_t units = size / kProgressUnit;
    std::optional<qyvImage::PercentProgress> armed;
    if (units >= 1 && progress)
        armed.emplace(image.Get(), std::int32_t(std::min<std::int64_t>(units, INT32_MAX)), progress);
    const HRESULT loaded = LoadLargest(image.Get(), reader.Get(), path);
    armed.reset();

    if (options.useBarcode && SUCCEEDED(loaded))
        read.barcode = PictureBarcode(image.Get());
    // This needs no loaded picture: a file that ends as kNoPicture can still return a barcode from
    // its metadata.
    if (options.useExif && read.barcode.isEmpty())
        read.barcode = MetadataBarcode(reader.Get());
    if (FAILED(loaded))
        return read;
    read.status = ImportFileRead::kImage;
    read.image = image;
    read.damage = FileDamage(path);
    return read;
}
