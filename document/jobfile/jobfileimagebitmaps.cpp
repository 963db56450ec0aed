// The job file's engine bitmaps of an image: the processed kinds through the image cache, the
// full bitmap from the image's file or "@Bitmap-Final", the rendered bitmap for output, and
// whether the pixels can be read at all.

#include "document/jobfile/thedocumentqzh.h"

#include "document/imagefilebitmaps.h"
#include "document/images/imagebitmapkinds.h"
#include "document/images/imagecolorsettings.h"

namespace {

// Where the image errors of this back end say they come from.
constexpr const char* kErrorSource = "documentimagesqzh";

} // namespace

bool CTheDocumentQZH::IsPrimaryImageFirst()
{
    return m_attributes.PrimaryImageFirst;
}

std::pair<QString, QString> CTheDocumentQZH::LocateImageFiles(const CObjectID& image)
{
    if (FindImageSet(image) == 0)
        return {};
    const ImageRecord record = GetImageRecord(image);
    return {FindImageFile(record.FilePath), record.MaskFilePath.isEmpty() ? QString() : FindImageFile(record.MaskFilePath)};
}

ImageBitmap CTheDocumentQZH::OpenImageFile(const CObjectID& image, bool applySettings)
{
    const auto [imagePath, maskPath] = LocateImageFiles(image);
    return OpenImageFileBitmap(imagePath, maskPath,
                               applySettings ? std::optional(GetImageColorSettings(StoredImageRecord(image))) : std::nullopt,
                               kErrorSource);
}

ImageBitmap CTheDocumentQZH::GetImageBitmapOfKind(const CObjectID& image, std::int32_t kind)
{
    if (IsBlankImage(image))
        return {};
    return CachedBitmapOfKind(m_imageCache, image, kind);
}

ImageBitmap CTheDocumentQZH::GetImageBitmap(const CObjectID& image, std::int32_t kind)
{
    if (IsBlankImage(image))
        return {};
    return BitmapOfKindThroughCache(m_imageCache, *this, image, kind, [&] { return ReadImageBitmap(image, false); });
}

ImageBitmap CTheDocumentQZH::GetImageFullBitmap(const CObjectID& image)
{
    return HasImageFile(image) ? OpenImageFile(image, false) : ReadImageBitmap(image, true);
}

ImageRenderSource CTheDocumentQZH::GetImageRenderSource(const CObjectID& image)
{
    return MakeImageRenderSource(
        *this, image, GetImageColorSettings(StoredImageRecord(image)), [&] { return LocateImageFiles(image); },
        [&] { return ReadImageBitmap(image, true); }, kErrorSource);
}

ImageBitmap CTheDocumentQZH::GetImageRenderedBitmap(const CObjectID& image)
{
    return RenderImageSource(GetImageRenderSource(image));
}

QSize CTheDocumentQZH::GetImageBitmapSize(const CObjectID& image, bool processed)
{
    return BitmapSizeOf(processed ? GetImageRenderedBitmap(image) : GetImageBitmap(image, 0));
}

HRESULT CTheDocumentQZH::CheckImageFile(const CObjectID& image)
{
    return CheckImagePixels(*this, image, [&] { return static_cast<bool>(ReadImageBitmap(image, true)); });
}
