/*
 * Creates, copies, shrinks, loads and saves pictures through the COM objects of the imaging
 * engine. New objects come from one helper, and each save goes by way of a temporary file that is
 * then copied to the caller's stream. Failures are told in different ways: the MakeBitmap calls
 * log them and return null, the saving calls return false, CreateEngineImage returns the HRESULT,
 * and copying and loading can raise an exception.
 */
#include "document/documentbitmaps.h"

#include "com/classregistry.h"
#include "document/documentlog.h"
#include "document/documentsettings.h"
#include "foundation/errors/capturedexception.h"
#include "foundation/errors/myexception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// A new, empty engine object answering interface T; the engine's failure as it is.
template <class T>
HRESULT CreateEngineObject(REFIID iid, ComPtr<T>* object)
{
    // The object is first made as a bare IUnknown and set running with OleRun; only then is it
    // asked for the wanted interface, since an object from a separate server may not answer for it
    // before it runs.
    ComPtr<IUnknown> unknown;
    HRESULT hr = CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, IID_IUnknown,
                                  reinterpret_cast<void**>(unknown.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = OleRun(unknown.Get());
    if (SUCCEEDED(hr))
        hr = unknown->QueryInterface(iid, reinterpret_cast<void**>(object->ReleaseAndGetAddressOf()));
    return hr;
}

ComPtr<qyvImage::IImage> CopyOf(qyvImage::IImage* source)
{
    ComPtr<qyvImage::IImage> copy;
    if (FAILED(CreateEngineObject(qyvImage::IID_IImage, &copy)))
        throw CMyException(E_CANNOT_CREATE_BITMAP, "CreateEngineObject", __FILE__, __LINE__);
    // A new engine object is initialised before the picture is copied into it.
    CHECK_HR(copy->Initialise(0));
    CHECK_HR(copy->Copy(source));
    return copy;
}

// Either hands back the image it was given or works on a copy; the caller's own picture is never
// resized. Failures of the engine leave as exceptions, which MakeBitmap catches.
ComPtr<qyvImage::IImage> Shrink(ComPtr<qyvImage::IImage> image, std::uint32_t budget, std::int32_t channels,
                                std::int32_t bits, bool forceCopy)
{
    if (budget == 0)
        return forceCopy ? CopyOf(image.Get()) : image;
    std::int32_t width = 0;
    std::int32_t height = 0;
    CHECK_HR(image->GetWidth(&width));
    CHECK_HR(image->GetHeight(&height));
    // Counted in double, because the product can pass the 32-bit range: 40000 by 30000 with 3
    // channels is 3,600,000,000 bytes.
    const double bytes = double(width) * height * channels;
    if (bytes <= 0)
        return forceCopy ? CopyOf(image.Get()) : image;
    // Both sides get the same factor, so the bytes change with its square. A picture of 4000 by
    // 3000 with 3 channels has 36,000,000 bytes; a budget of 9,000,000 gives the factor 0.5 and a
    // size of 2000 by 1500.
    const double scale = std::sqrt(budget / bytes);
    std::int32_t newWidth = static_cast<std::int32_t>(std::min(width * scale, double(width)));
    std::int32_t newHeight = static_cast<std::int32_t>(std::min(height * scale, double(height)));
    // A square result of a picture that is not square would turn its shape.
    if (newWidth == newHeight && width != height)
        ++(width > height ? newWidth : newHeight);
    // When the picture already fits, the factor is 1 or more and the limits above leave both sides
    // unchanged, so nothing is shrunk.
    const bool mustShrink = newWidth < width && newHeight < height;
    if (!mustShrink && !forceCopy)
        return image;
    ComPtr<qyvImage::IImage> copy = CopyOf(image.Get());
    if (mustShrink) {
        // A budget below one pixel still leaves one.
        newWidth = std::max(newWidth, 1);
        newHeight = std::max(newHeight, 1);
        if (GetDocumentSettings().ResizeDraftOnly)
            CHECK_HR(copy->ResizeDraft(newWidth, newHeight, bits));
        else
            CHECK_HR(copy->Resize(newWidth, newHeight, bits));
    }
    return copy;
}

// Saves the image through a temporary file and copies the file to the sink.
bool SaveThroughFile(ComPtr<qyvImage::IImage> image, IStream* sink, std::int32_t format, std::int32_t bits,
                     std::int32_t quality)
{
    if (!image || !sink)
        return false;
    // The file is deleted when this object goes out of scope, on every way out of the function.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("~vqXXXXXX.tmp")));
    if (!file.open())
        return false;
    const QString path = file.fileName();
    // The engine writes to the file by its name, so our own handle is closed first. Closing does
    // not delete the file.
    file.close();
    if (FAILED(image->SaveToFile(reinterpret_cast<const char16_t*>(path.utf16()), format, bits, quality)))
        return false;
    // Declared after the temporary file and so closed before it is deleted; Windows would not
    // normally delete a file that is still open.
    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly))
        return false;
    std::array<char, 65536> chunk;
    for (;;) {
        const qint64 read = saved.read(chunk.data(), chunk.size());
        // Only reaching the end of the file counts as success. On a failure midway the sink may
        // already hold the first chunks, so its content is of no use after false.
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        ULONG written = 0;
        // A stream may report success and yet take fewer bytes than offered, so the count is
        // compared too.
        if (FAILED(sink->Write(chunk.data(), static_cast<ULONG>(read), &written)) || written != static_cast<ULONG>(read))
            return false;
    }
}

