// The document's match operations: forwarders to the back end, and the two that read a
// match's target through them.

#include "document/thedocument.h"

// Reads and changes the matches between images and subjects, families or folders, addressed by
// match id, by image number or by target. The forwarders test m_impl first: without a back end,
// questions give false, -1, an empty list or a default id, and changes do nothing. GetMatchTarget
// combines the questions into one answer, and GetIndividualImageMatch gets there from an image id
// by first looking up its match entry.
bool CTheDocument::HasMatchImage(const CObjectID& match)
{
    return m_impl && m_impl->HasMatchImage(match);
}

bool CTheDocument::IsMatchedWithFolder(const CObjectID& match)
{
    return m_impl && m_impl->IsMatchedWithFolder(match);
}

bool CTheDocument::IsMatchedWithSubject(const CObjectID& match)
{
    return m_impl && m_impl->IsMatchedWithSubject(match);
}

bool CTheDocument::IsMatchedWithFamily(const CObjectID& match)
{
    return m_impl && m_impl->IsMatchedWithFamily(match);
}

bool CTheDocument::IsMatchLocked(const CObjectID& match)
{
    return m_impl && m_impl->IsMatchLocked(match);
}

bool CTheDocument::IsPrimaryImage(const CObjectID& match)
{
    return m_impl && m_impl->IsPrimaryImage(match);
}

// Without a back end the number is -1, not 0, so compare with -1 before using it.
std::int32_t CTheDocument::GetMatchImageNumber(const CObjectID& match)
{
    return m_impl ? m_impl->GetMatchImageNumber(match) : -1;
}

CObjectID CTheDocument::GetMatchedFolder(const CObjectID& match)
{
    return m_impl ? m_impl->GetMatchedFolder(match) : CObjectID();
}

CObjectID CTheDocument::GetMatchedSubject(const CObjectID& match)
{
    return m_impl ? m_impl->GetMatchedSubject(match) : CObjectID();
}

CObjectID CTheDocument::GetMatchedFamily(const CObjectID& match)
{
    return m_impl ? m_impl->GetMatchedFamily(match) : CObjectID();
}

// Takes an image id, unlike the questions above, which take a match id.
bool CTheDocument::IsIndividualImage(const CObjectID& image)
{
    return m_impl && m_impl->IsIndividualImage(image);
}

// Turns an image id into the match id that the other methods expect.
CObjectID CTheDocument::GetImageMatchEntry(const CObjectID& image)
{
    return m_impl ? m_impl->GetImageMatchEntry(image) : CObjectID();
}

void CTheDocument::MatchImageWithFolder(const CObjectID& match, const CObjectID& folder)
{
    if (m_impl)
        m_impl->MatchImageWithFolder(match, folder);
}

void CTheDocument::MatchImageWithSubject(const CObjectID& match, const CObjectID& subject)
{
    if (m_impl)
        m_impl->MatchImageWithSubject(match, subject);
}

void CTheDocument::MatchImageWithFamily(const CObjectID& match, const CObjectID& family)
{
    if (m_impl)
        m_impl->MatchImageWithFamily(match, family);
}

void CTheDocument::UnmatchImage(const CObjectID& match)
{
    if (m_impl)
        m_impl->UnmatchImage(match);
}

void CTheDocument::SetMatchLocked(const CObjectID& match, bool locked)
{
    if (m_impl)
        m_impl->SetMatchLocked(match, locked);
}

void CTheDocument::SetPrimaryImage(const CObjectID& match, bool primary)
{
    if (m_impl)
        m_impl->SetPrimaryImage(match, primary);
}

// This and the three methods below address the match by a number instead of a match id; the number
// is not checked here.
void CTheDocument::UnmatchNumber(std::int32_t number)
{
    if (m_impl)
        m_impl->UnmatchNumber(number);
}

void CTheDocument::MatchNumberWithFolder(std::int32_t number, const CObjectID& folder)
{
    if (m_impl)
        m_impl->MatchNumberWithFolder(number, folder);
}

void CTheDocument::MatchNumberWithSubject(std::int32_t number, const CObjectID& subject)
{
    if (m_impl)
        m_impl->MatchNumberWithSubject(number, subject);
}

void CTheDocument::MatchNumberWithFamily(std::int32_t number, const CObjectID& family)
{
    if (m_impl)
        m_impl->MatchNumberWithFamily(number, family);
}

CTheDocumentImpl::ObjectIds CTheDocument::GetMatchIds()
{
    return m_impl ? m_impl->GetMatchIds() : CTheDocumentImpl::ObjectIds();
}

// The lookup in the other direction: from the target to its images.
CTheDocumentImpl::ObjectIds CTheDocument::GetImagesMatchedWithSubject(const CObjectID& subject)
{
    return m_impl ? m_impl->GetImagesMatchedWithSubject(subject) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetImagesMatchedWithFamily(const CObjectID& family)
{
    return m_impl ? m_impl->GetImagesMatchedWithFamily(family) : CTheDocumentImpl::ObjectIds();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetImagesMatchedWithFolder(const CObjectID& folder)
{
    return m_impl ? m_impl->GetImagesMatchedWithFolder(folder) : CTheDocumentImpl::ObjectIds();
}

// Asks for one kind of target after another and returns the first that applies, with the kind
// telling the caller how to read the id. The order matters only if a back end says yes to more
// than one: subject then wins over family, and family over folder.
MatchTargetRef CTheDocument::GetMatchTarget(const CObjectID& match)
{
    if (IsMatchedWithSubject(match))
        return {MatchRecord::kSubject, GetMatchedSubject(match)};
    if (IsMatchedWithFamily(match))
        return {MatchRecord::kFamily, GetMatchedFamily(match)};
    if (IsMatchedWithFolder(match))
        return {MatchRecord::kFolder, GetMatchedFolder(match)};
    // A text match has no object to point to, so its id stays empty and the kind alone marks it.
    // The document has no forwarder for this question, hence the direct test of m_impl.
    if (m_impl && m_impl->IsMatchedWithText(match))
        return {MatchRecord::kMiscellaneous, CObjectID()};
    // Reached for an unmatched image and also without a back end, since every question above is
    // then answered with no.
    return {};
}

MatchTargetRef CTheDocument::GetIndividualImageMatch(const CObjectID& image)
{
    // Other images return the default target before their entry is looked up.
    if (!IsIndividualImage(image))
        return {};
    // For an individual image matched with a subject, the entry's id goes in and kSubject comes
    // back with that subject's id.
    return GetMatchTarget(GetImageMatchEntry(image));
}
