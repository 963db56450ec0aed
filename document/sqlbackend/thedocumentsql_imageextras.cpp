// The SQL back end's extras of an image: values known only by their field's name, each an
// ImageExtras row by FieldName. Rows of the job's image fields (by FieldID) are not theirs.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imageevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetailstore.h"
#include "document/sqlbackend/sqlrecordcolumns.h"

#include <string>

DetailValues CTheDocumentSQL::GetImageExtras(const CObjectID& image)
{
    return LoadImageRecord(image).ExtraValues;
}

DetailFields CTheDocumentSQL::GetImageExtraFields(const CObjectID& image)
{
    return LoadImageRecord(image).ExtraFields;
}

void CTheDocumentSQL::SetImageExtras(const CObjectID& image, const DetailFields& fields, const DetailValues& values)
{
    LoadImageRecord(image);
    {
        sql::Transaction transaction(*m_connection.Server());
        const auto store = m_connection.Prepare(
            "INSERT INTO ImageExtras (ImageID,FieldName,TextValue,IntegerValue,FloatValue,DateValue,BlobValue) VALUES "
            "(?:7) ON DUPLICATE KEY UPDATE TextValue=VALUES(TextValue),IntegerValue=VALUES(IntegerValue),"
            "FloatValue=VALUES(FloatValue),DateValue=VALUES(DateValue),BlobValue=VALUES(BlobValue)",
            7);
        std::string kept;
        for (int i = 0; i < fields.GetCount(); ++i) {
            const DetailFieldDef& field = fields.GetAt(i);
            store->BindValue(0, SqlIdValue(image));
            store->BindValue(1, sql::Value::FromString(field.Name));
            BindExtrasValue(*store, field, values.GetValue(field.Id));
            store->Execute();
            kept += " AND FieldName!=?";
        }
        // The names are parameters; the text depends only on how many there are.
        const auto remove = m_connection.Prepare(
            "DELETE FROM ImageExtras WHERE ImageID=? AND FieldName IS NOT NULL" + kept, fields.GetCount() + 1);
        remove->BindValue(0, SqlIdValue(image));
        for (int i = 0; i < fields.GetCount(); ++i)
            remove->BindValue(i + 1, sql::Value::FromString(fields.GetAt(i).Name));
        remove->Execute();
        transaction.Commit();
    }
    ImageRecord& record = ImageCache().Records[image];
    record.ExtraFields = fields;
    record.ExtraValues = values;
    ImageChangedEvent changed(image);
    FireEvent(changed);
}
