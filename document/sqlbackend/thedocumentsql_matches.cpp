// The SQL back end's match operations over the match cache: reading one match, changing it,
// matching by number, the whole job's matches and the images of one target.

#include "document/sqlbackend/thedocumentsql.h"

#include "document/images/imagecolorsettings.h"
#include "document/images/matchevents.h"
#include "document/images/matchstore.h"
#include "document/images/matchtarget.h"
#include "document/images/newimagedata.h"
#include "document/sqlbackend/sqlimagestatements.h"
#include "foundation/errors/myexception.h"

#include <stdexcept>

namespace {

// Answers questions about matches, changes them and lists them for a job whose matches live in the
// database, with the cache behind GetMatchRecord as the one place they are read from. An image's
// id doubles as the id of its match, so these methods pass one id for both. A change to one match
// builds a SqlMatchStore on the stack and hands it to the shared match functions, which read a
// copy, alter it and write it back through SetMatchRecord; a MatchChangedEvent follows the write.
// Matching by number finds the image by its place among the individual images and ends in the same
// write.
constexpr std::int32_t kIndividualSet = -2;

// The record's object id when the record is of the kind; otherwise the error of asking a
// match for a target of another kind, with the place it names.
CObjectID ObjectOfKind(const MatchRecord& record, std::int32_t kind, const char* expression, int line)
{
    // An unmatched record fails this test too, so callers ask the matching IsMatchedWith method
    // first unless they are ready for the exception.
    if (record.Kind != kind)
        throw CMyException(E_FAIL, expression, "documentmatchsql", line);
    return record.ObjectID;
}

} // namespace

// The cache as the shared operations on one match see it: every write is stored and then
// announced.
class CTheDocumentSQL::SqlMatchStore final : public MatchStore {
public:
    // The store keeps a bare reference to the back end, so it must not outlive it; the methods
    // below create one per operation and drop it on return.
    explicit SqlMatchStore(CTheDocumentSQL& backEnd)
        : m_backEnd(backEnd)
    {
    }

    // Returns a copy although GetMatchRecord gives a reference into the cache. SetMatchRecord
    // compares the cached record with the new one to move the image between targets; editing the
    // cached record in place would make the two equal, and the image would stay listed under its
    // old target.
    MatchRecord ReadMatch(const CObjectID& matchId) override { return m_backEnd.GetMatchRecord(matchId); }

    void WriteMatch(const CObjectID& matchId, const MatchRecord& record) override
    {
        // The write comes before the event, so listeners that read the match back see the new
        // record, and a write that throws announces nothing.
        m_backEnd.SetMatchRecord(matchId, record);
        MatchChangedEvent changed(matchId);
        m_backEnd.FireEvent(changed);
    }

    std::vector<CObjectID> MatchesOfTarget(const MatchTarget& target) override
    {
        // Handed out as a copy, so the caller can change matches while walking the result, even
        // though those changes touch the cache's own lists.
        return m_backEnd.MatchedImageList(target.Kind, target.ObjectID);
    }

    void FireMatchEvent(Event& event) override { m_backEnd.FireEvent(event); }

private:
    CTheDocumentSQL& m_backEnd;
};

// --- Reading one match ---------------------------------------------------------------------

bool CTheDocumentSQL::HasMatchImage(const CObjectID& match)
{
    return match::HasImage(GetMatchRecord(match));
}

bool CTheDocumentSQL::IsMatched(const CObjectID& match)
{
    // Asking about an id the cache lacks adds a default record for it, since GetMatchRecord looks
    // it up with the map's index operator.
    return match::IsMatched(GetMatchRecord(match));
}

bool CTheDocumentSQL::IsMatchedWithFolder(const CObjectID& match)
{
    return GetMatchRecord(match).Kind == MatchRecord::kFolder;
}

bool CTheDocumentSQL::IsMatchedWithSubject(const CObjectID& match)
{
    return GetMatchRecord(match).Kind == MatchRecord::kSubject;
}

bool CTheDocumentSQL::IsMatchedWithFamily(const CObjectID& match)
{
    return GetMatchRecord(match).Kind == MatchRecord::kFamily;
}

bool CTheDocumentSQL::IsMatchedWithText(const CObjectID& match)
{
    return GetMatchRecord(match).Kind == MatchRecord::kMiscellaneous;
}

bool CTheDocumentSQL::IsMatchLocked(const CObjectID& match)
{
    return match::IsLocked(GetMatchRecord(match));
}

bool CTheDocumentSQL::IsPrimaryImage(const CObjectID& match)
{
    return match::IsPrimary(GetMatchRecord(match));
}

