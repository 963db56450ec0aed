// The job file's pictures of an image for the views: the draft, and the full bitmap at a
// scale, as photographed or as shown. The draft and "@Bitmap-Final" are stored as shown; an
// image file lies as photographed.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/imagefilepicture.h"
#include "document/images/imageorientation.h"
#include "foundation/graphics/bmptoimage.h"

#include <cmath>

namespace {

QImage PictureOf(const ImageBitmap& bitmap)
{
    return bitmap ? BitmapToQImage(bitmap) : QImage();
}

QImage Scaled(const QImage& picture, double factor)
{
    if (picture.isNull() || factor == 1.0)
        return picture;
    return picture.scaled(static_cast<int>(std::lround(picture.width() * factor)),
                          static_cast<int>(std::lround(picture.height() * factor)), Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

// A picture stored as shown, with its orientation taken off unless it is wanted.
QImage StoredAs(const QImage& picture, const ImageColorSettings& settings, bool oriented)
{
    return picture.isNull() || oriented ? picture : ApplyOrientationToQImage(picture, settings, -1);
}

// A picture read from the image file, with its orientation applied when it is wanted.
QImage FileAs(const QImage& picture, const ImageColorSettings& settings, bool oriented)
{
    return picture.isNull() || !oriented ? picture : ApplyOrientationToQImage(picture, settings, 1);
}

} // namespace

QImage CTheDocumentQZH::LoadImageBitmap(const CObjectID& image, bool oriented)
{
    if (IsBlankImage(image))
        return {};
    const ImageColorSettings settings = GetImageColorSettings(StoredImageRecord(image));
    if (const QImage draft = PictureOf(ReadImageBitmap(image, false)); !draft.isNull())
        return StoredAs(draft, settings, oriented);
    const auto budget = static_cast<std::uint32_t>(GetDraftSize(FindImageSet(image)));
    if (HasImageFile(image))
        return FileAs(ReadFilePictureWithinBudget(LocateImageFiles(image).first, budget), settings, oriented);
    const QImage full = PictureOf(ReadImageBitmap(image, true));
    if (full.isNull())
        return {};
    return StoredAs(Scaled(full, BudgetFactor(full.size(), budget)), settings, oriented);
}

QImage CTheDocumentQZH::GetLargestCachedImage(const CObjectID& image, bool oriented)
{
    return GetImageQImage(image, oriented);
}

QImage CTheDocumentQZH::GetImageQImage(const CObjectID& image, bool oriented)
{
    return GetImageQImageScaled(image, 1.0, oriented);
}

std::function<QImage()> CTheDocumentQZH::GetImageQImageMaker(const CObjectID& image, bool oriented)
{
    if (IsBlankImage(image) || !HasImageFile(image))
        return ImageBackEnd::GetImageQImageMaker(image, oriented);
    return FilePictureMaker(LocateImageFiles(image).first, GetImageColorSettings(StoredImageRecord(image)), oriented);
}

QImage CTheDocumentQZH::GetImageQImageScaled(const CObjectID& image, double scale, bool oriented)
{
    if (IsBlankImage(image))
        return {};
    const ImageColorSettings settings = GetImageColorSettings(StoredImageRecord(image));
    if (HasImageFile(image))
        return FileAs(ReadFilePictureAtScale(LocateImageFiles(image).first, scale), settings, oriented);
    return StoredAs(Scaled(PictureOf(ReadImageBitmap(image, true)), scale), settings, oriented);
}
