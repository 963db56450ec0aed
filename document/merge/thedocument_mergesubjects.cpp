// The subjects of another job brought into this one: each source subject is either found
// among this job's subjects and merged into it, or added; the subject map tells the later
// steps (families, matches, orders, group pages) where each went.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/detailsvalues.h"
#include "document/details/itemrecord.h"
#include "document/merge/mergedata.h"
#include "document/details/mergedetailvalues.h"
#include "document/merge/mergeids.h"
#include "document/merge/mergeretouch.h"
#include "document/merge/mergetext.h"
#include "document/merge/mergevalues.h"
#include "document/orders/objectref.h"
#include "shell/filemergesetupdlg.h"

namespace {

// The target's subject that stands for the source subject; empty when none does.
CObjectID FindTargetSubject(CTheDocument& source, CTheDocument& target, const CObjectID& subject)
{
    if (source.GetKind() == target.GetKind() && target.SubjectExists(subject))
        return subject;
    if (const std::string gid = source.GetSubjectGID(subject); !gid.empty())
        if (const CObjectID found = target.FindSubjectByGID(gid); !found.isEmpty())
            return found;
    if (const QString key = source.GetSubjectKey(subject); !key.isEmpty())
        if (const CObjectID found = target.FindSubjectByKey(key); !found.isEmpty())
            return found;
    const QString unique = GetUniqueValue(source.GetSubjectDetailFields(), source.GetSubjectDetails(subject));
    if (unique.isEmpty())
        return CObjectID();
    const CTheDocumentImpl::ObjectIds found = target.FindSubjectsByUniqueValue(unique);
    return found.size() == 1 ? found.front() : CObjectID();
}

// The source subject's values under the target's field ids, graphics copied into the target.
DetailValues MappedValues(CTheDocument& source, CTheDocument& target, const CObjectID& subject,
                          const CMergeData& data)
{
    return MapSourceValues(source, target, data.SubjectFieldMap, source.GetSubjectDetailFields(),
                           target.GetSubjectDetailFields(), source.GetSubjectDetails(subject));
}

// The source subject's member folders other than its home folder, and its relationships,
// given to the target subject for every folder the folder map holds.
void MergeSubjectFolders(CTheDocument& source, CTheDocument& target, const CObjectID& subject,
                         const CObjectID& targetSubject, const CMergeData& data)
{
    const CObjectID home = source.GetSubjectHomeFolder(subject);
    for (const CObjectID& folder : source.ListSubjectFolders(subject)) {
        const CObjectID mapped = CMergeData::Mapped(data.FolderMap, folder);
        if (folder != home && !mapped.isEmpty())
            target.AddSubjectFolder(targetSubject, mapped);
    }
    for (const CObjectID& folder : source.GetSubjectRelationshipFolders(subject)) {
        const CObjectID mapped = CMergeData::Mapped(data.FolderMap, folder);
        if (!mapped.isEmpty())
            target.SetSubjectRelationship(targetSubject, mapped, source.GetSubjectRelationship(subject, folder));
    }
}

// Whether a matched subject's home folder becomes the incoming one under the values mode:
// 0 and 2 fill a subject without one, 1 always, 3 when the incoming one is a folder.
bool TakesHomeFolder(std::int32_t mode, const CObjectID& current, const CObjectID& incoming)
{
    switch (mode) {
    case kLeaveExistingDetails:
    case kFillBlankDetails:
        return current.isEmpty();
    case kReplaceAllDetails:
        return true;
    case kUpdateDetails:
        return !incoming.isEmpty();
    default:
        return false;
    }
}

} // namespace

void CTheDocument::MergeJobSubjects(CTheDocument& source, CMergeData& data)
{
    for (const CObjectID& subject : source.GetSubjects())
        MergeSubjects(source, subject, data);
}

CObjectID CTheDocument::MergeSubjects(CTheDocument& source, const CObjectID& subject, CMergeData& data)
{
    if (const auto known = data.SubjectMap.find(subject); known != data.SubjectMap.end())
        return CObjectID(known->second);

    const CObjectID sourceHome = source.GetSubjectHomeFolder(subject);
    const CObjectID home =
        !sourceHome.isEmpty() && source.FolderExists(sourceHome) ? CMergeData::Mapped(data.FolderMap, sourceHome) : CObjectID();
    const CObjectID found = data.MatchesExisting() ? FindTargetSubject(source, *this, subject) : CObjectID();
    if (found.isEmpty()) {
        CItemRecord record = source.GetSubjectRecord(subject);
        record.Details = MappedValues(source, *this, subject, data);
        if (data.MakesNewKeys())
            record.SubjectKey.clear();
        // The global id stays the source's when the id is renewed, so a later merge still
        // finds the subject.
        record.SubjectGID = source.GetSubjectGID(subject);
        record.SubjectID = IdForNewObject(*this, record.SubjectID, SubjectExists(record.SubjectID));
        const CObjectID added = AddSubject(record, home);
        data.SubjectMap[subject] = added;
        MergeSubjectFolders(source, *this, subject, added, data);
        return added;
    }

    const std::int32_t mode = TheMergeSettings().valuesMode;
    DetailValues details = GetSubjectDetails(found);
    if (MergeDetailValues(mode, GetSubjectDetailFields(), details, MappedValues(source, *this, subject, data)))
        SetSubjectDetails(found, details);
    QString label = GetSubjectLabel(found);
    if (MergeText(mode, label, source.GetSubjectLabel(subject)))
        SetSubjectLabels(found, label);
    const CObjectID current = GetSubjectHomeFolder(found);
    if (home != current && TakesHomeFolder(mode, current, home))
        SetSubjectHomeFolder(found, home);
    MergeSubjectFolders(source, *this, subject, found, data);
    data.SubjectMap[subject] = found;
    CarryPendingRetouch(source, *this, CObjectRef::kSubject, subject, found, data);
    return found;
}
