/*
 * Answers questions about one folder, going from the folder itself outward to its ancestors, the
 * job and the document. Load fetches the folder's and the job's records, and the field lookups
 * read those members without calling Load, so it has to run before them. Counts, names and the
 * parent folder are asked of the document at each question.
 */
#include "document/details/folderinfosource.h"

#include "document/details/folderdata.h"
#include "document/details/infosourcesearch.h"
#include "document/details/sourcekeytexts.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"

#include <set>

using infosource::AnswerText;
using infosource::IsKey;

CFolderInfoSource::CFolderInfoSource(CTheDocument* document, const CObjectID& folder)
    : CObjectInfoSource(document)
    , m_folder(folder)
{
}

CFolderInfoSource::~CFolderInfoSource() = default;

void CFolderInfoSource::Load()
{
    if (m_loaded)
        return;
    m_folderRecord = infosource::FolderRecord(Document(), m_folder);
    m_jobRecord = infosource::JobRecord(Document());
    // Set last, so a read that throws leaves the source unloaded and the next call to Load tries
    // again.
    m_loaded = true;
}

const CObjectID& CFolderInfoSource::PrimaryImage()
{
    // The optional tells "not asked yet" from an empty id, so a folder without a primary image is
    // looked up just once too.
    if (!m_primaryImage)
        m_primaryImage = Document().GetFolderPrimaryImage(m_folder);
    return *m_primaryImage;
}

QString CFolderInfoSource::ComputedText(const QString& key)
{
    if (IsKey(key, "subjectscount"))
        return QString::number(Document().GetSubjectsInFolder(m_folder).size());
    if (IsKey(key, "homesubjectscount"))
        return QString::number(Document().GetSubjectsOfHomeFolder(m_folder).size());
    if (IsKey(key, "familiescount"))
        return QString::number(FamiliesOfFolder().size());
    if (IsKey(key, "homefamiliescount"))
        return QString::number(Document().GetFamiliesInFolder(m_folder).size());
    // Passing a callable instead of the id puts the image lookup off until ObjectKeyText calls it.
    return infosource::ObjectKeyText(Document(), CObjectRef(CObjectRef::kFolder, m_folder), key,
                                     [this] { return PrimaryImage(); });
}

std::set<CObjectID> CFolderInfoSource::FamiliesOfFolder()
{
    // Home families A and B with linked families B and C give A, B and C: the set drops the
    // repeat. "familiescount" is therefore never below the number of distinct home families.
    const CTheDocumentImpl::ObjectIds home = Document().GetFamiliesInFolder(m_folder);
    std::set<CObjectID> families(home.begin(), home.end());
    for (const CObjectID& family : Document().GetFamilies()) {
        if (Document().IsFamilyInFolder(family, m_folder))
            families.insert(family);
    }
    return families;
}

bool CFolderInfoSource::HasObject() const
{
    // A source of no folder still answers the job's fields.
    return true;
}

bool CFolderInfoSource::GetScopedField(const QString& scope, const QString& key, std::int32_t flags,
                                       oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(scope, "file"))
        return Document().GetJobField(m_jobRecord, key, flags, result, mode);
    return false;
}

bool CFolderInfoSource::GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode)
{
    // The folder's own name and key answer as text whatever is asked.
    if (IsKey(key, "folder"))
        return AnswerText(result, m_folder.isEmpty() ? QString() : Document().GetFolderName(m_folder));
    if (IsKey(key, "key") || IsKey(key, "folderkey"))
        return AnswerText(result, m_folder.isEmpty() ? QString() : Document().GetFolderKey(m_folder));
    // In other modes a creation key is looked up below like an ordinary field.
    if (mode == 0 && infosource::IsCreationKey(key))
        return infosource::AnswerCreationStamp(key, Document().GetFolderInfo(m_folder).Created, result);
    // The first answer ends the search, so a nearer value hides a farther one. The chain starts at
    // the parent because the folder's own record has just been asked.
    if (infosource::FindWithValue(Document(), m_folderRecord, key, flags, result, mode)
        || infosource::FindInFolderChain(Document(), Document().GetFolderParent(m_folder), key, flags, result,
                                         mode)
        || infosource::FindWithValue(Document(), m_jobRecord, key, flags, result, mode))
        return true;
    return Document().GetField(nullptr, key, flags, result, mode);
}
