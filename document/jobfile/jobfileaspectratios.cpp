// The job file's aspect ratios: one set for the job, kept with the job's attributes.

#include "document/jobfile/thedocumentqzh.h"

#include "document/documentevents.h"
#include "document/images/aspectratiosdlg.h"

namespace {

// The one image type SetAspectRatios accepts; a call with another type changes nothing and fires
// no event.
constexpr std::int32_t kGroupImages = -1;

} // namespace

const AspectRatioSet& CTheDocumentQZH::GetAspectRatios(std::int32_t /*imageType*/)
{
    return m_attributes.AspectRatios;
}

void CTheDocumentQZH::SetAspectRatios(std::int32_t imageType, const AspectRatioSet& set)
{
    if (imageType != kGroupImages)
        return;
    // GetAspectRatios hands out the live set, so a caller may pass that same object back; the copy
    // is skipped, but the event and the modified flag still follow.
    if (&set != &m_attributes.AspectRatios)
        m_attributes.AspectRatios = set;
    AspectRatiosChangeEvent changed;
    FireOnDocument(changed);
    m_modified = true;
}

bool CTheDocumentQZH::EditAspectRatios(QWidget* parent, bool& solidLines)
{
    // Edits a copy, so cancelling leaves the job's set untouched.
    AspectRatioSet edited = m_attributes.AspectRatios;
    if (!::EditAspectRatios(edited, solidLines, parent))
        return false;
    SetAspectRatios(kGroupImages, edited);
    return true;
}
