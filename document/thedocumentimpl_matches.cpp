// The match operations as a job without matches answers them: every id reads as an empty,
// unmatched match, and nothing is stored.

#include "document/thedocumentimpl.h"

#include "foundation/errors/myexception.h"

namespace {

// No match of a job without matches is of the kind asked for.
[[noreturn]] void ThrowOtherKind(const char* operation)
{
    // The file and line recorded are those of this helper, the same for every caller, so the
    // operation name is what tells the failures apart.
    throw CMyException(E_FAIL, operation, __FILE__, __LINE__);
}

} // namespace

// GetMatchedImages and the summary ask this before they use a match's number, so false here leaves
// them with nothing to collect.
bool CTheDocumentImpl::HasMatchImage(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::IsMatched(const CObjectID&)
{
    return false;
}

// This and the two tests below guard the getters that throw. An override that answers true needs
// the matching getter overridden as well, or GetPoseOwner ends in an exception.
bool CTheDocumentImpl::IsMatchedWithFolder(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::IsMatchedWithSubject(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::IsMatchedWithFamily(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::IsMatchedWithText(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::IsMatchLocked(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::IsPrimaryImage(const CObjectID&)
{
    return false;
}

std::int32_t CTheDocumentImpl::GetMatchImageNumber(const CObjectID&)
{
    // Negative, so that it cannot be mistaken for a position counted from zero.
    return -1;
}

CObjectID CTheDocumentImpl::GetMatchImage(const CObjectID&)
{
    return CObjectID();
}

// Throws rather than returning an empty id: the caller is expected to have checked the kind of
// match first. The helper is marked noreturn, so no return statement is needed.
CObjectID CTheDocumentImpl::GetMatchedFolder(const CObjectID&)
{
    ThrowOtherKind("GetMatchedFolder");
}

CObjectID CTheDocumentImpl::GetMatchedSubject(const CObjectID&)
{
    ThrowOtherKind("GetMatchedSubject");
}

CObjectID CTheDocumentImpl::GetMatchedFamily(const CObjectID&)
{
    ThrowOtherKind("GetMatchedFamily");
}

// Unlike the folder, subject and family getters, this one does not throw; a match without text
// reads as empty text.
QString CTheDocumentImpl::GetMatchText(const CObjectID&)
{
    return QString();
}

bool CTheDocumentImpl::IsIndividualImage(const CObjectID&)
{
    return false;
}

CObjectID CTheDocumentImpl::GetImageMatchEntry(const CObjectID&)
{
    return CObjectID();
}

// The changing operations from here on return normally without effect, so a caller gets no sign
// that nothing was kept.
void CTheDocumentImpl::SetMatchText(const CObjectID&, const QString&) {}

void CTheDocumentImpl::MatchImageWithFolder(const CObjectID&, const CObjectID&) {}

void CTheDocumentImpl::MatchImageWithSubject(const CObjectID&, const CObjectID&) {}

void CTheDocumentImpl::MatchImageWithFamily(const CObjectID&, const CObjectID&) {}

void CTheDocumentImpl::MatchImageWithText(const CObjectID&, QString) {}

void CTheDocumentImpl::DetachMatchImage(const CObjectID&) {}

void CTheDocumentImpl::UnmatchImage(const CObjectID&) {}

void CTheDocumentImpl::SetMatchLocked(const CObjectID&, bool) {}

// ClearMatchedPrimaryImages calls this for each match of an owner; here that leaves nothing
// changed.
void CTheDocumentImpl::SetPrimaryImage(const CObjectID&, bool) {}

void CTheDocumentImpl::UnmatchNumber(std::int32_t) {}

void CTheDocumentImpl::MatchNumberWithFolder(std::int32_t, const CObjectID&) {}

void CTheDocumentImpl::MatchNumberWithSubject(std::int32_t, const CObjectID&) {}

void CTheDocumentImpl::MatchNumberWithFamily(std::int32_t, const CObjectID&) {}

void CTheDocumentImpl::MatchNumberWithText(std::int32_t, QString) {}

bool CTheDocumentImpl::GetMonitorMismatched()
{
    return false;
}

// The value is dropped, so GetMonitorMismatched still answers false after a call with true.
void CTheDocumentImpl::SetMonitorMismatched(bool) {}

bool CTheDocumentImpl::IsMatchTableLocked()
{
    return false;
}

// Setting the lock has no effect either: IsMatchTableLocked goes on answering false.
void CTheDocumentImpl::SetMatchTableLocked(bool) {}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetMatchIds()
{
    return {};
}

void CTheDocumentImpl::UnmatchAll() {}

// False reports that no match was removed, so a caller need not refresh anything.
bool CTheDocumentImpl::RemoveEmptyMatches()
{
    return false;
}

bool CTheDocumentImpl::RemoveEmptyMatch(const CObjectID&)
{
    return false;
}

// This test and the list below have to agree: false goes with an empty list. The same holds for
// the family and folder pairs.
bool CTheDocumentImpl::HasImagesMatchedWithSubject(const CObjectID&)
{
    return false;
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetImagesMatchedWithSubject(const CObjectID&)
{
    return {};
}

bool CTheDocumentImpl::HasImagesMatchedWithFamily(const CObjectID&)
{
    return false;
}

CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetImagesMatchedWithFamily(const CObjectID&)
{
    return {};
}

bool CTheDocumentImpl::HasImagesMatchedWithFolder(const CObjectID&)
{
    return false;
}

// GetImagesMatchedWith picks among this list and its subject and family counterparts, so while
// they are empty, the image summaries, pose searches and primary image lookups come out empty too.
CTheDocumentImpl::ObjectIds CTheDocumentImpl::GetImagesMatchedWithFolder(const CObjectID&)
{
    return {};
}

// An empty sequence has no match to shift.
bool CTheDocumentImpl::CanShiftMatchesUp(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::CanShiftMatchRunUp(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::CanShiftMatchesDown(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::CanShiftMatchRunDown(const CObjectID&)
{
    return false;
}

// The shifts answer false, in step with the CanShift tests above, to say that nothing moved.
bool CTheDocumentImpl::ShiftMatchesUp(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::ShiftMatchRunUp(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::ShiftMatchesDown(const CObjectID&)
{
    return false;
}

bool CTheDocumentImpl::ShiftMatchRunDown(const CObjectID&)
{
    return false;
}
