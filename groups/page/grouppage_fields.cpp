// The group page as an info source: the fields its template's elements ask for.
#include "groups/page/grouppage.h"

#include "document/details/infosourcesearch.h"
#include "document/subjects/iteminfosource.h"
#include "document/thedocument.h"

using infosource::IsKey;

namespace {

// The flag that has the sources attached to the page answer before the page's own.
constexpr std::int32_t kAttachedFirst = 0x2;
// The mode that asks for a picture.
constexpr std::int32_t kPictureMode = 1;

} // namespace

bool CGroupPage::GetField(const QString* scope, const QString& key, std::int32_t flags, oleauto::Variant& result,
    std::int32_t mode)
{
    // With the flag set the base class is asked first and a hit ends the search; a miss goes on to
    // the page's own lookup, which asks the base class again as its last resort.
    if ((flags & kAttachedFirst) && CPage::GetField(scope, key, flags, result, mode))
        return true;
    CTheDocument* document = GetDocument();
    if (!document)
        return false;
    LoadDetails(*document);
    if (scope)
        return GetScopedField(*document, *scope, key, flags, result, mode);
    return GetOwnField(*document, key, flags, result, mode);
}

void CGroupPage::LoadDetails(CTheDocument& document)
{
    // The records are read once and serve all later requests. The flag is set only at the end, so
    // a read that throws is tried again at the next field. The folder id must come first, since
    // the folder record and the subject search depend on it.
    if (m_detailsLoaded)
        return;
    if (!m_group.GroupID.isEmpty())
        m_folderID = document.GetGroupFolder(m_group.GroupID);
    if (!m_folderID.isEmpty())
        m_folderDetails = infosource::FolderRecord(document, m_folderID);
    m_jobDetails = infosource::JobRecord(document);
    if (!m_imageID.isEmpty())
        m_imageDetails = infosource::ImageRecord(document, m_imageID);
    m_detailsLoaded = true;
}

bool CGroupPage::GetSubjectField(CTheDocument& document, const QString& name, const QString& key,
    std::int32_t flags, oleauto::Variant& result, std::int32_t mode)
{
    // Subjects answer no picture requests, so these fall through to the later sources.
    if (mode == kPictureMode)
        return false;
    // A group in a folder finds subjects by their relationship to that folder; one without a
    // folder searches the document by label.
    const std::vector<CObjectID> subjects = m_folderID.isEmpty()
        ? document.FindSubjectsByLabel(name)
        : document.FindSubjectsByRelationship(m_folderID, name);
    // A name that several subjects answer to names none of them.
    if (subjects.size() != 1)
        return false;
    CItemInfoSource subject(&document, subjects.front(), true);
    return subject.GetField(nullptr, key, flags, result, mode);
}

bool CGroupPage::GetScopedField(CTheDocument& document, const QString& scope, const QString& key,
    std::int32_t flags, oleauto::Variant& result, std::int32_t mode)
{
    // A subject comes before the reserved scopes: a single subject that answers to "folder" hides
    // the folder record if it has the field.
    if (GetSubjectField(document, scope, key, flags, result, mode))
        return true;
    if (IsKey(scope, "folder"))
        return document.GetJobField(m_folderDetails, key, flags, result, mode);
    if (IsKey(scope, "folders"))
        return infosource::FindInFolderChain(document, m_folderID, key, flags, result, mode);
    if (IsKey(scope, "file"))
        return document.GetJobField(m_jobDetails, key, flags, result, mode);
    return CPage::GetField(&scope, key, flags, result, mode);
}

bool CGroupPage::GetOwnField(CTheDocument& document, const QString& key, std::int32_t flags,
    oleauto::Variant& result, std::int32_t mode)
{
    // Here the key itself is the subject's name, and the subject is asked with an empty key.
    if (GetSubjectField(document, key, QString(), flags, result, mode))
        return true;
    // Only mode 0 gets these built-in names. An empty name does not count as an answer, and the
    // search goes on.
    if (mode == 0) {
        QString text;
        if (IsKey(key, "name") || IsKey(key, "group"))
            text = document.GetGroupName(m_group.GroupID);
        else if (IsKey(key, "folder") && !m_folderID.isEmpty())
            text = document.GetFolderName(m_folderID);
        if (!text.isEmpty())
            return infosource::AnswerText(result, text);
    }
    // The order decides which value wins when several sources know the key: folders, job, image,
    // document, then the base class.
    if (infosource::FindInFolderChain(document, m_folderID, key, flags, result, mode))
        return true;
    if (infosource::FindWithValue(document, m_jobDetails, key, flags, result, mode))
        return true;
    if (!m_imageID.isEmpty() && document.GetJobField(m_imageDetails, key, flags, result, mode))
        return true;
    if (document.GetField(nullptr, key, flags, result, mode))
        return true;
    return CPage::GetField(nullptr, key, flags, result, mode);
}