std::int32_t CTheDocumentSQL::GetMatchImageNumber(const CObjectID& match)
{
    const MatchRecord& record = GetMatchRecord(match);
    // With neither an image id nor a number in the record there is no image to look up, and -1
    // says so.
    if (record.ImageID.isEmpty() && record.ImageNumber == 0)
        return -1;
    return GetImageNumber(record.ImageID);
}

CObjectID CTheDocumentSQL::GetMatchImage(const CObjectID& match)
{
    return GetMatchRecord(match).ImageID;
}

CObjectID CTheDocumentSQL::GetMatchedFolder(const CObjectID& match)
{
    return ObjectOfKind(GetMatchRecord(match), MatchRecord::kFolder, "IsMatchedWithFolder", 340);
}

CObjectID CTheDocumentSQL::GetMatchedSubject(const CObjectID& match)
{
    return ObjectOfKind(GetMatchRecord(match), MatchRecord::kSubject, "IsMatchedWithSubject", 349);
}

CObjectID CTheDocumentSQL::GetMatchedFamily(const CObjectID& match)
{
    return ObjectOfKind(GetMatchRecord(match), MatchRecord::kFamily, "IsMatchedWithFamily", 358);
}

QString CTheDocumentSQL::GetMatchText(const CObjectID& match)
{
    // Unlike the getters of folder, subject and family, this one does not check the kind or throw.
    // Loading a row fills Text for a text match alone.
    return GetMatchRecord(match).Text;
}

bool CTheDocumentSQL::IsIndividualImage(const CObjectID& image)
{
    return GetImageIdList(kIndividualSet).IndexOf.contains(image);
}

CObjectID CTheDocumentSQL::GetImageMatchEntry(const CObjectID& image)
{
    // A match has no id of its own here: the loader sets MatchID and ImageID of a record to the
    // same image id.
    return image;
}

// --- Changing one match --------------------------------------------------------------------

void CTheDocumentSQL::SetMatchText(const CObjectID& match, const QString& text)
{
    SqlMatchStore store(*this);
    match::SetText(store, match, text);
}

void CTheDocumentSQL::MatchImageWithFolder(const CObjectID& match, const CObjectID& folder)
{
    MatchImageWithTarget(match, MatchTarget::Folder(folder));
}

void CTheDocumentSQL::MatchImageWithSubject(const CObjectID& match, const CObjectID& subject)
{
    MatchImageWithTarget(match, MatchTarget::Subject(subject));
}

void CTheDocumentSQL::MatchImageWithFamily(const CObjectID& match, const CObjectID& family)
{
    MatchImageWithTarget(match, MatchTarget::Family(family));
}

void CTheDocumentSQL::MatchImageWithText(const CObjectID& match, QString text)
{
    MatchImageWithTarget(match, MatchTarget::FreeText(text));
}

void CTheDocumentSQL::MatchImageWithTarget(const CObjectID& match, const MatchTarget& target)
{
    // A match always has an image here: a target without one gets a blank image at the end.
    const CObjectID matchId
        = match.isEmpty() ? InsertImage(kIndividualSet, -1, NewImageData(), 0, ImageColorSettings()) : match;
    SqlMatchStore store(*this);
    match::MatchWithTarget(store, matchId, target);
}

void CTheDocumentSQL::DetachMatchImage(const CObjectID& match)
{
    SqlMatchStore store(*this);
    match::DetachMatch(store, match);
}

void CTheDocumentSQL::UnmatchImage(const CObjectID& match)
{
    SqlMatchStore store(*this);
    match::UnmatchMatch(store, match);
}

void CTheDocumentSQL::SetMatchLocked(const CObjectID& match, bool locked)
{
    SqlMatchStore store(*this);
    match::SetLocked(store, match, locked);
}

void CTheDocumentSQL::SetPrimaryImage(const CObjectID& match, bool primary)
{
    SqlMatchStore store(*this);
    match::SetPrimary(store, match, primary);
}

// --- Matching by number --------------------------------------------------------------------

void CTheDocumentSQL::UnmatchNumber(std::int32_t number)
{
    // A default target carries no folder, subject, family or text, which is how the shared code is
    // told to unmatch.
    MatchByNumber(number, MatchTarget());
}

void CTheDocumentSQL::MatchNumberWithFolder(std::int32_t number, const CObjectID& folder)
{
    MatchByNumber(number, MatchTarget::Folder(folder));
}

void CTheDocumentSQL::MatchNumberWithSubject(std::int32_t number, const CObjectID& subject)
{
    MatchByNumber(number, MatchTarget::Subject(subject));
}

void CTheDocumentSQL::MatchNumberWithFamily(std::int32_t number, const CObjectID& family)
{
    MatchByNumber(number, MatchTarget::Family(family));
}

