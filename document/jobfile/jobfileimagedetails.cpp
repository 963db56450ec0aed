// The faces, detail values and extras of a job file's images, kept in the images' records
// and written with their lists. The records share the handles they are given.
#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imageevents.h"
#include "document/thedocument.h"
#include "shell/controls/gridcellvalue.h"

StoredImageFaces CTheDocumentQZH::GetImageFaces(const CObjectID& image)
{
    const ImageRecord& record = StoredImageRecord(image);
    return StoredImageFaces{record.FaceList, record.NoFaceControls};
}

void CTheDocumentQZH::SetImageFaces(const CObjectID& image, const ImageFaceList& faces)
{
    // Even an empty list says that faces were looked for.
    ImageRecord& record = ChangeImageRecord(image);
    record.FaceList = faces;
    record.NoFaceControls = false;
    ImageFaceChangeEvent changed(image);
    Document()->Fire(changed);
}

DetailValues CTheDocumentQZH::GetImageDetails(const CObjectID& image)
{
    return StoredImageRecord(image).Details;
}

oleauto::Variant CTheDocumentQZH::GetImageDetailValue(const CObjectID& image, const CObjectID& field)
{
    return StoredImageRecord(image).Details.GetValue(field);
}

void CTheDocumentQZH::SetImageDetails(const CObjectID& image, const DetailValues& values)
{
    ChangeImageRecord(image).Details = values;
    ImageChangedEvent changed(image);
    Document()->Fire(changed);
}

void CTheDocumentQZH::SetImageDetailValue(const CObjectID& image, const CObjectID& field,
                                          const oleauto::Variant& value)
{
    // A field the job's image fields do not name has no place to be kept, as in an SQL job.
    if (SameValue(StoredImageRecord(image).Details.GetValue(field), value)
        || !m_entities.FieldSet.ImageFields.ContainsId(field))
        return;
    ChangeImageRecord(image).Details.SetValue(field, value);
    ImageChangedEvent changed(image);
    Document()->Fire(changed);
}

DetailValues CTheDocumentQZH::GetImageExtras(const CObjectID& image)
{
    return StoredImageRecord(image).ExtraValues;
}

DetailFields CTheDocumentQZH::GetImageExtraFields(const CObjectID& image)
{
    return StoredImageRecord(image).ExtraFields;
}

void CTheDocumentQZH::SetImageExtras(const CObjectID& image, const DetailFields& fields, const DetailValues& values)
{
    ImageRecord& record = ChangeImageRecord(image);
    record.ExtraFields = fields;
    record.ExtraValues = values;
    ImageChangedEvent changed(image);
    Document()->Fire(changed);
}
