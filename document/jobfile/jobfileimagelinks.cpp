// The links of a job file's images to their mask and to their chroma-key background. Each
// image has at most one of each; the links are tables of their own, saved with the masks and
// the backgrounds rather than with the images, so a change marks the job but not the lists.
#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imageevents.h"
#include "document/thedocument.h"

namespace {

// An empty owner takes the image out of the table.
void LinkImage(CTheDocumentQZH& backEnd, CTheDocument& document, CObjectLinksOneMany& links,
               const CObjectID& image, const CObjectID& owner)
{
    // Only an image of the job is linked: an unknown one fails before anything changes.
    backEnd.StoredImageRecord(image);
    if (owner.isEmpty())
        links.RemoveMember(image);
    else
        links.SetOwner(image, owner);
    ImageChangedEvent changed(image);
    document.Fire(changed);
    backEnd.SetModified();
}

} // namespace

CObjectID CTheDocumentQZH::GetImageMask(const CObjectID& image)
{
    return m_maskLinks.GetOwner(image);
}

void CTheDocumentQZH::SetImageMask(const CObjectID& image, const CObjectID& mask)
{
    LinkImage(*this, *Document(), m_maskLinks, image, mask);
}

void CTheDocumentQZH::RemoveImageMask(const CObjectID& image)
{
    LinkImage(*this, *Document(), m_maskLinks, image, CObjectID());
}

CObjectID CTheDocumentQZH::GetImageBackground(const CObjectID& image)
{
    return m_backgroundLinks.GetOwner(image);
}

void CTheDocumentQZH::SetImageBackground(const CObjectID& image, const CObjectID& background)
{
    LinkImage(*this, *Document(), m_backgroundLinks, image, background);
}

void CTheDocumentQZH::RemoveImageBackground(const CObjectID& image)
{
    LinkImage(*this, *Document(), m_backgroundLinks, image, CObjectID());
}