// A JPEG file at the engine's quality argument; a picture with alpha, which a JPEG would lose,
// is kept as it is.
bool SaveAsJpegUnlessAlpha(ComPtr<qyvImage::IImage> image, IStream* sink, std::int32_t argument)
{
    if (!image)
        return false;
    VARIANT_BOOL alpha = VARIANT_FALSE;
    // If the engine cannot say whether there is alpha, the picture is treated as having none and
    // becomes a JPEG.
    if (SUCCEEDED(image->HasAlpha(&alpha)) && alpha != VARIANT_FALSE)
        return SaveThroughFile(std::move(image), sink, qyvImage::kFormatAsIs, qyvImage::kBitsColour, 0);
    return SaveThroughFile(std::move(image), sink, qyvImage::kFormatJpeg, qyvImage::kBitsColour, argument);
}

} // namespace

ComPtr<qyvImage::IImage> MakeBitmap(ComPtr<qyvImage::IImage> image, std::uint32_t budget, std::int32_t channels,
                                    std::int32_t bits, bool forceCopy)
{
    if (!image)
        return nullptr;
    // No exception leaves this function. Null can mean either that no image was given or that the
    // engine failed; only the second is logged.
    try {
        return Shrink(std::move(image), budget, channels, bits, forceCopy);
    } catch (...) {
        qCWarning(lcDocument).noquote() << "A bitmap could not be made:" << DescribeCurrentException();
        return nullptr;
    }
}

// The budget counts bytes, not pixels: 3,000,000 allows 1,000,000 pixels here, but 3,000,000 in
// MakeBitmap8.
ComPtr<qyvImage::IImage> MakeBitmap24(ComPtr<qyvImage::IImage> image, std::uint32_t budget, bool forceCopy)
{
    return MakeBitmap(std::move(image), budget, 3, qyvImage::kBitsColour, forceCopy);
}

ComPtr<qyvImage::IImage> MakeBitmap8(ComPtr<qyvImage::IImage> image, std::uint32_t budget, bool forceCopy)
{
    return MakeBitmap(std::move(image), budget, 1, qyvImage::kBitsGrey, forceCopy);
}

ComPtr<qyvImage::IImage> CopyEngineBitmap(qyvImage::IImage* source)
{
    return CopyOf(source);
}

// Unlike in CopyOf, Initialise is not called on the new object here.
HRESULT CreateEngineImage(ComPtr<qyvImage::IBitmapPersist>& image)
{
    return CreateEngineObject(qyvImage::IID_IBitmapPersist, &image);
}

ComPtr<qyvImage::IBitmapPersist> LoadBitmapFromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    ComPtr<qyvImage::IBitmapPersist> bitmap;
    // A failure to make the object is raised, while bytes that cannot be loaded give null, so a
    // caller can tell a broken engine from a bad picture.
    const HRESULT hr = CreateEngineObject(qyvImage::IID_IBitmapPersist, &bitmap);
    CHECK_HR(hr);
    if (FAILED(bitmap->Initialise(0)) || FAILED(bitmap->LoadFromMemory(bytes.constData(), bytes.size(), 0)))
        return nullptr;
    return bitmap;
}

bool SaveBitmapToBytes(ComPtr<qyvImage::IImage> image, IStream* sink, std::int32_t quality)
{
    if (quality == 0)
        return SaveThroughFile(std::move(image), sink, qyvImage::kFormatAsIs, qyvImage::kBitsColour, 0);
    // The engine's argument is one higher than the quality, so quality 90 is passed on as 91.
    return SaveAsJpegUnlessAlpha(std::move(image), sink, quality + 1);
}

// Here 0 is a level like the others and does not mean "keep as it is", as it does in
// SaveBitmapToBytes.
bool SaveBitmapToBytesAtLevel(ComPtr<qyvImage::IImage> image, IStream* sink, std::int32_t level)
{
    return SaveAsJpegUnlessAlpha(std::move(image), sink, qyvImage::JpegQualityArgumentOfLevel(level));
}

// Alpha is not asked about, because the format is the same with or without it.
bool SaveMaskBitmapToBytes(ComPtr<qyvImage::IImage> image, IStream* sink)
{
    return SaveThroughFile(std::move(image), sink, qyvImage::kFormatLossless, 0, -1);
}
