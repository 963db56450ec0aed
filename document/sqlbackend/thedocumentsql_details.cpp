// Storing the open SQL job's detail values and tags, and the defaults a new job's fields
// start with.

#include "document/sqlbackend/thedocumentsql.h"

#include "com/classregistry.h"
#include "document/details/detailvalue.h"
#include "document/documentevents.h"
#include "document/sql/sqltransaction.h"
#include "document/sqlbackend/sqldetailwrites.h"
#include "document/thedocument.h"
#include "foundation/graphics/graphic.h"
#include "foundation/errors/myexception.h"
#include "shell/controls/gridcellvalue.h"

#include <optional>
#include <string>

namespace {

constexpr SqlDetailTables kJobTables{"JobDetails", "JobExtras", "JobID"};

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
    const DetailFieldDef& field = fields.GetById(fieldId);
    const sql::Value job = sql::Value::FromInt32(m_jobId);
    if (field.Scope != DetailScopeCommon)
        WriteDetailExtra(m_connection, kJobTables, job, field, value);
    else
        WriteDetailColumn(m_connection, kJobTables, job, field, value);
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
    WriteDetailColumns(m_connection, kJobTables, sql::Value::FromInt32(m_jobId), split);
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
    if (tags.empty()) {
        const auto remove = m_connection.Prepare("DELETE FROM JobTags WHERE JobID=?", 1);
        remove->BindValue(0, sql::Value::FromInt32(m_jobId));
        remove->Execute();
    } else {
        const auto insert
            = m_connection.Prepare("INSERT INTO JobTags (JobID,Tag) VALUES (?,?) ON DUPLICATE KEY UPDATE Tag=VALUES(Tag)", 2);
        std::string kept;
        for (const QString& tag : tags) {
            insert->BindValue(0, sql::Value::FromInt32(m_jobId));
            insert->BindValue(1, sql::Value::FromString(tag));
            insert->Execute();
            kept += kept.empty() ? "?" : ",?";
        }
        // The tags are parameters; the text depends only on how many there are.
        const auto remove = m_connection.Server()->Prepare(
            "DELETE FROM JobTags WHERE JobID=? AND Tag NOT IN (" + kept + ")", static_cast<int>(tags.size()) + 1);
        remove->BindValue(0, sql::Value::FromInt32(m_jobId));
        int index = 1;
        for (const QString& tag : tags)
            remove->BindValue(index++, sql::Value::FromString(tag));
        remove->Execute();
    }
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
