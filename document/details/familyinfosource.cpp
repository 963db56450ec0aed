#include "document/details/familyinfosource.h"

#include "document/details/familydata.h"
#include "document/details/infosourcesearch.h"
#include "document/thedocument.h"

using infosource::AnswerText;
using infosource::IsKey;

CFamilyInfoSource::CFamilyInfoSource(CTheDocument* document, const CObjectID& family)
    : m_document(document)
    , m_family(family)
{
}

CFamilyInfoSource::~CFamilyInfoSource() = default;

void CFamilyInfoSource::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // A family the job does not hold has no records: only the made texts and the document
    // answer for it.
    if (!m_document->FamilyExists(m_family))
        return;
    m_set = m_document->GetFamilySetOf(m_family);
    m_homeFolder = m_document->GetFamilyHomeFolder(m_family);
    m_familyRecord = CDetails(m_document->GetFamilyDetailFields(), m_document->GetFamilyDetails(m_family));
    if (!m_homeFolder.isEmpty() && m_document->FolderExists(m_homeFolder))
        m_folderRecord = infosource::FolderRecord(*m_document, m_homeFolder);
    m_jobRecord = infosource::JobRecord(*m_document);
}

bool CFamilyInfoSource::GetField(const QString* scope, const QString& key, std::int32_t flags,
                                 oleauto::Variant& result, std::int32_t mode)
{
    if (!m_document || m_family.isEmpty())
        return false;
    Load();
    if (scope)
        return GetScopedField(*scope, key, flags, result, mode);
    if (mode == 0) {
        const QString text = ComputedText(key);
        if (!text.isEmpty())
            return AnswerText(result, text);
    }
    if (IsKey(key, "name") || IsKey(key, "family")) {
        // A field of that name wins over the family's own name.
        if (m_document->GetJobField(m_familyRecord, key, flags, result, mode))
            return true;
        if (mode == 0)
            return AnswerText(result, m_document->GetFamilyName(m_family));
    } else if (mode == 0 && AnswerDirectly(key, result)) {
        return true;
    }
    if (infosource::FindWithValue(*m_document, m_familyRecord, key, flags, result, mode)
        || infosource::FindInFolderChain(*m_document, m_homeFolder, key, flags, result, mode)
        || infosource::FindWithValue(*m_document, m_jobRecord, key, flags, result, mode))
        return true;
    return m_document->GetField(nullptr, key, flags, result, mode);
}

bool CFamilyInfoSource::GetScopedField(const QString& scope, const QString& key, std::int32_t flags,
                                       oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(scope, "folder"))
        return m_document->GetJobField(m_folderRecord, key, flags, result, mode);
    if (IsKey(scope, "family"))
        return m_document->GetJobField(m_familyRecord, key, flags, result, mode);
    if (IsKey(scope, "file"))
        return m_document->GetJobField(m_jobRecord, key, flags, result, mode);
    return false;
}

QString CFamilyInfoSource::ComputedText(const QString& key)
{
    if (IsKey(key, "set") && !m_set.isEmpty())
        return m_document->GetFamilySetName(m_set);
    if (IsKey(key, "folder") && !m_homeFolder.isEmpty())
        return m_document->GetFolderName(m_homeFolder);
    return QString();
}

bool CFamilyInfoSource::AnswerDirectly(const QString& key, oleauto::Variant& result)
{
    if (IsKey(key, "familyname")) {
        // A family named after its children, "Smith (2 children)", is the Smiths.
        const QString name = m_document->GetFamilyName(m_family);
        const qsizetype cut = name.indexOf(QLatin1String(" ("));
        return AnswerText(result, cut < 0 ? name : name.left(cut));
    }
    if (IsKey(key, "key") || IsKey(key, "familykey"))
        return AnswerText(result, m_document->GetFamilyKey(m_family));
    if (infosource::IsCreationKey(key))
        return infosource::AnswerCreationStamp(key, m_document->GetFamilyInfo(m_family).Created, result);
    if (IsKey(key, "jobkey"))
        return AnswerText(result, m_document->GetJobKey());
    return false;
}
