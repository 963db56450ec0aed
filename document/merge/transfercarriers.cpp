#include "document/merge/transfercarriers.h"

#include "document/jobfile/thedocumentqzh.h"

void CopyAspectRatioPresets(CTheDocumentImpl& source, CTheDocumentImpl& target)
{
    // A job file keeps one list of presets for both image sets.
    auto* from = dynamic_cast<CTheDocumentQZH*>(&source);
    auto* to = dynamic_cast<CTheDocumentQZH*>(&target);
    if (from && to)
        to->JobAspectRatios() = from->JobAspectRatios();
}
