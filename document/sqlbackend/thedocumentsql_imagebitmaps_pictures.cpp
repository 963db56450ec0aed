// The SQL back end's pictures of an image for the views: the draft, the largest auxiliary
// copy and the full picture at a scale, as photographed or as shown.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imagefilepicture.h"
#include "document/images/imageorientation.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <cmath>

QImage CTheDocumentSQL::AsShown(const CObjectID& image, const QImage& picture, bool oriented)
{
    if (picture.isNull() || !oriented)
        return picture;
    return ApplyOrientationToQImage(picture, ColorSettingsOf(image), 1);
}

QImage CTheDocumentSQL::LoadImageBitmap(const CObjectID& image, bool oriented)
{
    if (IsBlankImage(image))
        return {};
    // The stored thumbnail carries the orientation already.
    const QImage thumbnail = PictureOfBlob(StoredImageBitmap(image, false));
    if (!thumbnail.isNull())
        return oriented ? thumbnail : ApplyOrientationToQImage(thumbnail, ColorSettingsOf(image), -1);
    if (HasImageFile(image)) {
        return AsShown(image, ReadFilePictureWithinBudget(LocateImageFiles(image).first,
                                                          ImageSetStatusFlag(GetImageType(image))), oriented);
    }
    return AsShown(image, PictureOfBlob(StoredImageBitmap(image, true)), oriented);
}

QImage CTheDocumentSQL::GetLargestCachedImage(const CObjectID& image, bool oriented)
{
    if (UsesAuxiliary()) {
        if (const std::unique_ptr<Auxiliary> store = OpenAuxiliary(false, false)) {
            const auto statement = store->Prepare("SELECT Image FROM Images WHERE ExtImageID=? ORDER BY Size DESC LIMIT 1");
            statement->BindValue(0, SqlIdValue(image));
            const QImage largest = PictureOfBlob(statement->Execute()->ScalarValue(false));
            if (!largest.isNull())
                return AsShown(image, largest, oriented);
        }
    }
    return GetImageQImage(image, oriented);
}

QImage CTheDocumentSQL::GetImageQImage(const CObjectID& image, bool oriented)
{
    return GetImageQImageScaled(image, 1.0, oriented);
}

std::function<QImage()> CTheDocumentSQL::GetImageQImageMaker(const CObjectID& image, bool oriented)
{
    if (IsBlankImage(image) || !HasImageFile(image))
        return ImageBackEnd::GetImageQImageMaker(image, oriented);
    return FilePictureMaker(LocateImageFiles(image).first, ColorSettingsOf(image), oriented);
}

QImage CTheDocumentSQL::GetImageQImageScaled(const CObjectID& image, double scale, bool oriented)
{
    if (IsBlankImage(image))
        return {};
    if (HasImageFile(image))
        return AsShown(image, ReadFilePictureAtScale(LocateImageFiles(image).first, scale), oriented);
    QImage original = PictureOfBlob(StoredImageBitmap(image, true));
    if (!original.isNull() && scale != 1.0) {
        original = original.scaled(static_cast<int>(std::lround(original.width() * scale)),
                                   static_cast<int>(std::lround(original.height() * scale)), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    }
    return AsShown(image, original, oriented);
}
