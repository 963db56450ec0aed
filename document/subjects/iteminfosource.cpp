/*
 * Answers questions about one subject, either for a plain key or for a key within the scope
 * "folder", "family" or "file". Load decides once whether the job holds the subject and takes its
 * values; the home folder, the family and the wider records are read when a question first reaches
 * them and are then kept. Load has to run before those readers: until then m_exists is false, and
 * they would store an empty answer for good. Plain keys try the texts made here in mode 0, then go
 * outwards through the kept records to the document.
 */
#include "document/subjects/iteminfosource.h"

#include "document/details/familyinfosource.h"
#include "document/details/folderinfosource.h"
#include "document/details/infosourcesearch.h"
#include "document/details/itemrecord.h"
#include "document/details/sourcekeytexts.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"

using infosource::AnswerText;
using infosource::IsKey;

// Passing true for knownToExist only skips the existence check in Load, so a wrong true makes Load
// read the values of a subject the job does not hold.
CItemInfoSource::CItemInfoSource(CTheDocument* document, const CObjectID& subject, bool knownToExist)
    : CObjectInfoSource(document)
    , m_subject(subject)
    , m_knownToExist(knownToExist)
{
}

CItemInfoSource::~CItemInfoSource() = default;

void CItemInfoSource::Load()
{
    if (m_loaded)
        return;
    // Set before the reads, so a later call returns at once even when the subject was not found.
    m_loaded = true;
    // A subject the job does not hold has no records: only the made texts and the document
    // answer for it.
    m_exists = m_knownToExist || Document().SubjectExists(m_subject);
    if (!m_exists)
        return;
    m_subjectRecord = CDetails(Document().GetSubjectDetailFields(), Document().GetSubjectDetails(m_subject));
}

const CObjectID& CItemInfoSource::HomeFolder()
{
    // The optional tells "not asked yet" from "asked, and there is none": an empty id is kept too,
    // and the document is not asked again.
    if (!m_homeFolder)
        m_homeFolder = m_exists ? Document().GetSubjectHomeFolder(m_subject) : CObjectID();
    return *m_homeFolder;
}

const CObjectID& CItemInfoSource::Family()
{
    if (!m_family)
        m_family = m_exists ? Document().GetSubjectFamily(m_subject) : CObjectID();
    return *m_family;
}

const CObjectID& CItemInfoSource::PrimaryImage()
{
    // Kept for the life of this source, so a primary image changed meanwhile is not seen here.
    if (!m_primaryImage)
        m_primaryImage = Document().GetSubjectPrimaryImage(m_subject);
    return *m_primaryImage;
}

const CDetails& CItemInfoSource::FamilyRecord()
{
    if (!m_familyRecord) {
        const CObjectID& family = Family();
        // The id is tested first, then the family itself; if either is missing, an empty record is
        // kept and the search simply finds nothing in it.
        m_familyRecord = !family.isEmpty() && Document().FamilyExists(family)
                             ? CDetails(Document().GetFamilyDetailFields(), Document().GetFamilyDetails(family))
                             : CDetails();
    }
    return *m_familyRecord;
}

const CDetails& CItemInfoSource::FolderRecord()
{
    if (!m_folderRecord) {
        const CObjectID& folder = HomeFolder();
        // Built by a helper rather than from fields and values as in FamilyRecord, but with the
        // same two tests before it.
        m_folderRecord = !folder.isEmpty() && Document().FolderExists(folder)
                             ? infosource::FolderRecord(Document(), folder)
                             : CDetails();
    }
    return *m_folderRecord;
}

const CDetails& CItemInfoSource::JobRecord()
{
    // A subject that is not in the job gets an empty job record, so the job's values do not answer
    // for it.
    if (!m_jobRecord)
        m_jobRecord = m_exists ? infosource::JobRecord(Document()) : CDetails();
    return *m_jobRecord;
}

bool CItemInfoSource::HasObject() const
{
    return !m_subject.isEmpty();
}

