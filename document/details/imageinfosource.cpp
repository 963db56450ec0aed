/*
 * Answers questions about one image from made texts, from the records of the image, its folders
 * and the job, and last from the document. Load fills the record members once, and the lookups use
 * them without calling it, so it has to come first. Made texts are asked of the document anew at
 * each question.
 */
#include "document/details/imageinfosource.h"

#include "document/detailfieldset.h"
#include "document/details/detailvalue.h"
#include "document/details/sourcekeytexts.h"
#include "document/details/infosourcesearch.h"
#include "document/thedocument.h"
#include "foundation/graphics/colorcorrection.h"

#include <QStringList>

using infosource::AnswerText;
using infosource::IsKey;

namespace {

// The keys the image answers under a short name as well as the long one the object sources
// know ("no" and "imageno").
bool IsImageKey(const QString& key, const char* shortName)
{
    // Cutting the five letters of "image" turns "imageno" into "no", so both forms match the one
    // short name.
    return IsKey(key, shortName) || (key.startsWith(QLatin1String("image"), Qt::CaseInsensitive)
                                     && IsKey(key.mid(5), shortName));
}

QString SpecialText(const CDetails& record, std::uint32_t special)
{
    // Tested before GetBySpecial, so a record without such a field gives an empty text and no
    // lookup takes place.
    if (!record.Fields.ContainsSpecial(special))
        return QString();
    return DetailValueToText(record.Values.GetValue(record.Fields.GetBySpecial(special).Id));
}

} // namespace

CImageInfoSource::CImageInfoSource(CTheDocument* document, const CObjectID& image)
    : CObjectInfoSource(document)
    , m_image(image)
{
}

CImageInfoSource::~CImageInfoSource() = default;

void CImageInfoSource::Load()
{
    if (m_loaded)
        return;
    // Set before the early return, so an image the job does not hold is not checked again at the
    // next question.
    m_loaded = true;
    // An image the job does not hold has no records: only the made texts and the document
    // answer for it.
    if (!Document().ImageExists(m_image))
        return;
    m_folder = Document().GetImageFolder(m_image);
    m_imageRecord = infosource::ImageRecord(Document(), m_image);
    // The folder id is kept even when the job does not hold that folder; only the folder's record
    // then stays empty.
    if (!m_folder.isEmpty() && Document().FolderExists(m_folder))
        m_folderRecord = infosource::FolderRecord(Document(), m_folder);
    m_jobRecord = infosource::JobRecord(Document());
}

bool CImageInfoSource::HasObject() const
{
    // A source of no image still answers the job's fields.
    return true;
}

bool CImageInfoSource::GetScopedField(const QString& scope, const QString& key, std::int32_t flags,
                                      oleauto::Variant& result, std::int32_t mode)
{
    if (IsKey(scope, "folder"))
        return Document().GetJobField(m_folderRecord, key, flags, result, mode);
    return false;
}

QString CImageInfoSource::ComputedText(const QString& key)
{
    if (m_image.isEmpty())
        return QString();
    for (const char* name : {"no", "tag", "filename", "pathfilename"}) {
        // Whichever form was asked, the long one is passed on: "tag" and "imagetag" both ask for
        // "imagetag".
        if (IsImageKey(key, name))
            return infosource::ImageKeyText(Document(), m_image, QLatin1String("image") + QLatin1String(name));
    }
    if (IsImageKey(key, "corrections"))
        return Document().GetImageColorCorrection(m_image).Text();
    // As a key, "folder" gives the names of the group pages; as a scope, the same word reads the
    // record of the image's folder.
    if (IsKey(key, "folder"))
        return GroupPagesText();
    return QString();
}

QString CImageInfoSource::GroupPagesText()
{
    QStringList names;
    for (const CObjectID& group : Document().GetImageGroups(m_image))
        names.append(Document().GetGroupName(group));
    return names.join(QLatin1String(", "));
}

QString CImageInfoSource::NameOfRecord() const
{
    const QString first = SpecialText(m_imageRecord, DetailSpecialFirstName);
    const QString last = SpecialText(m_imageRecord, DetailSpecialLastName);
    // "Ann" and "Lee" give "Ann Lee"; without a first name the result is "Lee" with no leading
    // blank.
    return first.isEmpty() ? last : first + QLatin1Char(' ') + last;
}

bool CImageInfoSource::GetOwnField(const QString& key, std::int32_t flags, oleauto::Variant& result,
                                   std::int32_t mode)
{
    if (IsKey(key, "name")) {
        // A field of that name wins over the name made from first and last name.
        if (Document().GetJobField(m_imageRecord, key, flags, result, mode))
            return true;
        // In mode 0 the search for "name" ends here, so a field of that name in the folder or the
        // job does not stand in for the image's. Other modes go on to the lookups below.
        if (mode == 0)
            return AnswerText(result, NameOfRecord());
    }
    // The chain starts at the image's folder itself, as only the image's own record has been asked
    // so far. The first answer ends the search.
    if (infosource::FindWithValue(Document(), m_imageRecord, key, flags, result, mode)
        || infosource::FindInFolderChain(Document(), m_folder, key, flags, result, mode)
        || infosource::FindWithValue(Document(), m_jobRecord, key, flags, result, mode))
        return true;
    return Document().GetField(nullptr, key, flags, result, mode);
}
