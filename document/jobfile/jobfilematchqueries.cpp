// What the job file answers about its matches, from the match table alone.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imagesets.h"
#include "foundation/errors/myexception.h"

namespace {

// The object of a match of the kind; another kind fails as the interface says.
CObjectID ObjectOfKind(const MatchRecord& entry, std::int32_t kind, const char* operation)
{
    // A match with a subject that is asked for its folder raises E_FAIL here; otherwise the
    // subject's id would pass for a folder's.
    if (entry.Kind != kind)
        throw CMyException(E_FAIL, operation, __FILE__, __LINE__);
    return entry.ObjectID;
}

// The entry that stands for the image: the first found for its number, and only for an
// individual image, since a group image's number counts in its own set.
CMatchTable::Iterator FindImageEntry(CTheDocumentQZH& backEnd, const CObjectID& image)
{
    // Without this test, number 3 of a group set would find the match of individual image 3. The
    // end iterator is not valid, so callers need only test IsValid.
    if (backEnd.FindImageSet(image) != kIndividualImages)
        return backEnd.GetMatchTable().End();
    return backEnd.GetMatchTable().FindNumber(backEnd.GetImageNumber(image));
}

} // namespace

bool CTheDocumentQZH::HasMatchImage(const CObjectID& match)
{
    return match::HasImage(GetMatchTable().GetEntry(match));
}

// Looks for the id first, so an unknown match is simply not matched; the other queries here that
// take a match id go straight to GetEntry, which fails for an id the table lacks.
bool CTheDocumentQZH::IsMatched(const CObjectID& match)
{
    CMatchTable& table = GetMatchTable();
    return table.Contains(match) && match::IsMatched(table.GetEntry(match));
}

// An entry has a single Kind, so at most one of the four IsMatchedWith queries is true for a
// match.
bool CTheDocumentQZH::IsMatchedWithFolder(const CObjectID& match)
{
    return GetMatchTable().GetEntry(match).Kind == MatchRecord::kFolder;
}

bool CTheDocumentQZH::IsMatchedWithSubject(const CObjectID& match)
{
    return GetMatchTable().GetEntry(match).Kind == MatchRecord::kSubject;
}

bool CTheDocumentQZH::IsMatchedWithFamily(const CObjectID& match)
{
    return GetMatchTable().GetEntry(match).Kind == MatchRecord::kFamily;
}

bool CTheDocumentQZH::IsMatchedWithText(const CObjectID& match)
{
    // Free text is stored under the kind kMiscellaneous.
    return GetMatchTable().GetEntry(match).Kind == MatchRecord::kMiscellaneous;
}

bool CTheDocumentQZH::IsMatchLocked(const CObjectID& match)
{
    return match::IsLocked(GetMatchTable().GetEntry(match));
}

bool CTheDocumentQZH::IsPrimaryImage(const CObjectID& match)
{
    return match::IsPrimary(GetMatchTable().GetEntry(match));
}

std::int32_t CTheDocumentQZH::GetMatchImageNumber(const CObjectID& match)
{
    const MatchRecord& entry = GetMatchTable().GetEntry(match);
    // A match without image answers -1, whatever its ImageNumber field holds.
    return match::HasImage(entry) ? entry.ImageNumber : -1;
}

CObjectID CTheDocumentQZH::GetMatchImage(const CObjectID& match)
{
    // The number is looked up among the individual images only, the set whose numbers the match
    // table uses. For a match without image, -1 is passed on.
    return GetImageAtNumber(GetMatchImageNumber(match), kIndividualImages);
}

CObjectID CTheDocumentQZH::GetMatchedFolder(const CObjectID& match)
{
    return ObjectOfKind(GetMatchTable().GetEntry(match), MatchRecord::kFolder, "GetMatchedFolder");
}

CObjectID CTheDocumentQZH::GetMatchedSubject(const CObjectID& match)
{
    return ObjectOfKind(GetMatchTable().GetEntry(match), MatchRecord::kSubject, "GetMatchedSubject");
}

CObjectID CTheDocumentQZH::GetMatchedFamily(const CObjectID& match)
{
    return ObjectOfKind(GetMatchTable().GetEntry(match), MatchRecord::kFamily, "GetMatchedFamily");
}

QString CTheDocumentQZH::GetMatchText(const CObjectID& match)
{
    // Read without a test of the kind, unlike the folder, subject and family above, so asking for
    // the text of another kind of match does not raise an error.
    return GetMatchTable().GetEntry(match).Text;
}

// Answered by the match table: the image must belong to the individual set and its number must
// have an entry. An individual image whose number has no entry gives false.
bool CTheDocumentQZH::IsIndividualImage(const CObjectID& image)
{
    return FindImageEntry(*this, image).IsValid();
}

CObjectID CTheDocumentQZH::GetImageMatchEntry(const CObjectID& image)
{
    const CMatchTable::Iterator found = FindImageEntry(*this, image);
    // When several entries carry the number, the one FindNumber returns stands for the image; an
    // empty id means that there is none.
    return found.IsValid() ? found.GetEntry().MatchID : CObjectID();
}

bool CTheDocumentQZH::GetMonitorMismatched()
{
    return m_attributes.MonitorMismatched;
}

bool CTheDocumentQZH::IsMatchTableLocked()
{
    return GetMatchTable().IsLocked();
}

// The ids come in the order of the table's list, as a copy, so a caller such as UnmatchAll can
// change entries while it goes through them.
CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetMatchIds()
{
    ObjectIds ids;
    CMatchTable& table = GetMatchTable();
    for (auto at = table.Begin(); at.IsValid(); at = table.Next(at))
        ids.push_back(at.GetEntry().MatchID);
    return ids;
}

bool CTheDocumentQZH::HasImagesMatchedWithSubject(const CObjectID& subject)
{
    // One lookup in the target index is enough, as the list of matches is not needed.
    return GetMatchTable().FindObject(MatchRecord::kSubject, subject).IsValid();
}

// These are the ids of matches, not of images, and a match with this subject is listed even if it
// has no image yet. The same holds for families and folders below.
CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetImagesMatchedWithSubject(const CObjectID& subject)
{
    return CollectMatchesOf(MatchTarget::Subject(subject));
}

bool CTheDocumentQZH::HasImagesMatchedWithFamily(const CObjectID& family)
{
    return GetMatchTable().FindObject(MatchRecord::kFamily, family).IsValid();
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetImagesMatchedWithFamily(const CObjectID& family)
{
    return CollectMatchesOf(MatchTarget::Family(family));
}

bool CTheDocumentQZH::HasImagesMatchedWithFolder(const CObjectID& folder)
{
    return GetMatchTable().FindObject(MatchRecord::kFolder, folder).IsValid();
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetImagesMatchedWithFolder(const CObjectID& folder)
{
    return CollectMatchesOf(MatchTarget::Folder(folder));
}
