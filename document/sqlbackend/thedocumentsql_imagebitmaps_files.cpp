// The SQL back end's engine bitmaps of image files: the file whole with its own mask, the
// file scaled to a byte budget, and whether an image's pixels can be read at all.

#include "document/sqlbackend/thedocumentsql.h"

#include "com/errorinfo.h"
#include "document/documentbitmaps.h"
#include "document/images/resizebysetting.h"
#include "document/sqlbackend/imagefilepicture.h"
#include "foundation/errors/myexception.h"
#include "imaging/maskinterfaces.h"
#include "win/hresult.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Where the image errors of this file say they come from.
constexpr const char* kErrorSource = "documentimagessql";

// A new, empty engine bitmap. No engine object or one without the bitmap interfaces is
// CMyException E_NOINTERFACE; any other failure of the engine is raised as a COM error.
ComPtr<qyvImage::IBitmapPersist> NewFileBitmap()
{
    ComPtr<qyvImage::IBitmapPersist> bitmap;
    const HRESULT created = CreateEngineImage(bitmap);
    if (created == E_NOINTERFACE || (SUCCEEDED(created) && !bitmap))
        throw CMyException(E_NOINTERFACE, kErrorSource);
    if (FAILED(created))
        ThrowComError(created);
    const HRESULT emptied = bitmap->Initialise(0);
    if (FAILED(emptied))
        ThrowComError(emptied);
    return bitmap;
}

bool LoadFile(qyvImage::IBitmapPersist& bitmap, const QString& path, std::int32_t bits)
{
    return SUCCEEDED(bitmap.LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()), bits));
}

void AttachMask(qyvImage::IImage& image, qyvImage::IImage* mask)
{
    ComPtr<qyvImage::IImageMask> masking;
    HRESULT hr = image.QueryInterface(qyvImage::IID_IImageMask, reinterpret_cast<void**>(masking.ReleaseAndGetAddressOf()));
    if (SUCCEEDED(hr))
        hr = masking->SetMaskImage(mask);
    if (FAILED(hr))
        ThrowComError(hr);
}

// Attaches the mask file's bitmap, loaded with the bits, to the bitmap; nothing without a mask
// path. False when the mask does not load: a picture without the mask it was cut with would
// show what the mask hides.
bool LoadMaskFile(qyvImage::IBitmapPersist& bitmap, const QString& maskPath, std::int32_t bits)
{
    if (maskPath.isEmpty())
        return true;
    const ComPtr<qyvImage::IBitmapPersist> mask = NewFileBitmap();
    if (!LoadFile(*mask.Get(), maskPath, bits))
        return false;
    AttachMask(bitmap, mask.Get());
    return true;
}

} // namespace

ImageBitmap CTheDocumentSQL::LoadImageFiles(const QString& imagePath, const QString& maskPath, std::int32_t bits)
{
    const ComPtr<qyvImage::IBitmapPersist> bitmap = NewFileBitmap();
    if (!LoadFile(*bitmap.Get(), imagePath, bits) || !LoadMaskFile(*bitmap.Get(), maskPath, bits))
        return {};
    return ImageBitmap(bitmap.Get());
}

ImageBitmap CTheDocumentSQL::OpenImageFile(const CObjectID& image, bool applySettings)
{
    const auto [imagePath, maskPath] = LocateImageFiles(image);
    if (imagePath.isEmpty())
        throw CMyException(E_CANNOT_FIND_IMAGE_FILE, kErrorSource);
    const ComPtr<qyvImage::IBitmapPersist> bitmap = NewFileBitmap();
    if (!LoadFile(*bitmap.Get(), imagePath, 0))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    if (!LoadMaskFile(*bitmap.Get(), maskPath, qyvImage::kBitsGrey))
        return {};
    ImageBitmap result(bitmap.Get());
    if (applySettings && !ResizeImageBySetting(result.Get(), ColorSettingsOf(image)))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    return result;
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
    const ComPtr<qyvImage::IBitmapPersist> loaded = NewFileBitmap();
    if (FAILED(loaded->LoadFromMemory(png.constData(), static_cast<std::size_t>(png.size()), 0)))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    ImageBitmap bitmap(loaded.Get());
    if (!ResizeImageBySetting(bitmap.Get(), ColorSettingsOf(image)))
        throw CMyException(E_CANNOT_OPEN_IMAGE_FILE, kErrorSource);
    return bitmap;
}

HRESULT CTheDocumentSQL::CheckImageFile(const CObjectID& image)
{
    if (IsBlankImage(image))
        return S_FALSE;
    if (!HasImageFile(image))
        return ReadImageBitmap(image, true) ? S_OK : E_CANNOT_FIND_IMAGE_FILE;
    const QString path = LocateImageFile(image);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return E_CANNOT_FIND_IMAGE_FILE;
    return QImageReader(path).canRead() ? S_OK : E_CANNOT_OPEN_IMAGE_FILE;
}
