// Copying one job into a fresh one, or folding it into the open one. Field definitions of all
// four levels, the job's own values, tags, graphics and the offer are handled here, with an
// event pair around every phase; folders, subjects, families, images, group pages and orders
// are handed to their own merges.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailevents.h"
#include "document/details/detailsvalues.h"
#include "document/entityevents.h"
#include "document/images/imageevents.h"
#include "document/images/matchevents.h"
#include "document/jobfile/thedocumentqzh.h"
#include "document/merge/mergedata.h"
#include "document/details/mergedetailvalues.h"
#include "document/merge/mergeevents.h"
#include "document/merge/mergevalues.h"
#include "document/merge/transfercarriers.h"
#include "document/merge/transfersource.h"
#include "document/sqlbackend/thedocumentsql.h"
#include "foundation/errors/myexception.h"
#include "shell/filemergesetupdlg.h"
#include "win/hresult.h"

#include <set>

namespace {

// Runs the steps between the begin and the end event; the end is fired also when a step
// throws, so that listeners holding their updates always resume.
template <class BeginEvent, class EndEvent, class Steps>
void InBracket(CTheDocument& document, Steps steps)
{
    document.Fire<BeginEvent>();
    try {
        steps();
    } catch (...) {
        document.Fire<EndEvent>();
        throw;
    }
    document.Fire<EndEvent>();
}

template <class Steps>
void InMergeBracket(CTheDocument& document, Steps steps)
{
    InBracket<MergeBeginEvent, MergeEndEvent>(document, steps);
}

// One level of definitions: the level's list of the definition set, how this document
// stores it, and the field map of the merge data that the level fills.
struct FieldLevel {
    DetailFields DetailFieldSet::*fields;
    void (CTheDocument::*store)(const DetailFields&);
    CMergeData::FieldMap CMergeData::*fieldMap;
};

constexpr FieldLevel kJobLevel{&DetailFieldSet::JobFields, &CTheDocument::SetJobDetailFields,
                               &CMergeData::JobFieldMap};
constexpr FieldLevel kFolderLevel{&DetailFieldSet::FolderFields, &CTheDocument::SetFolderDetailFields,
                                  &CMergeData::FolderFieldMap};
constexpr FieldLevel kSubjectLevel{&DetailFieldSet::ItemFields, &CTheDocument::SetSubjectDetailFields,
                                   &CMergeData::SubjectFieldMap};
constexpr FieldLevel kFamilyLevel{&DetailFieldSet::FamilyFields, &CTheDocument::SetFamilyDetailFields,
                                  &CMergeData::FamilyFieldMap};

// The source's definitions of the level merged into a copy of the target's own; true when
// the copy gained a definition.
bool MergeLevel(const FieldLevel& level, const DetailFieldSet& from, const DetailFieldSet& own,
                CMergeData& data, DetailFields& merged)
{
    merged = own.*level.fields;
    return CTheDocument::MergeDetailFieldDefs(from.*level.fields, merged, data.*level.fieldMap);
}

// The level merged and stored: the back end tells the views of the level's change.
void CopyLevel(CTheDocument& target, const FieldLevel& level, const DetailFieldSet& from,
               const DetailFieldSet& own, CMergeData& data)
{
    DetailFields merged;
    MergeLevel(level, from, own, data, merged);
    (target.*level.store)(merged);
}

TransferChoices ChoicesFor(CTheDocumentImpl& target)
{
    return {dynamic_cast<CTheDocumentSQL*>(&target) != nullptr};
}

// The job-level tags as the values mode has them: 1 the source's, 2 the source's into a job
// without tags, 3 the union; any other mode leaves them.
void MergeJobTags(CTheDocument& source, CTheDocument& target, std::int32_t mode)
{
    const std::set<QString> incoming = source.GetJobTags();
    std::set<QString> tags = target.GetJobTags();
    switch (mode) {
    case kReplaceAllDetails:
        tags = incoming;
        break;
    case kFillBlankDetails:
        if (!tags.empty())
            return;
        tags = incoming;
        break;
    case kUpdateDetails:
        tags.insert(incoming.begin(), incoming.end());
        break;
    default:
        return;
    }
    target.SetJobTags(tags);
}

} // namespace

bool CTheDocument::MergeDetailFieldDefs(const DetailFields& source, DetailFields& target,
                                        std::map<CObjectID, QString>& fieldMap)
{
    bool added = false;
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
            added = true;
        }
    }
    return added;
}

