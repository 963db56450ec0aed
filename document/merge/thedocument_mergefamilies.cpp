// Bringing the family sets and families of another job into this one, after its folders and
// subjects: each is found among this job's or made new, and the merge data remembers which
// target set or family it became.

#include "document/thedocument.h"

#include "document/detailfieldset.h"
#include "document/details/detailsvalues.h"
#include "document/details/familydata.h"
#include "document/merge/mergedata.h"
#include "document/details/mergedetailvalues.h"
#include "document/merge/mergeidsets.h"
#include "document/merge/mergeids.h"
#include "document/merge/mergeretouch.h"
#include "document/merge/mergetext.h"
#include "document/merge/mergevalues.h"
#include "document/thedocumentimpl.h"
#include "foundation/archive/objectidset.h"
#include "document/orders/objectref.h"
#include "shell/filemergesetupdlg.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

bool Holds(const CTheDocumentImpl::ObjectIds& ids, const CObjectID& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

QString FamilyText(CTheDocument& document, CTheDocumentImpl& backEnd, const CObjectID& family)
{
    return MatchingText(document.GetDetailFieldSet().FamilyFields, backEnd.GetFamilyDetails(family),
                        backEnd.GetFamilyName(family));
}

} // namespace

// Gathers the names of both jobs before the first set is merged, since MergeFamilySet matches
// through them. SetsByName is not extended as sets are added, so two source sets sharing a name
// new to this job are not matched by it.
void CTheDocument::MergeFamilySets(CTheDocument& source, CMergeData& data)
{
    CTheDocumentImpl& from = *source.m_impl;
    for (const CObjectID& set : from.GetFamilySets())
        if (const QString name = from.GetFamilySetName(set); !name.isEmpty())
            data.SetNames[set] = name;
    for (const CObjectID& set : m_impl->GetFamilySets())
        if (const QString name = m_impl->GetFamilySetName(set); !name.isEmpty())
            data.SetsByName[name] = set;
    for (const CObjectID& set : from.GetFamilySets())
        MergeFamilySet(source, set, data);
}

// Finds the target set by key first, then by name, and adds one when neither fits. A set found
// here keeps its own record: nothing of the source's is written to it.
CObjectID CTheDocument::MergeFamilySet(CTheDocument& source, const CObjectID& set, CMergeData& data)
{
    CFamilySetInfo record = source.m_impl->GetFamilySetInfo(set);
    CObjectID target;
    if (!data.MakesNewKeys() && !record.FamilySetKey.isEmpty())
        target = m_impl->FindFamilySetByKey(record.FamilySetKey);
    if (const auto name = data.SetNames.find(set); target.isEmpty() && name != data.SetNames.end())
        if (const auto found = data.SetsByName.find(name->second); found != data.SetsByName.end())
            target = found->second;
    // Cleared after the lookup above and before the record is added, so the new set does not take
    // over the source's key.
    if (data.MakesNewKeys())
        record.FamilySetKey.clear();
    if (target.isEmpty()) {
        record.FamilySetID =
            IdForNewObject(*this, record.FamilySetID, Holds(m_impl->GetFamilySets(), record.FamilySetID));
        target = m_impl->AddFamilySet(record);
    }
    data.SetMap[set] = target;
    return target;
}

// Runs after MergeFamilySets, which fills SetMap, and after the folder and subject merges, whose
// maps MergeFamily reads. Families outside sets go first, under the empty id.
void CTheDocument::MergeFamilies(CTheDocument& source, CMergeData& data)
{
    MergeFamiliesOfSet(source, CObjectID(), data);
    // The set map is complete before the first set's families are merged; the sets go in
    // the order of their ids, whatever the map's own.
    std::vector<CObjectID> sets;
    for (const auto& [set, targetSet] : data.SetMap)
        sets.push_back(set);
    std::sort(sets.begin(), sets.end());
    for (const CObjectID& set : sets)
        MergeFamiliesOfSet(source, set, data);
}