void CTheDocumentSQL::MatchNumberWithText(std::int32_t number, QString text)
{
    MatchByNumber(number, MatchTarget::FreeText(text));
}

void CTheDocumentSQL::MatchByNumber(std::int32_t number, const MatchTarget& target)
{
    const std::vector<CObjectID>& images = GetImageIdList(kIndividualSet).Ids;
    // Numbers count from 1 and the list from 0: with 5 images, number 1 takes index 0 and number 5
    // takes index 4, while 0 and 6 throw. An empty list rejects any number.
    if (number < 1 || number > static_cast<std::int32_t>(images.size()))
        throw std::out_of_range("no individual image has the number");
    const CObjectID image = images[static_cast<std::size_t>(number - 1)];
    // A copy again, so that the cached record keeps the old target until WriteMatch compares the
    // two.
    MatchRecord record = GetMatchRecord(image);
    match::SetTargetByNumber(record, target);
    SqlMatchStore store(*this);
    store.WriteMatch(image, record);
}

// --- The whole job -------------------------------------------------------------------------

bool CTheDocumentSQL::GetMonitorMismatched()
{
    return m_monitorMismatched;
}

void CTheDocumentSQL::SetMonitorMismatched(bool monitor)
{
    // The row is written before the member and the event, so a failed statement leaves the old
    // setting in force and tells nobody. The upsert relies on a unique key over job and key name
    // to keep one row per setting.
    RunImageStatement(m_connection,
        "INSERT INTO JobSettings (JobID,KeyName,IntegerValue) VALUES (?,?,?) "
        "ON DUPLICATE KEY UPDATE IntegerValue=VALUES(IntegerValue)",
        {sql::Value::FromInt32(m_jobId), sql::Value::FromString(QStringLiteral("MonitorMismatched")),
         sql::Value::FromInt32(monitor ? 1 : 0)});
    m_monitorMismatched = monitor;
    MonitorMismatchedChanged changed;
    FireEvent(changed);
}

bool CTheDocumentSQL::IsMatchTableLocked()
{
    // The table as a whole has no lock here, and the setter ignores its argument; locking works
    // match by match through SetMatchLocked.
    return false;
}

void CTheDocumentSQL::SetMatchTableLocked(bool /*locked*/) {}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetMatchIds()
{
    // Unmatched images are included, as the ids come from the image list and not from the matches.
    // The order is that of the image numbers.
    const std::vector<CObjectID>& images = GetImageIdList(kIndividualSet).Ids;
    return ObjectIds(images.begin(), images.end());
}

void CTheDocumentSQL::UnmatchAll()
{
    SqlMatchStore store(*this);
    // The loop walks the copy GetMatchIds returns, so listeners reacting to a MatchChangedEvent
    // cannot disturb it.
    for (const CObjectID& match : GetMatchIds())
        match::UnmatchMatch(store, match);
}

bool CTheDocumentSQL::RemoveEmptyMatches()
{
    // RemoveImage shortens the individual images' list during this loop; walking the copy from
    // GetMatchIds keeps the iteration valid. The result is true even when nothing was removed.
    for (const CObjectID& match : GetMatchIds())
        RemoveEmptyMatch(match);
    return true;
}

bool CTheDocumentSQL::RemoveEmptyMatch(const CObjectID& match)
{
    // Both conditions must hold for removal: a blank image matched with a folder stays, and so
    // does an unmatched image with a picture.
    if (!IsBlankImage(match) || IsMatched(match))
        return false;
    RemoveImage(match);
    return true;
}

// --- The images of one target --------------------------------------------------------------

bool CTheDocumentSQL::HasImagesMatchedWithSubject(const CObjectID& subject)
{
    // The first question about a target sorts its images by number and caches the list; later ones
    // reuse it. A target without images gets an empty list, not an error.
    return !GetSubjectImageList(subject).empty();
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetImagesMatchedWithSubject(const CObjectID& subject)
{
    return GetSubjectImageList(subject);
}

bool CTheDocumentSQL::HasImagesMatchedWithFamily(const CObjectID& family)
{
    return !GetFamilyImageList(family).empty();
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetImagesMatchedWithFamily(const CObjectID& family)
{
    return GetFamilyImageList(family);
}

bool CTheDocumentSQL::HasImagesMatchedWithFolder(const CObjectID& folder)
{
    return !GetFolderImageList(folder).empty();
}

CTheDocumentImpl::ObjectIds CTheDocumentSQL::GetImagesMatchedWithFolder(const CObjectID& folder)
{
    return GetFolderImageList(folder);
}
