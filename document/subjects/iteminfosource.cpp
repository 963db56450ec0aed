#include "document/subjects/iteminfosource.h"

#include "document/details/familyinfosource.h"
#include "document/details/folderinfosource.h"
#include "document/details/infosourcesearch.h"
#include "document/details/itemrecord.h"
#include "document/thedocument.h"

using infosource::AnswerText;
using infosource::IsKey;

CItemInfoSource::CItemInfoSource(CTheDocument* document, const CObjectID& subject, bool knownToExist)
    : m_document(document)
    , m_subject(subject)
    , m_knownToExist(knownToExist)
{
}

CItemInfoSource::~CItemInfoSource() = default;

void CItemInfoSource::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // A subject the job does not hold has no records: only the made texts and the document
    // answer for it.
    m_exists = m_knownToExist || m_document->SubjectExists(m_subject);
    if (!m_exists)
        return;
    m_subjectRecord = CDetails(m_document->GetSubjectDetailFields(), m_document->GetSubjectDetails(m_subject));
}

const CObjectID& CItemInfoSource::HomeFolder()
{
    if (!m_homeFolder)
        m_homeFolder = m_exists ? m_document->GetSubjectHomeFolder(m_subject) : CObjectID();
    return *m_homeFolder;
}

const CObjectID& CItemInfoSource::Family()
{
    if (!m_family)
        m_family = m_exists ? m_document->GetSubjectFamily(m_subject) : CObjectID();
    return *m_family;
}

const CDetails& CItemInfoSource::FamilyRecord()
{
    if (!m_familyRecord) {
        const CObjectID& family = Family();
        m_familyRecord = !family.isEmpty() && m_document->FamilyExists(family)
                             ? CDetails(m_document->GetFamilyDetailFields(), m_document->GetFamilyDetails(family))
                             : CDetails();
    }
    return *m_familyRecord;
}

const CDetails& CItemInfoSource::FolderRecord()
{
    if (!m_folderRecord) {
        const CObjectID& folder = HomeFolder();
        m_folderRecord = !folder.isEmpty() && m_document->FolderExists(folder)
                             ? infosource::FolderRecord(*m_document, folder)
                             : CDetails();
    }
    return *m_folderRecord;
}

const CDetails& CItemInfoSource::JobRecord()
{
    if (!m_jobRecord)
        m_jobRecord = m_exists ? infosource::JobRecord(*m_document) : CDetails();
    return *m_jobRecord;
}

bool CItemInfoSource::GetField(const QString* scope, const QString& key, std::int32_t flags,
                               oleauto::Variant& result, std::int32_t mode)
{
    if (!m_document || m_subject.isEmpty())
        return false;
    Load();
    if (scope)
        return GetScopedField(*scope, key, flags, result, mode);
    if (mode == 0) {
        const QString text = ComputedText(key);
        if (!text.isEmpty())
            return AnswerText(result, text);
    }
    if (IsKey(key, "name")) {
        // A field of that name wins over the name made from first and last name.
        if (m_document->GetJobField(m_subjectRecord, key, flags, result, mode))
            return true;
        if (mode == 0) {
            const QString first = m_document->GetSubjectFirstName(m_subject);
            const QString last = m_document->GetSubjectLastName(m_subject);
            return AnswerText(result, first.isEmpty() ? last : first + QLatin1Char(' ') + last);
        }
        return SearchOutwards(key, flags, result, mode);
    }
    if (mode == 0 && AnswerDirectly(key, result))
        return true;
    return SearchOutwards(key, flags, result, mode);
}

bool CItemInfoSource::GetScopedField(const QString& scope, const QString& key, std::int32_t flags,
                                     oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(scope, "folder")) {
        if (m_document->GetJobField(FolderRecord(), key, flags, result, mode))
            return true;
        if (HomeFolder().isEmpty())
            return false;
        CFolderInfoSource folder(m_document, HomeFolder());
        return folder.GetField(nullptr, key, flags, result, mode);
    }
    if (IsKey(scope, "family")) {
        if (m_document->GetJobField(FamilyRecord(), key, flags, result, mode))
            return true;
        if (Family().isEmpty())
            return false;
        CFamilyInfoSource family(m_document, Family());
        return family.GetField(nullptr, key, flags, result, mode);
    }
    if (IsKey(scope, "file"))
        return m_document->GetJobField(JobRecord(), key, flags, result, mode);
    return false;
}

QString CItemInfoSource::ComputedText(const QString& key)
{
    if (IsKey(key, "folder") && !HomeFolder().isEmpty())
        return m_document->GetFolderName(HomeFolder());
    if (IsKey(key, "family") && !Family().isEmpty())
        return m_document->GetFamilyName(Family());
    return QString();
}

bool CItemInfoSource::AnswerDirectly(const QString& key, oleauto::Variant& result)
{
    if (IsKey(key, "key") || IsKey(key, "subjectkey"))
        return AnswerText(result, m_document->GetSubjectKey(m_subject));
    if (infosource::IsCreationKey(key))
        return infosource::AnswerCreationStamp(key, m_document->GetSubjectRecord(m_subject).Created, result);
    if (IsKey(key, "folderkey"))
        return AnswerText(result, HomeFolder().isEmpty() ? QString() : m_document->GetFolderKey(HomeFolder()));
    if (IsKey(key, "familykey"))
        return AnswerText(result, Family().isEmpty() ? QString() : m_document->GetFamilyKey(Family()));
    if (IsKey(key, "jobkey"))
        return AnswerText(result, m_document->GetJobKey());
    if (IsKey(key, "height"))
        return AnswerText(result, m_document->GetSubjectHeight(m_subject));
    return false;
}

bool CItemInfoSource::SearchOutwards(const QString& key, std::int32_t flags, oleauto::Variant& result,
                                     std::int32_t mode)
{
    if (infosource::FindWithValue(*m_document, m_subjectRecord, key, flags, result, mode)
        || infosource::FindInFolderChain(*m_document, HomeFolder(), key, flags, result, mode)
        || infosource::FindWithValue(*m_document, FamilyRecord(), key, flags, result, mode)
        || infosource::FindWithValue(*m_document, JobRecord(), key, flags, result, mode))
        return true;
    return m_document->GetField(nullptr, key, flags, result, mode);
}
