// Storing the open SQL job's detail values and tags, and the defaults a new job's fields
// start with.

#include "document/sqlbackend/thedocumentsql.h"

#include "com/classregistry.h"
#include "document/details/detailvalue.h"
#include "document/documentevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetailstore.h"
#include "document/thedocument.h"
#include "foundation/graphics/graphic.h"
#include "foundation/errors/myexception.h"
#include "shell/controls/gridcellvalue.h"

#include <optional>
#include <string>

namespace {

// A new image object of the imaging engine holding the picture of the file; none when the
// file is no picture. A missing engine is a COM error.
ComPtr<qyvImage::IImage> LoadPictureFile(const QString& path)
{
    ComPtr<IUnknown> object;
    CHECK_HR(CoCreateInstance(qyvImage::CLSID_Image, nullptr, CLSCTX_ALL, IID_IUnknown,
                              reinterpret_cast<void**>(object.ReleaseAndGetAddressOf())));
    CHECK_HR(OleRun(object.Get()));
    ComPtr<qyvImage::IImage> image;
    CHECK_HR(object->QueryInterface(qyvImage::IID_IImage, reinterpret_cast<void**>(image.ReleaseAndGetAddressOf())));
    CHECK_HR(image->Initialise(0));
    if (FAILED(image->LoadFromFile(reinterpret_cast<const char16_t*>(path.utf16()), 0)))
        return nullptr;
    return image;
}

} // namespace

void CTheDocumentSQL::SetJobDetailValue(const CObjectID& fieldId, const oleauto::Variant& value)
{
    if (SameValue(LoadJobDetails().JobValues.GetValue(fieldId), value))
        return;
    const DetailFields& fields = GetFieldSetLoaded().JobFields;
    if (!fields.ContainsId(fieldId))
        return;
    WriteDetailValue(m_connection, kJobDetailTables, sql::Value::FromInt32(m_jobId), fields.GetById(fieldId), value);
    Entities().JobValues.SetValue(fieldId, value);
}

void CTheDocumentSQL::SetJobDetails(const DetailValues& values)
{
    const DetailFields fields = GetFieldSetLoaded().JobFields;
    const DetailValuesByStorage split(fields, values, true);
    // The extras rows are written one by one: together they stand or fall.
    std::optional<sql::Transaction> transaction;
    if (split.GetExtraCount() > 0)
        transaction.emplace(*m_connection.Server());
    WriteDetailColumns(m_connection, kJobDetailTables, sql::Value::FromInt32(m_jobId), split);
    try {
        for (int i = 0; i < split.GetExtraCount(); ++i)
            SetJobDetailValue(split.GetExtraField(i).Id, split.GetExtraValue(i));
        if (transaction)
            transaction->Commit();
    } catch (...) {
        // The rows written before the failure are rolled back, but the cache took their
        // values: read the job's values again next time.
        Entities().JobDetailsStale = true;
        throw;
    }
    LoadJobDetails().JobValues = values;
    if (CTheDocument* document = Document()) {
        ChangeFileEvent changed;
        document->Fire(changed);
    }
}

std::set<QString> CTheDocumentSQL::GetJobTags()
{
    return LoadJobDetails().JobTags;
}

void CTheDocumentSQL::SetJobTags(const std::set<QString>& tags)
{
    sql::Transaction transaction(*m_connection.Server());
    WriteTags(m_connection, kJobDetailTables, sql::Value::FromInt32(m_jobId), tags);
    transaction.Commit();
    LoadJobDetails().JobTags = tags;
}

DetailValuesByStorage CTheDocumentSQL::SplitFolderDetails(const DetailValues& values, bool all)
{
    return DetailValuesByStorage(GetFieldSetLoaded().FolderFields, values, all);
}

DetailValuesByStorage CTheDocumentSQL::SplitItemDetails(const DetailValues& values, bool all)
{
    return DetailValuesByStorage(GetFieldSetLoaded().ItemFields, values, all);
}

DetailValuesByStorage CTheDocumentSQL::SplitFamilyDetails(const DetailValues& values, bool all)
{
    return DetailValuesByStorage(GetFieldSetLoaded().FamilyFields, values, all);
}

DetailValuesByStorage CTheDocumentSQL::SplitImageDetails(const DetailValues& values, bool all)
{
    return DetailValuesByStorage(GetFieldSetLoaded().ImageFields, values, all);
}

void CTheDocumentSQL::ApplyJobDetailDefaults()
{
    const DetailFields fields = GetFieldSetLoaded().JobFields;
    for (int i = 0; i < fields.GetCount(); ++i) {
        const DetailFieldDef& field = fields.GetAt(i);
        if (field.ValueText.isEmpty())
            continue;
        oleauto::Variant value;
        if (field.Type == DetailFieldGraphic) {
            // A picture that cannot be found or read leaves the field without a value.
            const QString path = LocateFieldFile(field.ValueText);
            const ComPtr<qyvImage::IImage> picture = path.isEmpty() ? nullptr : LoadPictureFile(path);
            if (!picture)
                continue;
            value = oleauto::Variant(AddGraphic(CGraphic(picture.Get(), GraphicId{}), field.ValueText));
        } else {
            value = ConvertDetailValue(oleauto::Variant(field.ValueText), field.Type);
        }
        SetJobDetailValue(field.Id, value);
    }
}
