/*
 * Answers questions for a field by key from the records of the job, a folder or an image. The
 * functions in the namespace build those records, search them and put texts into the result;
 * CObjectInfoSource::GetField sets the order of the look-up for one object. Returning true means
 * that the key was answered, even if with an empty text.
 */
#include "document/details/infosourcesearch.h"

#include "document/detailfieldset.h"
#include "document/images/imagebackend.h"
#include "document/thedocument.h"
#include "foundation/records/createdstamp.h"

#include <QLocale>

#include <set>

namespace infosource {

CDetails JobRecord(CTheDocument& document)
{
    return CDetails(document.GetDetailFieldSet().JobFields, document.GetJobDetails());
}

CDetails FolderRecord(CTheDocument& document, const CObjectID& folder)
{
    return CDetails(document.GetFolderDetailFields(), document.GetFolderDetails(folder));
}

CDetails ImageRecord(CTheDocument& document, const CObjectID& image)
{
    DetailFields fields = document.GetImageDetailFields();
    // Fields and values are extended side by side, so the image's extra values have their field
    // definitions in the same record.
    fields.Merge(document.Images().GetImageExtraFields(image));
    DetailValues values = document.GetImageDetails(image);
    values.SetValues(document.GetImageExtras(image));
    return CDetails(fields, values);
}

bool FindWithValue(CTheDocument& document, const CDetails& record, const QString& key, std::int32_t flags,
                   oleauto::Variant& result, std::int32_t mode)
{
    // A local value takes the answer, so result is left alone when nothing is found. VT_EMPTY
    // counts as not found, which lets a folder search go on to the parent.
    oleauto::Variant value;
    if (!document.GetJobField(record, key, flags, value, mode) || value.vt() == VT_EMPTY)
        return false;
    result = std::move(value);
    return true;
}

bool FindInFolderChain(CTheDocument& document, const CObjectID& folder, const QString& key, std::int32_t flags,
                       oleauto::Variant& result, std::int32_t mode)
{
    std::set<CObjectID> seen;
    // The set ends the walk at a folder already visited: if A's parent is B and B's parent is A,
    // both are searched once and the second insert of A fails.
    for (CObjectID current = folder; !current.isEmpty() && seen.insert(current).second;
         current = document.GetFolderParent(current)) {
        if (FindWithValue(document, FolderRecord(document, current), key, flags, result, mode))
            return true;
    }
    return false;
}

bool AnswerText(oleauto::Variant& result, const QString& text)
{
    result = oleauto::Variant(text);
    return true;
}

bool IsCreationKey(const QString& key)
{
    return IsKey(key, "createdat") || IsKey(key, "createdby");
}

bool AnswerCreationStamp(const QString& key, const CreatedStamp& stamp, oleauto::Variant& result)
{
    // An empty stamp still answers the key, with an empty text, so the caller does not take it for
    // an unknown field.
    if (stamp.Empty)
        return AnswerText(result, QString());
    if (IsKey(key, "createdby"))
        return AnswerText(result, stamp.CreatedBy);
    // Any key but "createdby" ends up here, so keys should pass IsCreationKey first. The
    // conversion to local time comes before taking the date, as it can change the day.
    return AnswerText(result, QLocale().toString(stamp.CreatedAt.toLocalTime().date(), QLocale::ShortFormat));
}

bool IsKey(const QString& key, const char* name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace infosource

CObjectInfoSource::CObjectInfoSource(CTheDocument* document)
    : m_document(document)
{
}

CObjectInfoSource::~CObjectInfoSource() = default;

bool CObjectInfoSource::GetField(const QString* scope, const QString& key, std::int32_t flags,
                                 oleauto::Variant& result, std::int32_t mode)
{
    if (!m_document || !HasObject())
        return false;
    Load();
    // A scope that is given, even an empty one, decides alone: neither the computed text nor the
    // object's own field is tried afterwards.
    if (scope)
        return GetScopedField(*scope, key, flags, result, mode);
    if (mode == 0) {
        const QString text = ComputedText(key);
        // An empty computed text means no answer, so the key goes on to the object's own field.
        if (!text.isEmpty())
            return infosource::AnswerText(result, text);
    }
    return GetOwnField(key, flags, result, mode);
}