void CTheDocument::CopyJobFrom(CTheDocument& source, std::uint8_t keyOption, std::int32_t matchImageKeys,
                               bool copyOffer, bool copyAspectRatios, std::int32_t flags)
{
    InMergeBracket(*this, [&] {
        if (!m_impl || !source.m_impl)
            throw CMyException(E_UNEXPECTED, "A transfer needs a job on both sides.");
        RefuseUncarriedContent(source, ChoicesFor(*m_impl));
        CMergeData data(0, keyOption, matchImageKeys, flags);
        if (copyAspectRatios)
            CopyAspectRatioPresets(source, *this);

        const DetailFieldSet& from = source.GetDetailFieldSet();
        const DetailFieldSet own = GetDetailFieldSet();
        CopyLevel(*this, kJobLevel, from, own, data);
        CopyLevel(*this, kFolderLevel, from, own, data);
        SetFolderTagCodes(source.GetFolderTagCodes());
        CopyLevel(*this, kSubjectLevel, from, own, data);
        SetSubjectTagCodes(source.GetSubjectTagCodes());
        CopyLevel(*this, kFamilyLevel, from, own, data);
        SetFamilyTagCodes(source.GetFamilyTagCodes());
        if (copyOffer)
            CopyOffer(source, *this);

        MergeJobContents(source, data);
        _CopyColorProfiles(&source);
        // Storing definitions leaves a job file's modified flag alone; a filled job has changes.
        if (auto* jobFile = dynamic_cast<CTheDocumentQZH*>(m_impl.get()))
            jobFile->SetModified();
    });
}

void CTheDocument::MergeJobFrom(CTheDocument& source, std::uint8_t keyOption, std::int32_t matchImageKeys,
                                bool copyOffer, bool copyAspectRatios)
{
    InMergeBracket(*this, [&] {
        if (!m_impl || !source.m_impl)
            throw CMyException(E_UNEXPECTED, "A transfer needs a job on both sides.");
        RefuseUncarriedContent(source, ChoicesFor(*m_impl));
        CMergeData data(1, keyOption, matchImageKeys, 0xFF);
        if (copyAspectRatios)
            CopyAspectRatioPresets(source, *this);

        const DetailFieldSet& from = source.GetDetailFieldSet();
        const DetailFieldSet own = GetDetailFieldSet();
        DetailFields merged;
        // The job level only maps the source's fields: its additions are not stored.
        MergeLevel(kJobLevel, from, own, data, merged);
        bool anyStored = false;
        for (const FieldLevel* level : {&kFolderLevel, &kSubjectLevel, &kFamilyLevel}) {
            if (!MergeLevel(*level, from, own, data, merged))
                continue;
            (this->*level->store)(merged);
            anyStored = true;
        }
        if (anyStored)
            Fire<DetailFieldsChangedEvent>();
        if (copyOffer)
            CopyOffer(source, *this);

        MergeJobContents(source, data);
        if (auto* jobFile = dynamic_cast<CTheDocumentQZH*>(m_impl.get()))
            jobFile->SetModified();
    });
}

void CTheDocument::MergeJobContents(CTheDocument& source, CMergeData& data)
{
    MergeJobLevel(source, data);
    // Each phase fills the maps the later ones read: folders first, as subjects and families
    // live in them; families after subjects, as their members are subjects; group pages after
    // the images they show; orders last, as they belong to all of these. Entities whose merge
    // is not built yet were refused before the transfer began.
    InBracket<FolderMultipleBeginEvent, FolderMultipleEndEvent>(*this, [&] { MergeFolders(source, data); });
    InBracket<ItemMultipleBeginEvent, ItemMultipleEndEvent>(*this, [&] { MergeJobSubjects(source, data); });
    InBracket<FamilyMultipleBeginEvent, FamilyMultipleEndEvent>(*this, [&] {
        MergeFamilySets(source, data);
        MergeFamilies(source, data);
    });
    if (data.Flags & 1) {
        InBracket<MatchMultipleBeginEvent, MatchMultipleEndEvent>(*this, [&] {
            InBracket<ImageMultipleBeginEvent, ImageMultipleEndEvent>(*this, [&] {
                InBracket<ImageImportStartEvent, ImageImportStopEvent>(*this, [&] { MergeImageViews(source, data); });
            });
        });
    }
    MergeJobGroups(source, data);
    if (data.Flags & 2)
        MergeOrders(source, data);
}

void CTheDocument::MergeJobLevel(CTheDocument& source, CMergeData& data)
{
    const DetailFields targetFields = GetDetailFieldSet().JobFields;
    const DetailValues incoming = MapSourceValues(source, *this, data.JobFieldMap, source.GetDetailFieldSet().JobFields,
                                                  targetFields, source.GetJobDetails());
    const std::int32_t mode = TheMergeSettings().valuesMode;
    DetailValues values = GetJobDetails();
    if (MergeDetailValues(mode, targetFields, values, incoming))
        SetJobDetails(values);
    MergeJobTags(source, *this, mode);
}
