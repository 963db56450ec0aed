/*
 * Answers field questions about one family from what the document knows of it. Load copies the
 * family's, its home folder's and the job's values into records, and the two field methods search
 * these. A question without a scope goes from the family outwards to the document and ends at the
 * first answer, while a scoped one looks into a single record. Names, keys and the creation stamp
 * are asked of the document at each question instead.
 */
#include "document/details/familyinfosource.h"

#include "document/details/familydata.h"
#include "document/details/infosourcesearch.h"
#include "document/details/sourcekeytexts.h"
#include "document/orders/objectref.h"
#include "document/thedocument.h"

using infosource::AnswerText;
using infosource::IsKey;

CFamilyInfoSource::CFamilyInfoSource(CTheDocument* document, const CObjectID& family)
    : CObjectInfoSource(document)
    , m_family(family)
{
}

CFamilyInfoSource::~CFamilyInfoSource() = default;

void CFamilyInfoSource::Load()
{
    if (m_loaded)
        return;
    // Set ahead of the check below, so a family the job does not hold is looked up once and not
    // again at each question.
    m_loaded = true;
    // A family the job does not hold has no records: only the made texts and the document
    // answer for it.
    if (!Document().FamilyExists(m_family))
        return;
    m_set = Document().GetFamilySetOf(m_family);
    m_homeFolder = Document().GetFamilyHomeFolder(m_family);
    m_familyRecord = CDetails(Document().GetFamilyDetailFields(), Document().GetFamilyDetails(m_family));
    // A missing home folder leaves the folder record empty, so a question scoped to "folder" finds
    // no values of a folder there.
    if (!m_homeFolder.isEmpty() && Document().FolderExists(m_homeFolder))
        m_folderRecord = infosource::FolderRecord(Document(), m_homeFolder);
    m_jobRecord = infosource::JobRecord(Document());
}

bool CFamilyInfoSource::HasObject() const
{
    return !m_family.isEmpty();
}

// For "name" in mode 0, a field of the family called so answers first, then the family's own name.
// In other modes the own name and the direct texts are passed over, and the key goes on to the
// wider search below.
bool CFamilyInfoSource::GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(key, "name") || IsKey(key, "family")) {
        // A field of that name wins over the family's own name.
        if (Document().GetJobField(m_familyRecord, key, flags, result, mode))
            return true;
        if (mode == 0)
            return AnswerText(result, Document().GetFamilyName(m_family));
    } else if (mode == 0 && AnswerDirectly(key, result)) {
        return true;
    }
    // The order decides which value wins: the family's own, then the nearest in the chain of
    // folders, then the job's. Swapping two of them would change what is printed where the same
    // field is filled in more than once.
    if (infosource::FindWithValue(Document(), m_familyRecord, key, flags, result, mode)
        || infosource::FindInFolderChain(Document(), m_homeFolder, key, flags, result, mode)
        || infosource::FindWithValue(Document(), m_jobRecord, key, flags, result, mode))
        return true;
    return Document().GetField(nullptr, key, flags, result, mode);
}

bool CFamilyInfoSource::GetScopedField(const QString& scope, const QString& key, std::int32_t flags,
                                       oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(scope, "folder"))
        return Document().GetJobField(m_folderRecord, key, flags, result, mode);
    if (IsKey(scope, "family"))
        return Document().GetJobField(m_familyRecord, key, flags, result, mode);
    if (IsKey(scope, "file"))
        return Document().GetJobField(m_jobRecord, key, flags, result, mode);
    return false;
}

const CObjectID& CFamilyInfoSource::PrimaryImage()
{
    // The optional tells "not asked yet" from "asked, and there is none", so a family without an
    // image is asked for it only once.
    if (!m_primaryImage)
        m_primaryImage = Document().GetFamilyPrimaryImage(m_family);
    return *m_primaryImage;
}

QString CFamilyInfoSource::ComputedText(const QString& key)
{
    // A family in no set does not end here but goes on to ObjectKeyText with the same key.
    if (IsKey(key, "set") && !m_set.isEmpty())
        return Document().GetFamilySetName(m_set);
    if (IsKey(key, "folder") && !m_homeFolder.isEmpty())
        return Document().GetFolderName(m_homeFolder);
    // The image is passed as a function, so the document is asked for it only if the key needs it.
    return infosource::ObjectKeyText(Document(), CObjectRef(CObjectRef::kFamily, m_family), key,
                                     [this] { return PrimaryImage(); });
}

bool CFamilyInfoSource::AnswerDirectly(const QString& key, oleauto::Variant& result)
{
    if (IsKey(key, "familyname")) {
        // A family named after its children, "Smith (2 children)", is the Smiths.
        const QString name = Document().GetFamilyName(m_family);
        // Cuts at the first " (": "Smith (2 children)" has it at 5 and gives "Smith", while a name
        // without it is used whole.
        const qsizetype cut = name.indexOf(QLatin1String(" ("));
        return AnswerText(result, cut < 0 ? name : name.left(cut));
    }
    if (IsKey(key, "key") || IsKey(key, "familykey"))
        return AnswerText(result, Document().GetFamilyKey(m_family));
    if (infosource::IsCreationKey(key))
        return infosource::AnswerCreationStamp(key, Document().GetFamilyInfo(m_family).Created, result);
    if (IsKey(key, "jobkey"))
        return AnswerText(result, Document().GetJobKey());
    return false;
}
