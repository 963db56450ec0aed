// The SQL back end's bitmaps that come from the image files rather than from the database,
// together so that every one of them finds and opens a file the same way.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/imagefilebitmaps.h"
#include "document/images/imagefilepicture.h"
#include "document/images/resizebysetting.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Where the image errors of this file say they come from.
constexpr const char* kErrorSource = "documentimagessql";

} // namespace

ImageBitmap CTheDocumentSQL::LoadImageFiles(const QString& imagePath, const QString& maskPath, std::int32_t bits)
{
    return LoadImageFileBitmap(imagePath, maskPath, bits, kErrorSource);
}

ImageBitmap CTheDocumentSQL::OpenImageFile(const CObjectID& image, bool applySettings)
{
    const auto [imagePath, maskPath] = LocateImageFiles(image);
    return OpenImageFileBitmap(imagePath, maskPath,
                               applySettings ? std::optional(ColorSettingsOf(image)) : std::nullopt, kErrorSource);
}

ImageBitmap CTheDocumentSQL::OpenImageFileAtSize(const CObjectID& image, std::uint32_t budget)
{
    const QString path = LocateImageFile(image);
    if (path.isEmpty())
        throw CMyException(E_CANNOT_FIND_IMAGE_FILE, kErrorSource);
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1)
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    // Not bounded: a small file is enlarged to the budget as well.
    const double factor = BudgetFactor(size, budget);
    reader.setScaledSize(QSize(static_cast<int>(size.width() * factor), static_cast<int>(size.height() * factor)));
    const QImage picture = reader.read();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    const ComPtr<qyvImage::IBitmapPersist> loaded = NewFileBitmap(kErrorSource);
    if (FAILED(loaded->LoadFromMemory(png.constData(), static_cast<std::size_t>(png.size()), 0)))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    ImageBitmap bitmap(loaded.Get());
    if (!ResizeImageBySetting(bitmap.Get(), ColorSettingsOf(image)))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    return bitmap;
}

HRESULT CTheDocumentSQL::CheckImageFile(const CObjectID& image)
{
    return CheckImagePixels(*this, image, [&] { return static_cast<bool>(ReadImageBitmap(image, true)); });
}

ImageRenderSource CTheDocumentSQL::GetImageRenderSource(const CObjectID& image)
{
    return MakeImageRenderSource(
        *this, image, ColorSettingsOf(image), [&] { return LocateImageFiles(image); },
        [&] { return ReadImageBitmap(image, true); }, kErrorSource);
}