bool CItemInfoSource::GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(key, "name")) {
        // A field of that name wins over the name made from first and last name.
        if (Document().GetJobField(m_subjectRecord, key, flags, result, mode))
            return true;
        // Only mode 0 makes a name: "Ann" and "Lee" give "Ann Lee", and an empty first name gives
        // "Lee" without a leading blank.
        if (mode == 0) {
            const QString first = Document().GetSubjectFirstName(m_subject);
            const QString last = Document().GetSubjectLastName(m_subject);
            return AnswerText(result, first.isEmpty() ? last : first + QLatin1Char(' ') + last);
        }
        return SearchOutwards(key, flags, result, mode);
    }
    // In mode 0 these texts come before the search, so a field called "height" or "jobkey" does
    // not replace them.
    if (mode == 0 && AnswerDirectly(key, result))
        return true;
    return SearchOutwards(key, flags, result, mode);
}

bool CItemInfoSource::GetScopedField(const QString& scope, const QString& key, std::int32_t flags,
                                     oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(scope, "folder")) {
        // The folder's record is asked first; only when it does not answer does a folder source of
        // its own take over.
        if (Document().GetJobField(FolderRecord(), key, flags, result, mode))
            return true;
        if (HomeFolder().isEmpty())
            return false;
        // A temporary source is enough, as the answer goes into result before it is destroyed.
        CFolderInfoSource folder(&Document(), HomeFolder());
        return folder.GetField(nullptr, key, flags, result, mode);
    }
    if (IsKey(scope, "family")) {
        if (Document().GetJobField(FamilyRecord(), key, flags, result, mode))
            return true;
        if (Family().isEmpty())
            return false;
        // Same order as for the folder: the family's record first, then a source made for this one
        // question.
        CFamilyInfoSource family(&Document(), Family());
        return family.GetField(nullptr, key, flags, result, mode);
    }
    // This scope has the job's record alone and no second source to fall back on.
    if (IsKey(scope, "file"))
        return Document().GetJobField(JobRecord(), key, flags, result, mode);
    return false;
}

QString CItemInfoSource::ComputedText(const QString& key)
{
    // Without a home folder the key is not answered here but goes on to the general object texts
    // below.
    if (IsKey(key, "folder") && !HomeFolder().isEmpty())
        return Document().GetFolderName(HomeFolder());
    if (IsKey(key, "family") && !Family().isEmpty())
        return Document().GetFamilyName(Family());
    // The image is passed as a function, so PrimaryImage reads it only if the key calls for it.
    return infosource::ObjectKeyText(Document(), CObjectRef(CObjectRef::kSubject, m_subject), key,
                                     [this] { return PrimaryImage(); });
}

bool CItemInfoSource::AnswerDirectly(const QString& key, oleauto::Variant& result)
{
    if (IsKey(key, "key") || IsKey(key, "subjectkey"))
        return AnswerText(result, Document().GetSubjectKey(m_subject));
    if (infosource::IsCreationKey(key))
        return infosource::AnswerCreationStamp(key, Document().GetSubjectRecord(m_subject).Created, result);
    // A missing folder is answered with an empty text instead of being passed on, so the search
    // cannot supply another "folderkey".
    if (IsKey(key, "folderkey"))
        return AnswerText(result, HomeFolder().isEmpty() ? QString() : Document().GetFolderKey(HomeFolder()));
    if (IsKey(key, "familykey"))
        return AnswerText(result, Family().isEmpty() ? QString() : Document().GetFamilyKey(Family()));
    if (IsKey(key, "jobkey"))
        return AnswerText(result, Document().GetJobKey());
    if (IsKey(key, "height"))
        return AnswerText(result, Document().GetSubjectHeight(m_subject));
    return false;
}

bool CItemInfoSource::SearchOutwards(const QString& key, std::int32_t flags, oleauto::Variant& result,
                                     std::int32_t mode)
{
    // The order sets the precedence: a value found in the home folder's chain hides the family's
    // and the job's. Since || stops at the first hit, the family and job records are not read for
    // a key answered earlier.
    if (infosource::FindWithValue(Document(), m_subjectRecord, key, flags, result, mode)
        || infosource::FindInFolderChain(Document(), HomeFolder(), key, flags, result, mode)
        || infosource::FindWithValue(Document(), FamilyRecord(), key, flags, result, mode)
        || infosource::FindWithValue(Document(), JobRecord(), key, flags, result, mode))
        return true;
    return Document().GetField(nullptr, key, flags, result, mode);
}
