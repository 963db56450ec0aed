// The job file's match table as a whole: made afresh from the individual images for a file
// that brings none, and the steps every match operation of the job file shares.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/imagesets.h"
#include "document/images/matchevents.h"

void CTheDocumentQZH::RebuildMatchTable()
{
    CMatchTable& table = GetMatchTable();
    table.Clear();
    const CImagesList& images = GetImageList(kIndividualImages);
    for (std::int32_t position = 0; position < images.GetCount(); ++position) {
        MatchRecord entry = match::NewRecord(NewObjectId(), MatchTarget());
        entry.ImageNumber = images.GetAt(position).Number;
        table.Append(entry);
    }
    SetModified();
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::CollectMatchesOf(const MatchTarget& target)
{
    ObjectIds ids;
    CMatchTable& table = GetMatchTable();
    // The target index walks on into the next targets; the run of this one ends there.
    for (auto at = table.FindObject(target.Kind, target.ObjectID); at.IsValid(); at = table.Next(at)) {
        const MatchRecord& entry = at.GetEntry();
        if (entry.Kind != target.Kind
            || static_cast<const QString&>(entry.ObjectID) != static_cast<const QString&>(target.ObjectID))
            break;
        ids.push_back(entry.MatchID);
    }
    return ids;
}

void CTheDocumentQZH::UpdateMatchEntry(const CObjectID& matchId, const MatchRecord& entry)
{
    GetMatchTable().Update(matchId, entry);
    MatchChangedEvent changed(matchId);
    FireMatchEvent(changed);
    SetModified();
}
