// The SQL back end's detail values of an image: the common fields as columns of
// ImageDetails, every other image field of the job as an ImageExtras row by its field id.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/detailfieldset.h"
#include "document/images/imageevents.h"
#include "document/sqlbackend/sqldetailstore.h"
#include "document/sqlbackend/sqlrecordcolumns.h"
#include "shell/controls/gridcellvalue.h"

DetailValues CTheDocumentSQL::GetImageDetails(const CObjectID& image)
{
    return LoadImageRecord(image).Details;
}

oleauto::Variant CTheDocumentSQL::GetImageDetailValue(const CObjectID& image, const CObjectID& field)
{
    return LoadImageRecord(image).Details.GetValue(field);
}

void CTheDocumentSQL::SetImageDetails(const CObjectID& image, const DetailValues& values)
{
    const DetailValuesByStorage split(GetFieldSetLoaded().ImageFields, values, true);
    const DetailValues before = LoadImageRecord(image).Details;
    const int changedExtras = WriteAllDetails(m_connection, kImageDetailTables, SqlIdValue(image), split, before);
    ImageCache().Records[image].Details = values;
    // What the extra fields would have announced one by one comes once everything stands,
    // then the change of the whole.
    for (int i = 0; i <= changedExtras; ++i) {
        ImageChangedEvent changed(image);
        FireEvent(changed);
    }
}

void CTheDocumentSQL::SetImageDetailValue(const CObjectID& image, const CObjectID& field,
                                          const oleauto::Variant& value)
{
    const DetailFields& fields = GetFieldSetLoaded().ImageFields;
    if (SameValue(LoadImageRecord(image).Details.GetValue(field), value) || !fields.ContainsId(field))
        return;
    WriteDetailValue(m_connection, kImageDetailTables, SqlIdValue(image), fields.GetById(field), value);
    ImageCache().Records[image].Details.SetValue(field, value);
    ImageChangedEvent changed(image);
    FireEvent(changed);
}
