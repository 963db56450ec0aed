// The merge engine: fills a job from another job's detail-field definitions, tag codes and
// job-level values. The entity families (folders, subjects, families, images and matches,
// groups, orders) and the offer, aspect-ratio presets, graphics and colour settings are not
// transferred yet; callers make sure the source holds none of them.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/merge/jobfilemergetarget.h"
#include "document/merge/mergedata.h"
#include "document/merge/mergedetailvalues.h"
#include "document/merge/mergeevents.h"
#include "foundation/errors/myexception.h"
#include "win/hresult.h"

namespace {

// The job-level values of the source under the target's field ids: each mapped field that
// the target's stored job fields hold by name, unless its value is empty.
void MergeJobLevel(CTheDocument& source, const CMergeData& data, JobFileMergeTarget& target)
{
    const DetailFields& sourceFields = source.GetDetailFieldSet().JobFields;
    const DetailFields& targetFields = target.FieldSet().JobFields;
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
    DetailValues values = target.JobDetails();
    if (MergeDetailValues(kDefaultExistingDetailsMode, targetFields, values, incoming))
        target.SetJobDetails(values);
}

// One level: the source's definitions merged into the target's own, then the source's tag
// codes (for the levels that have them) taken over; the views are told of the level's change.
template <class ChangedEvent>
void MergeLevel(CTheDocument& document, JobFileMergeTarget& target, const DetailFieldSet& from,
                const DetailFieldSet& own, DetailFields DetailFieldSet::*fields,
                DetailTagCodes DetailFieldSet::*tagCodes, std::map<CObjectID, QString>& fieldMap)
{
    DetailFields merged = own.*fields;
    CTheDocument::MergeDetailFieldDefs(from.*fields, merged, fieldMap);
    target.SetFields(fields, merged);
    if (tagCodes)
        target.SetTagCodes(tagCodes, from.*tagCodes);
    ChangedEvent changed;
    document.Fire(changed);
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
        JobFileMergeTarget target(m_impl.get());
        CMergeData data(0, keyOption, matchImageKeys, flags);
        if (copyOffer)
            throw CMyException(E_NOTIMPL, "The offer cannot be transferred yet.");

        const DetailFieldSet& from = source.GetDetailFieldSet();
        const DetailFieldSet own = target.FieldSet();

        MergeLevel<DetailFileFieldsChangedEvent>(*this, target, from, own, &DetailFieldSet::JobFields, nullptr,
                                                 data.JobFieldMap);
        MergeLevel<DetailFoldersFieldsChangedEvent>(*this, target, from, own, &DetailFieldSet::FolderFields,
                                                    &DetailFieldSet::FolderTagCodes, data.FolderFieldMap);
        MergeLevel<DetailItemsFieldsChangedEvent>(*this, target, from, own, &DetailFieldSet::ItemFields,
                                                  &DetailFieldSet::ItemTagCodes, data.SubjectFieldMap);
        MergeLevel<DetailFamiliesFieldsChangedEvent>(*this, target, from, own, &DetailFieldSet::FamilyFields,
                                                     &DetailFieldSet::FamilyTagCodes, data.FamilyFieldMap);

        MergeJobLevel(source, data, target);
    } catch (...) {
        MergeEndEvent end;
        Fire(end);
        throw;
    }
    MergeEndEvent end;
    Fire(end);
}
