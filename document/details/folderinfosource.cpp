#include "document/details/folderinfosource.h"

#include "document/details/folderdata.h"
#include "document/details/infosourcesearch.h"
#include "document/thedocument.h"

#include <set>

using infosource::AnswerText;
using infosource::IsKey;

CFolderInfoSource::CFolderInfoSource(CTheDocument* document, const CObjectID& folder)
    : m_document(document)
    , m_folder(folder)
{
}

CFolderInfoSource::~CFolderInfoSource() = default;

void CFolderInfoSource::Load()
{
    if (m_loaded)
        return;
    m_folderRecord = infosource::FolderRecord(*m_document, m_folder);
    m_jobRecord = infosource::JobRecord(*m_document);
    m_loaded = true;
}

QString CFolderInfoSource::ComputedText(const QString& key)
{
    if (IsKey(key, "subjectscount"))
        return QString::number(m_document->GetSubjectsInFolder(m_folder).size());
    if (IsKey(key, "homesubjectscount"))
        return QString::number(m_document->GetSubjectsOfHomeFolder(m_folder).size());
    if (IsKey(key, "familiescount"))
        return QString::number(FamiliesOfFolder().size());
    if (IsKey(key, "homefamiliescount"))
        return QString::number(m_document->GetFamiliesInFolder(m_folder).size());
    return QString();
}

std::set<CObjectID> CFolderInfoSource::FamiliesOfFolder()
{
    const CTheDocumentImpl::ObjectIds home = m_document->GetFamiliesInFolder(m_folder);
    std::set<CObjectID> families(home.begin(), home.end());
    for (const CObjectID& family : m_document->GetFamilies()) {
        if (m_document->IsFamilyInFolder(family, m_folder))
            families.insert(family);
    }
    return families;
}

bool CFolderInfoSource::GetField(const QString* scope, const QString& key, std::int32_t flags,
                                 oleauto::Variant& result, std::int32_t mode)
{
    if (!m_document)
        return false;
    Load();
    if (scope) {
        if (IsKey(*scope, "file"))
            return m_document->GetJobField(m_jobRecord, key, flags, result, mode);
        return false;
    }
    if (mode == 0) {
        const QString text = ComputedText(key);
        if (!text.isEmpty())
            return AnswerText(result, text);
    }
    // The folder's own name and key answer as text whatever is asked.
    if (IsKey(key, "folder"))
        return AnswerText(result, m_folder.isEmpty() ? QString() : m_document->GetFolderName(m_folder));
    if (IsKey(key, "key") || IsKey(key, "folderkey"))
        return AnswerText(result, m_folder.isEmpty() ? QString() : m_document->GetFolderKey(m_folder));
    if (mode == 0 && infosource::IsCreationKey(key))
        return infosource::AnswerCreationStamp(key, m_document->GetFolderInfo(m_folder).Created, result);
    if (infosource::FindWithValue(*m_document, m_folderRecord, key, flags, result, mode)
        || infosource::FindInFolderChain(*m_document, m_document->GetFolderParent(m_folder), key, flags, result,
                                         mode)
        || infosource::FindWithValue(*m_document, m_jobRecord, key, flags, result, mode))
        return true;
    return m_document->GetField(nullptr, key, flags, result, mode);
}
