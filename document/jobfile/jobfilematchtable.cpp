// The job file's match table as a whole: made afresh from the individual images for a file
// that brings none.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imagesets.h"

void CTheDocumentQZH::RebuildMatchTable()
{
    CMatchTable& table = GetMatchTable();
    table.Clear();
    const CImagesList& images = GetImageList(kIndividualImages);
    for (std::int32_t position = 0; position < images.GetCount(); ++position) {
        MatchRecord entry;
        entry.MatchID = NewObjectId();
        entry.ImageNumber = images.GetAt(position).Number;
        table.Append(entry);
    }
    SetModified();
}
