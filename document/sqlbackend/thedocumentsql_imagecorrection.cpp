// The SQL back end's colour correction of images: the six steps in the Images row.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sqlbackend/clampedcorrection.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

void CTheDocumentSQL::SetImageColorCorrection(const CObjectID& image, const CColorCorrection& correction)
{
    ImageColorCorrectChangeEvent changed(image);
    ChangeImageSetting(
        image, kImageColorCorrection, [this, image, correction] { SetImageColorCorrection(image, correction); },
        [&] {
            RunImageStatement(m_connection,
                "UPDATE Images SET CcRed=?,CcGreen=?,CcBlue=?,CcIntensity=?,CcContrast=?,CcSaturation=? "
                "WHERE ImageID=?",
                {sql::Value::FromInt32(correction.Red), sql::Value::FromInt32(correction.Green),
                 sql::Value::FromInt32(correction.Blue), sql::Value::FromInt32(correction.Intensity),
                 sql::Value::FromInt32(correction.Contrast), sql::Value::FromInt32(correction.Saturation),
                 SqlIdValue(image)});
        },
        [&](ImageRecord& record) {
            record.ColorCorrection = correction;
            if (GetImageCache().Contains(image))
                GetImageCache().InvalidateColorCorrection(image, correction);
        },
        changed);
}

void CTheDocumentSQL::AdjustImagesColorCorrection(const ImageIdList& images, const CColorCorrection& steps)
{
    for (const CObjectID& image : images) {
        CColorCorrection sum = GetImageColorCorrection(image);
        sum.Red += steps.Red;
        sum.Green += steps.Green;
        sum.Blue += steps.Blue;
        sum.Intensity += steps.Intensity;
        sum.Contrast += steps.Contrast;
        sum.Saturation += steps.Saturation;
        SetImageColorCorrection(image, ClampedCorrection(sum));
    }
}
