// The document's entity operations: forwarders to the back end, and the display names that
// both back ends build alike from their records and the levels' name codes.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/detailstext.h"
#include "document/details/detailsvalues.h"
#include "document/details/familyinfosource.h"
#include "document/details/fieldtemplate.h"
#include "document/lookupsubjectquery.h"
#include "document/subjects/iteminfosource.h"
#include "document/thedocumentimpl.h"
#include "foundation/graphics/graphic.h"
#include "document/orders/objectref.h"

const DetailFieldSet& CTheDocument::GetDetailFieldSet()
{
    static const DetailFieldSet empty;
    return m_impl ? m_impl->GetDetailFieldSet() : empty;
}

DetailValues CTheDocument::GetJobDetails()
{
    return m_impl ? m_impl->GetJobDetails() : DetailValues();
}

QString CTheDocument::GetFolderDisplayName(const CObjectID& folder)
{
    if (!m_impl || !m_impl->FolderExists(folder))
        return QString();
    const QString name = m_impl->GetFolderName(folder);
    const DetailFieldSet& fieldSet = m_impl->GetDetailFieldSet();
    const QString format = TagCodeText(fieldSet.FolderTagCodes, kTagCodeName);
    if (format.isEmpty())
        return name;
    const QString key = m_impl->GetFolderKey(folder);
    return ExpandDetailsText(format, fieldSet.FolderFields, m_impl->GetFolderDetails(folder), &name, &key);
}

QString CTheDocument::GetFolderKey(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderKey(folder) : QString();
}

void CTheDocument::RenameFolder(const CObjectID& folder, const QString& name)
{
    if (m_impl)
        m_impl->RenameFolder(folder, name);
}

// A family level's name format is a field template over the family's info source, which
// reaches the family's home folder and the job; without one the name and values name it.
QString CTheDocument::GetFamilyDisplayName(const CObjectID& family)
{
    if (!m_impl || !m_impl->FamilyExists(family))
        return QString();
    const QString code = TagCodeText(GetFamilyTagCodes(), kTagCodeName);
    if (!code.isEmpty()) {
        CFamilyInfoSource source(this, family);
        return ExpandFieldTemplate(source, code);
    }
    const QString name = m_impl->GetFamilyName(family);
    const QString key = m_impl->GetFamilyKey(family);
    return ExpandDetailsText(kDefaultDetailsLabel, m_impl->GetDetailFieldSet().FamilyFields,
                             m_impl->GetFamilyDetails(family), &name, &key);
}

QString CTheDocument::GetFamilyKey(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyKey(family) : QString();
}

void CTheDocument::RenameFamily(const CObjectID& family, const QString& name)
{
    if (m_impl)
        m_impl->RenameFamily(family, name);
}

// The subject level's name code is a field template over the subject's info source, which
// reaches the subject's folders and the job; without one the subject's values name it.
QString CTheDocument::GetSubjectName(const CObjectID& subject)
{
    if (!m_impl || !m_impl->SubjectExists(subject))
        return QString();
    const QString code = TagCodeText(GetSubjectTagCodes(), kTagCodeName);
    if (!code.isEmpty()) {
        CItemInfoSource source(this, subject, true);
        return ExpandFieldTemplate(source, code);
    }
    const QString prefix;
    const QString key = m_impl->GetSubjectKey(subject);
    return ExpandDetailsText(kDefaultDetailsLabel, m_impl->GetDetailFieldSet().ItemFields,
                             m_impl->GetSubjectDetails(subject), &prefix, &key);
}

QString CTheDocument::GetObjectName(const CObjectRef& object)
{
    switch (object.Kind) {
    case CObjectRef::kFolder:
        return GetFolderDisplayName(object.Id);
    case CObjectRef::kSubject:
        return GetSubjectName(object.Id);
    case CObjectRef::kFamily:
        return GetFamilyDisplayName(object.Id);
    case CObjectRef::kImage:
        return GetImageDisplayName(object.Id);
    default:
        return QString();
    }
}

QString CTheDocument::GetSubjectKey(const CObjectID& subject)
{
    return m_impl ? m_impl->GetSubjectKey(subject) : QString();
}

QString CTheDocument::GetImageName(const CObjectID& image, bool withExtension)
{
    return m_impl ? m_impl->GetImageName(image, withExtension) : QString();
}

QString CTheDocument::GetImageKey(const CObjectID& image)
{
    return m_impl ? m_impl->GetImageKey(image) : QString();
}

std::shared_ptr<LookupSubjectQuery> CTheDocument::FindSubjects(const QString& text)
{
    return m_impl ? m_impl->FindSubjects(text) : MakeEmptyLookupSubjectQuery();
}

CGraphicEntry CTheDocument::GetGraphic(const QString& key, bool withBitmaps)
{
    return m_impl ? m_impl->GetGraphic(key, withBitmaps) : CGraphicEntry();
}
