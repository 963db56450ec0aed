// The document's operations on the images matched with subjects, families and folders:
// forwarders to the current back end; without one nothing is matched.

#include "document/thedocument.h"

// Answers what images, poses and primary images belong to a subject, family or folder, and clears
// primary images. Each method tests m_impl itself instead of going through Images(), and picks its
// own fallback: false, an empty list, a default summary or a default id. The clearing methods do
// nothing in that case. Callers therefore cannot tell a missing back end from an object without
// images.
QStringList CTheDocument::GetSubjectImagePoses(const CObjectID& subject)
{
    return m_impl ? m_impl->GetSubjectImagePoses(subject) : QStringList();
}

bool CTheDocument::HasFamilyMatchedImage(const CObjectID& family)
{
    return m_impl && m_impl->HasFamilyMatchedImage(family);
}

// The default summary is built only when there is no back end; otherwise the back end's own
// summary is returned unchanged.
MatchedImagesSummary CTheDocument::GetFamilyImageSummary(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyImageSummary(family) : MatchedImagesSummary();
}

// May return a default id, so test it with isEmpty() before using it as an image.
CObjectID CTheDocument::GetFamilyPrimaryImage(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyPrimaryImage(family) : CObjectID();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFamilyIndividualImages(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyIndividualImages(family) : CTheDocumentImpl::ObjectIds();
}

// Returns nothing, so a caller cannot see whether there was a back end to carry it out.
void CTheDocument::ClearFamilyPrimaryImage(const CObjectID& family)
{
    if (m_impl)
        m_impl->ClearFamilyPrimaryImage(family);
}

QStringList CTheDocument::GetFamilyImagePoses(const CObjectID& family)
{
    return m_impl ? m_impl->GetFamilyImagePoses(family) : QStringList();
}

bool CTheDocument::HasFolderImages(const CObjectID& folder)
{
    return m_impl && m_impl->HasFolderImages(folder);
}

MatchedImagesSummary CTheDocument::GetFolderImageSummary(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderImageSummary(folder) : MatchedImagesSummary();
}

CObjectID CTheDocument::GetFolderPrimaryImage(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderPrimaryImage(folder) : CObjectID();
}

CTheDocumentImpl::ObjectIds CTheDocument::GetFolderMatchedImages(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderMatchedImages(folder) : CTheDocumentImpl::ObjectIds();
}

void CTheDocument::ClearFolderPrimaryImage(const CObjectID& folder)
{
    if (m_impl)
        m_impl->ClearFolderPrimaryImage(folder);
}

QStringList CTheDocument::GetFolderImagePoses(const CObjectID& folder)
{
    return m_impl ? m_impl->GetFolderImagePoses(folder) : QStringList();
}

// The back end's method is named WithPose where the document's is named ByPose; the same holds for
// families and folders below.
CObjectID CTheDocument::FindSubjectImageByPose(const CObjectID& subject, const QString& pose)
{
    return m_impl ? m_impl->FindSubjectImageWithPose(subject, pose) : CObjectID();
}

CObjectID CTheDocument::FindFamilyImageByPose(const CObjectID& family, const QString& pose)
{
    return m_impl ? m_impl->FindFamilyImageWithPose(family, pose) : CObjectID();
}

CObjectID CTheDocument::FindFolderImageByPose(const CObjectID& folder, const QString& pose)
{
    return m_impl ? m_impl->FindFolderImageWithPose(folder, pose) : CObjectID();
}
