// The merge engine: fills a job from another job's detail-field definitions, tag codes and
// job-level values. The entity families (folders, subjects, families, images and matches,
// groups, orders) and the offer, aspect-ratio presets, graphics and colour settings are not
// transferred yet; callers make sure the source holds none of them.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/merge/mergedata.h"
#include "document/merge/mergedetailvalues.h"
#include "document/merge/mergeevents.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

namespace {

// The back end a transfer fills; only a job file can be filled so far.
CTheDocumentQZH& JobFileTarget(CTheDocumentImpl* backEnd)
{
    auto* jobFile = dynamic_cast<CTheDocumentQZH*>(backEnd);
    if (!jobFile)
        throw CMyException(E_NOTIMPL, "Only a job file can be filled from another job so far.");
    return *jobFile;
}

// The job-level values of the source under the target's field ids: each mapped field that
// the target's stored job fields hold by name, unless its value is empty.
void MergeJobLevel(CTheDocument& source, const CMergeData& data, CTheDocument& target)
{
    const DetailFields& sourceFields = source.GetDetailFieldSet().JobFields;
    const DetailFields targetFields = target.GetDetailFieldSet().JobFields;
    const DetailValues sourceValues = source.GetJobDetails();
    DetailValues incoming;
    for (const auto& [oldId, name] : data.JobFieldMap) {
        if (!targetFields.ContainsName(name))
            continue;
        const oleauto::Variant& value = sourceValues.GetValue(oldId);
        if (value.vt() == VT_EMPTY)
            continue;
        // A graphic's value names a graphic of the source job, which is not carried yet.
        if (sourceFields.ContainsId(oldId) && sourceFields.GetById(oldId).Type == DetailFieldGraphic)
            throw CMyException(E_NOTIMPL, "Job fields that hold a graphic cannot be transferred yet.");
        incoming.SetValue(targetFields.GetByName(name).Id, value);
    }
    DetailValues values = target.GetJobDetails();
    if (MergeDetailValues(kDefaultExistingDetailsMode, targetFields, values, incoming))
        target.SetJobDetails(values);
}

// One level: the source's definitions merged into the target's own and stored, which tells
// the views of the level's change; the source's tag codes (for the levels that have them) are
// taken over first, so that the views find both.
void MergeLevel(CTheDocument& target, const DetailFieldSet& from, const DetailFieldSet& own,
                DetailFields DetailFieldSet::*fields, void (CTheDocument::*storeFields)(const DetailFields&),
                std::map<CObjectID, QString>& fieldMap)
{
    DetailFields merged = own.*fields;
    CTheDocument::MergeDetailFieldDefs(from.*fields, merged, fieldMap);
    (target.*storeFields)(merged);
}

} // namespace

bool CTheDocument::MergeDetailFieldDefs(const DetailFields& source, DetailFields& target,
                                        std::map<CObjectID, QString>& fieldMap)
{
    for (int i = 0; i < source.GetCount(); ++i) {
        const DetailFieldDef& definition = source.GetAt(i);
        if (target.ContainsName(definition.Name)) {
            fieldMap[definition.Id] = target.GetByName(definition.Name).Name;
        } else if (definition.Special != DetailSpecialNone && target.ContainsSpecial(definition.Special)) {
            fieldMap[definition.Id] = target.GetBySpecial(definition.Special).Name;
        } else {
            DetailFieldDef copy = definition;
            copy.Id = CObjectID();
            target.Add(copy);
            fieldMap[definition.Id] = copy.Name;
        }
    }
    return false;
}

void CTheDocument::CopyJobFrom(CTheDocument& source, std::uint8_t keyOption, std::int32_t matchImageKeys,
                               bool copyOffer, bool /*copyAspectRatios*/, std::int32_t flags)
{
    MergeBeginEvent begin;
    Fire(begin);
    try {
        CTheDocumentQZH& jobFile = JobFileTarget(m_impl.get());
        CMergeData data(0, keyOption, matchImageKeys, flags);
        if (copyOffer)
            throw CMyException(E_NOTIMPL, "The offer cannot be transferred yet.");

        const DetailFieldSet& from = source.GetDetailFieldSet();
        const DetailFieldSet own = GetDetailFieldSet();

        SetFolderTagCodes(from.FolderTagCodes);
        SetSubjectTagCodes(from.ItemTagCodes);
        SetFamilyTagCodes(from.FamilyTagCodes);
        MergeLevel(*this, from, own, &DetailFieldSet::JobFields, &CTheDocument::SetJobDetailFields, data.JobFieldMap);
        MergeLevel(*this, from, own, &DetailFieldSet::FolderFields, &CTheDocument::SetFolderDetailFields,
                   data.FolderFieldMap);
        MergeLevel(*this, from, own, &DetailFieldSet::ItemFields, &CTheDocument::SetSubjectDetailFields,
                   data.SubjectFieldMap);
        MergeLevel(*this, from, own, &DetailFieldSet::FamilyFields, &CTheDocument::SetFamilyDetailFields,
                   data.FamilyFieldMap);

        MergeJobLevel(source, data, *this);
        // Storing definitions leaves a job's modified flag alone; a filled job has changes.
        jobFile.SetModified();
    } catch (...) {
        MergeEndEvent end;
        Fire(end);
        throw;
    }
    MergeEndEvent end;
    Fire(end);
}