// Collects the match texts of both sides before the loop, because MergeFamily looks them up.
// Families made in the loop are not entered: if A and B both read "Red", an existing T1 of that
// text is found for both, but without T1 neither finds the other by text.
void CTheDocument::MergeFamiliesOfSet(CTheDocument& source, const CObjectID& set, CMergeData& data)
{
    const CObjectID targetSet = set.isEmpty() ? CObjectID() : CMergeData::Mapped(data.SetMap, set);
    const CTheDocumentImpl::ObjectIds families = source.m_impl->GetFamiliesInSet(set);
    CMergeData::TextsById& texts = data.FamilyTexts[set];
    for (const CObjectID& family : families)
        if (const QString text = FamilyText(source, *source.m_impl, family); !text.isEmpty())
            texts[family] = text;
    CMergeData::IdsByText& byText = data.FamiliesByText[targetSet];
    // When two source sets map to one target set, the second reading also lists the families made
    // for the first, so they can be matched by text from then on.
    for (const CObjectID& family : m_impl->GetFamiliesInSet(targetSet))
        if (const QString text = FamilyText(*this, *m_impl, family); !text.isEmpty())
            byText[text] = family;
    for (const CObjectID& family : families)
        MergeFamily(source, family, data);
}

// Returns the target family and records it in FamilyMap, where a repeated call finds it. A matched
// family has its values merged by mode, a new one takes the source's re-keyed record; folders,
// tags and members are then added to either.
CObjectID CTheDocument::MergeFamily(CTheDocument& source, const CObjectID& family, CMergeData& data)
{
    if (data.FamilyMap.count(family))
        return CMergeData::Mapped(data.FamilyMap, family);
    CTheDocumentImpl& from = *source.m_impl;
    CTheDocumentImpl& into = *m_impl;
    const bool sameIdHere = GetKind() == source.GetKind() && into.FamilyExists(family);

    if (!from.FamilyExists(family)) {
        // A family the source no longer has still gets a target family, so that what refers
        // to it (orders) can be mapped.
        CObjectID target = family;
        if (!sameIdHere) {
            CFamilyData record;
            record.FamilyID = IdForNewObject(*this, family, into.FamilyExists(family));
            target = into.AddFamily(record, CObjectID(), CObjectID());
            data.CreatedFamilies.insert(target);
        }
        data.FamilyMap[family] = target;
        return target;
    }

    const CObjectID sourceSet = from.GetFamilySetOf(family);
    const CObjectID set = sourceSet.isEmpty() ? CObjectID() : CMergeData::Mapped(data.SetMap, sourceSet);
    const CObjectID sourceHome = from.GetFamilyHomeFolder(family);
    const CObjectID home = CMergeData::Mapped(data.FolderMap, sourceHome);
    CObjectIDSet members;
    for (const CObjectID& member : from.GetFamilyMembers(family))
        if (const CObjectID mapped = CMergeData::Mapped(data.SubjectMap, member); !mapped.isEmpty())
            members.Insert(mapped);

    CObjectID target;
    // Each test counts only while target is still empty, so an earlier sign is not overruled: a
    // GID hit on T1 stands even if the text points to T2. Without matching, target stays empty and
    // a new family is made.
    if (data.MatchesExisting()) {
        const std::string gid = from.GetFamilyGID(family);
        const QString key = from.GetFamilyKey(family);
        if (sameIdHere)
            target = family;
        if (target.isEmpty() && !gid.empty())
            target = into.FindFamilyByGID(gid);
        if (target.isEmpty() && !key.isEmpty())
            target = into.FindFamilyByKey(key);
        // Texts are compared within one set only: the families of sourceSet against those of the
        // set it became, so an equal text in another set is no match.
        const CMergeData::TextsById& texts = data.FamilyTexts[sourceSet];
        if (const auto text = texts.find(family); target.isEmpty() && text != texts.end()) {
            const CMergeData::IdsByText& byText = data.FamiliesByText[set];
            if (const auto found = byText.find(text->second); found != byText.end())
                target = found->second;
        }
    }

    const std::int32_t mode = TheMergeSettings().valuesMode;
    const DetailFields& sourceFields = source.GetDetailFieldSet().FamilyFields;
    const DetailFields targetFields = GetDetailFieldSet().FamilyFields;
    const bool made = target.isEmpty();
    if (made) {
        CFamilyData record = from.GetFamilyInfo(family);
        // The record's details are keyed by the source's field ids, so they are re-keyed before
        // the record is added.
        record.Details =
            MapSourceValues(source, *this, data.FamilyFieldMap, sourceFields, targetFields, record.Details);
        if (data.MakesNewKeys())
            record.FamilyKey.clear();
        record.FamilyID = IdForNewObject(*this, record.FamilyID, into.FamilyExists(record.FamilyID));
        // The mapped home is used only while the source still has the folder itself; otherwise the
        // family is added with an empty home.
        const CObjectID newHome = source.FolderExists(sourceHome) ? home : CObjectID();
        target = into.AddFamily(record, set, newHome);
        data.CreatedFamilies.insert(target);
    } else {
        const DetailValues incoming = MapSourceValues(source, *this, data.FamilyFieldMap, sourceFields, targetFields,
                                                      from.GetFamilyDetails(family));
        DetailValues values = into.GetFamilyDetails(target);
        if (MergeDetailValues(mode, targetFields, values, incoming))
            into.SetFamilyDetails(target, values);
        QString label = into.GetFamilyLabel(target);
        if (MergeText(mode, label, from.GetFamilyLabel(family)))
            into.SetFamilyLabel(target, label);
        // The home folder meets the incoming one as a label does.
        QString ownHome = into.GetFamilyHomeFolder(target);
        // In mode 3 an own home F1 gives way to an incoming F2 but stays when the incoming one is
        // empty; mode 1 takes the empty one too and passes on an empty id.
        if (MergeText(mode, ownHome, home))
            into.SetFamilyHomeFolder(target, CObjectID(ownHome));
    }
    data.FamilyMap[family] = target;
    if (!made)
        CarryPendingRetouch(source, *this, CObjectRef::kFamily, family, target, data);

    for (const CObjectID& folder : from.GetFamilyFolders(family)) {
        const CObjectID mapped = CMergeData::Mapped(data.FolderMap, folder);
        if (folder != sourceHome && !mapped.isEmpty() && !into.IsFamilyInFolder(target, mapped))
            into.AddFamilyFolder(target, mapped);
    }

    // Tags and members are the union of both, whatever the mode.
    std::set<QString> tags = into.GetFamilyTags(target);
    // A new family may already read back the source's tags, and AddTags then reports no gain; the
    // second test has them stored all the same.
    if (AddTags(tags, from.GetFamilyTags(family)) || (made && !tags.empty()))
        into.SetFamilyTags(target, tags);

    CObjectIDSet own;
    for (const CObjectID& member : into.GetFamilyMembers(target))
        own.Insert(member);
    // Kept because MergeIdSets changes own in place, and the difference gives the members to add.
    // With own {a, b} and members {b, c} only c is added.
    const CObjectIDSet before = own;
    if (MergeIdSets(kUpdateDetails, own, members))
        for (const CObjectID& member : own)
            if (!before.Contains(member))
                into.AddFamilyMember(target, member);
    // Runs after the members are in, as the order is set per member. A matched family keeps its
    // own order and responsible marks; source entries with neither are skipped.
    if (made)
        for (const CObjectID& member : from.GetFamilyMembers(family)) {
            const CFamilyMember order = from.GetFamilyMember(family, member);
            const CObjectID mapped = CMergeData::Mapped(data.SubjectMap, member);
            if (!mapped.isEmpty() && (!order.SortOrder.isEmpty() || order.Responsible))
                into.SetFamilyMembersOrder(target, mapped, order);
        }
    return target;
}
