// The default colour settings a job file gets when it is made or opened.

#include "document/jobfile/thedocumentqzh.h"

#include "document/subjects/defaultcolorsettings.h"

void CTheDocumentQZH::CheckColorSpaces(bool newJob)
{
    // An opened job is marked modified by a default it gets, unless it cannot be saved.
    const bool markModified = !newJob && !m_readOnly;
    ApplyDefaultColorSettings(*this, newJob,
        {[this, markModified](std::int32_t imageSet) { InitColorProfiles(markModified, imageSet); }, {}});
}
