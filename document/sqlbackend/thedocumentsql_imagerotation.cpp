// The SQL back end's fine rotation of images: tenths of a degree in the Images row, kept
// below 90 degrees either way.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kRotationLimit = 900;

} // namespace

void CTheDocumentSQL::SetImageRotation(const CObjectID& image, std::int32_t step)
{
    const std::int32_t rotation = GetImageRotation(image) + step;
    if (std::abs(rotation) >= kRotationLimit)
        return;
    ImageRotationChangeEvent changed(image);
    // The record holds the new value once this returns, so the recorded write asks for the
    // difference from whatever the record holds then: the stored rotation becomes this value.
    ChangeImageSetting(
        image, kImageRotation, [this, image, rotation] { SetImageRotation(image, rotation - GetImageRotation(image)); },
        [&] {
            RunImageStatement(m_connection, "UPDATE Images SET Rotate=? WHERE ImageID=?",
                {sql::Value::FromInt32(rotation), SqlIdValue(image)});
        },
        [&](ImageRecord& record) {
            record.Rotate = rotation;
            if (GetImageCache().Contains(image))
                GetImageCache().InvalidateRotation(image, rotation);
        },
        changed);
}

void CTheDocumentSQL::AdjustImagesRotation(const ImageIdList& images, std::int32_t step)
{
    for (const CObjectID& image : images)
        SetImageRotation(image, step);
}
