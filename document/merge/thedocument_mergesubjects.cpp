// The subjects of another job brought into this one: each source subject is either found
// among this job's subjects and merged into it, or added; the subject map tells the later
// steps (families, matches, orders, group pages) where each went.

#include "document/thedocument.h"

#include "document/backendkinds.h"
#include "document/detailfieldset.h"
#include "document/details/detailnames.h"
#include "document/details/detailsvalues.h"
#include "document/details/itemrecord.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/merge/mappedid.h"
#include "document/merge/mergedata.h"
#include "document/merge/mergedetailvalues.h"
#include "document/merge/mergegraphics.h"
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

// The source subject's values under the target's field ids, as the subject field map pairs
// them: empty values are left out, and a graphic is copied into the target so that the value
// names the target's copy (left out when the source lacks the graphic).
DetailValues MappedValues(CTheDocument& source, CTheDocument& target, const CObjectID& subject,
                          const CMergeData& data)
{
    const DetailFields& sourceFields = source.GetSubjectDetailFields();
    const DetailFields& targetFields = target.GetSubjectDetailFields();
    DetailValues values;
    for (const auto& [oldId, name] : data.SubjectFieldMap) {
        if (!targetFields.ContainsName(name))
            continue;
        const oleauto::Variant value = source.GetSubjectDetailValue(subject, oldId);
        if (value.vt() == VT_EMPTY)
            continue;
        const CObjectID& newId = targetFields.GetByName(name).Id;
        if (sourceFields.ContainsId(oldId) && sourceFields.GetById(oldId).Type == DetailFieldGraphic) {
            const QString copy = CopyGraphicValue(source, target, value);
            if (!copy.isEmpty())
                values.SetValue(newId, oleauto::Variant(copy));
        } else {
            values.SetValue(newId, value);
        }
    }
    return values;
}

// The source subject's member folders other than its home folder, and its relationships,
// given to the target subject for every folder the folder map holds.
void MergeSubjectFolders(CTheDocument& source, CTheDocument& target, const CObjectID& subject,
                         const CObjectID& targetSubject, const CMergeData& data)
{
    const CObjectID home = source.GetSubjectHomeFolder(subject);
    for (const CObjectID& folder : source.ListSubjectFolders(subject)) {
        const CObjectID mapped = MappedId(data.FolderMap, folder);
        if (folder != home && !mapped.isEmpty())
            target.AddSubjectFolder(targetSubject, mapped);
    }
    for (const CObjectID& folder : source.GetSubjectRelationshipFolders(subject)) {
        const CObjectID mapped = MappedId(data.FolderMap, folder);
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
        !sourceHome.isEmpty() && source.FolderExists(sourceHome) ? MappedId(data.FolderMap, sourceHome) : CObjectID();
    const CObjectID found = data.Mode == 1 ? FindTargetSubject(source, *this, subject) : CObjectID();
    if (found.isEmpty()) {
        CItemRecord record = source.GetSubjectRecord(subject);
        record.Details = MappedValues(source, *this, subject, data);
        if (data.KeyOption == 1)
            record.SubjectKey.clear();
        // A job file stores the subject under the record's id, which must stay unique in the
        // job; the global id stays the source's, so a later merge still finds the subject.
        if (GetKind() == kJobFileBackEnd && SubjectExists(record.SubjectID)) {
            record.SubjectGID = source.GetSubjectGID(subject);
            record.SubjectID = CTheDocumentQZH::NewObjectId();
        }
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
    return found;
}
