// An image's own crop and scale in its Images row, and the crops asked for in a view, which
// are stored as the view's entry relative to the own crop.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

void CTheDocumentSQL::SetImageCropScale(const CObjectID& image, const ImageCropScale& crop, const CObjectID& view)
{
    if (!view.isEmpty()) {
        const ImageCropScale own = GetImageView(image, CObjectID());
        SetImageView(image, view, ImageCropScale(crop.CropX - own.CropX, crop.CropY - own.CropY, crop.Scale / own.Scale));
        return;
    }
    LoadImageRecord(image);
    const bool deferred = IsDeferringImageWrites();
    if (deferred) {
        DeferImageWrite(image, kImageCropScale, 0, [this, image, crop] { SetImageCropScale(image, crop, CObjectID()); });
    } else {
        // The trim is the loader's to read and is never written here.
        RunImageStatement(m_connection, "UPDATE Images SET Scale=?,CropX=?,CropY=? WHERE ImageID=?",
            {sql::Value::FromDouble(crop.Scale), sql::Value::FromDouble(crop.CropX), sql::Value::FromDouble(crop.CropY),
             SqlIdValue(image)});
    }
    ImageCache().Records[image].Crop = crop;
    if (deferred) {
        ImageCropScaleChangeEvent changed(image);
        FireEvent(changed);
    }
}

void CTheDocumentSQL::AdjustImagesCropScale(const ImageIdList& images, double dx, double dy, double factor)
{
    for (const CObjectID& image : images) {
        // A step that would leave the range is dropped, yet stored and announced like any other.
        ImageCropScale crop = LoadImageRecord(image).Crop;
        crop.Adjust(dx, dy, factor);
        SetImageCropScale(image, crop, CObjectID());
    }
}

// With a view too the images' own crops move: the view's entries are relative to them.
void CTheDocumentSQL::AdjustImagesViewCropScale(const ImageIdList& images, const CObjectID& /*view*/, double dx,
                                                double dy, double factor)
{
    AdjustImagesCropScale(images, dx, dy, factor);
}
