// The job file's subject records: ids, keys, labels, the flag, detail values and the
// look-ups over them, all in the subjects list in memory until the next save.

#include "document/jobfile/thedocumentqzh.h"

#include "document/details/detailnames.h"
#include "document/documentruntime.h"
#include "document/entityevents.h"
#include "document/subjects/subjectevents.h"
#include "document/subjects/subjectnamekey.h"
#include "document/thedocument.h"
#include "foundation/text/usernames.h"
#include "shell/controls/gridcellvalue.h"

#include <QDateTime>

namespace {

// Gives a new subject its id and random key only. The creation stamp is left to AddSubject,
// through which both Create methods pass.
CItemRecord NewSubjectRecord()
{
    CItemRecord record;
    record.SubjectID = CTheDocumentQZH::NewObjectId();
    record.SubjectKey = MakeRandomCode();
    return record;
}

} // namespace

// Marks the document modified, then reports the subject under its specific event and the general
// ItemEvent. Callers change the list, and drop cached look-ups where details are involved, before
// calling this, since handlers may query the document at once.
template <class SubjectEvent>
void CTheDocumentQZH::AnnounceSubjectChange(const CObjectID& subject)
{
    SetModified();
    FireObjectChange<SubjectEvent, ItemEvent>(Document(), subject);
}

// --- Adding and removing ---------------------------------------------------------------------

CObjectID CTheDocumentQZH::CreateFlaggedSubject(bool flag, const CObjectID& folder)
{
    CItemRecord record = NewSubjectRecord();
    record.Flag = flag;
    return AddSubject(record, folder);
}

CObjectID CTheDocumentQZH::CreateSubject(const CObjectID& folder, const QString& label, const DetailValues& details)
{
    CItemRecord record = NewSubjectRecord();
    record.Label = label;
    record.Details = details;
    return AddSubject(record, folder);
}

// Adds the record under the id it brings and returns that id; no new one is made here, so a caller
// adding a copy must have given it its own id first.
CObjectID CTheDocumentQZH::AddSubject(const CItemRecord& given, const CObjectID& folder)
{
    CItemRecord record = given;
    // A record that already carries a creation stamp keeps it; only an empty one is filled, with
    // the time in UTC and the current user.
    if (record.Created.Empty) {
        record.Created.CreatedAt = QDateTime::currentDateTimeUtc();
        record.Created.CreatedBy = GetUserAtComputer();
        record.Created.Empty = false;
    }
    m_entities.Subjects.Add(record);
    InvalidateSubjectIndexes(record.SubjectID);
    // With a folder the subject becomes a member and also has its home there. Without one it gets
    // neither link and turns up among the subjects without a home.
    if (!folder.isEmpty()) {
        m_entities.FolderLinks.Subjects.Link(record.SubjectID, folder);
        m_entities.FolderLinks.SubjectHomes.SetOwner(record.SubjectID, folder);
    }
    // Sent after the record and its links are in place, so that a handler can look up both.
    AnnounceSubjectChange<AddItemEvent>(record.SubjectID);
    if (!folder.isEmpty()) {
        FolderEvent folders;
        FireOnDocument(folders);
    }
    return record.SubjectID;
}

void CTheDocumentQZH::RemoveSubject(const CObjectID& subject)
{
    // The record goes first, then what refers to it: cached look-ups, folder memberships, home,
    // relationships and both family structures. A new kind of link to subjects needs its removal
    // here as well, or it would outlive the subject.
    m_entities.Subjects.Remove(subject);
    InvalidateSubjectIndexes(subject);
    JobFileFolderLinks& links = m_entities.FolderLinks;
    links.Subjects.UnlinkAll(subject);
    links.SubjectHomes.RemoveMember(subject);
    links.Relationships.RemoveSubject(subject);
    m_entities.FamilyMemberLinks.UnlinkAll(subject);
    m_entities.FamilyMembers.RemoveSubject(subject);
    // By now the record is out of the list, so handlers have the id to work with but can no longer
    // read the subject's values.
    AnnounceSubjectChange<RemoveItemEvent>(subject);
    // Sent whether or not the subject was in a folder, unlike in AddSubject.
    FolderEvent folders;
    FireOnDocument(folders);
}

// --- Records and ids -------------------------------------------------------------------------

CTheDocumentImpl::ObjectIds CTheDocumentQZH::GetSubjects()
{
    ObjectIds ids;
    ids.reserve(static_cast<std::size_t>(m_entities.Subjects.GetCount()));
    CItemsList& list = m_entities.Subjects;
    for (auto at = list.Begin(CItemsList::Iterator::ListOrder); at.IsValid(); at = list.Next(at))
        ids.push_back(at.GetRecord().SubjectID);
    return ids;
}

// The copy carries the subject's global id, derived now if nothing has asked for it yet: a
// caller that gives the copy a new id keeps the global id of the subject it came from.
CItemRecord CTheDocumentQZH::GetSubjectRecord(const CObjectID& subject)
{
    // Held by reference so that the derived global id lands in the list's own record as well as in
    // the returned copy.
    CItemRecord& record = m_entities.Subjects.Get(subject);
    GetObjectGid(record);
    return record;
}

// Worked out from the id on the first ask; the record holds it from then on.
std::string CTheDocumentQZH::GetSubjectGID(const CObjectID& subject)
{
    return GetObjectGid(m_entities.Subjects.Get(subject));
}

CObjectID CTheDocumentQZH::FindSubjectByGID(const std::string& gid)
{
    return m_entities.Subjects.FindByGid(gid);
}

bool CTheDocumentQZH::GetSubjectFlag(const CObjectID& subject)
{
    // Existence is asked first, so an unknown id answers false and does not reach Get. The label
    // and detail getters have no such check and leave unknown ids to Get.
    return SubjectExists(subject) && m_entities.Subjects.Get(subject).Flag;
}

void CTheDocumentQZH::SetSubjectFlag(const CObjectID& subject, bool flag)
{
    // The list takes the flag as a number, 1 for set and 0 for not set.
    m_entities.Subjects.SetNumber(subject, flag ? 1 : 0);
    AnnounceSubjectChange<ChangeItemEvent>(subject);
}

// --- Keys and labels -------------------------------------------------------------------------

QString CTheDocumentQZH::RenewSubjectKey(const CObjectID& subject)
{
    // Returns the new key so that the caller need not read it back. ChangeItemEvent is fired
    // directly here, not through AnnounceSubjectChange.
    const QString key = MakeRandomCode();
    m_entities.Subjects.SetKey(subject, key);
    SetModified();
    ChangeItemEvent changed(subject);
    FireOnDocument(changed);
    return key;
}

void CTheDocumentQZH::SetSubjectKey(const CObjectID& subject, const QString& key)
{
    // The cached look-ups stay valid: name keys and unique values are worked out from the details,
    // not from the key or the label.
    m_entities.Subjects.SetKey(subject, key);
    AnnounceSubjectChange<ChangeItemEvent>(subject);
}

CObjectID CTheDocumentQZH::FindSubjectByKey(const QString& key)
{
    return m_entities.Subjects.FindByKey(key);
}

QString CTheDocumentQZH::GetSubjectLabel(const CObjectID& subject)
{
    return m_entities.Subjects.Get(subject).Label;
}

void CTheDocumentQZH::SetSubjectLabels(const CObjectID& subject, const QString& label)
{
    m_entities.Subjects.SetLabelText(subject, label);
    AnnounceSubjectChange<ChangeItemEvent>(subject);
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::FindSubjectsByLabel(const QString& label)
{
    return m_entities.Subjects.FindByLabel(label);
}

// --- Detail values ---------------------------------------------------------------------------

oleauto::Variant CTheDocumentQZH::GetSubjectDetailValue(const CObjectID& subject, const CObjectID& field)
{
    return m_entities.Subjects.Get(subject).Details.GetValue(field);
}

void CTheDocumentQZH::SetSubjectDetails(const CObjectID& subject, const DetailValues& details)
{
    // Replaces the details as a whole without comparing, so equal details still count as a change;
    // SetSubjectDetailValue is the one that skips those.
    m_entities.Subjects.SetDetails(subject, details);
    InvalidateSubjectIndexes(subject);
    AnnounceSubjectChange<ChangeItemEvent>(subject);
}

void CTheDocumentQZH::SetSubjectDetailValue(const CObjectID& subject, const CObjectID& field,
                                            const oleauto::Variant& value)
{
    const DetailValues& details = m_entities.Subjects.Get(subject).Details;
    // A field outside the job's item fields, or a value equal to the present one, changes nothing:
    // no modified mark, no event, and the caches are kept.
    if (!m_entities.FieldSet.ItemFields.ContainsId(field) || SameValue(details.GetValue(field), value))
        return;
    m_entities.Subjects.SetDetailValue(subject, field, value);
    InvalidateSubjectIndexes(subject);
    AnnounceSubjectChange<ChangeItemEvent>(subject);
}

QString CTheDocumentQZH::GetSubjectNameKey(const CObjectID& subject)
{
    // Name keys are worked out on first ask and kept per subject. They depend on the details and
    // on the item fields: a change of one subject's details calls for InvalidateSubjectIndexes, a
    // change of the fields for ClearSubjectIndexCache, as it can alter the keys of all subjects.
    if (const auto found = m_subjectNameKeys.find(subject); found != m_subjectNameKeys.end())
        return found->second;
    const QString key = MakeSubjectNameKey(m_entities.FieldSet.ItemFields, m_entities.Subjects.Get(subject).Details);
    return m_subjectNameKeys.emplace(subject, key).first->second;
}

CTheDocumentImpl::ObjectIds CTheDocumentQZH::FindSubjectsByUniqueValue(const QString& value)
{
    // The index is rebuilt in one walk over the subjects when stale, then serves look-ups until
    // the next invalidation. Subjects without a unique value are left out, so an empty text finds
    // none.
    if (m_subjectUniqueValuesStale) {
        m_subjectUniqueValues.clear();
        const DetailFields& fields = m_entities.FieldSet.ItemFields;
        CItemsList& list = m_entities.Subjects;
        for (auto at = list.Begin(CItemsList::Iterator::ListOrder); at.IsValid(); at = list.Next(at)) {
            const CItemRecord& record = at.GetRecord();
            if (const QString unique = GetUniqueValue(fields, record.Details); !unique.isEmpty())
                m_subjectUniqueValues.emplace(unique, record.SubjectID);
        }
        m_subjectUniqueValuesStale = false;
    }
    ObjectIds found;
    // Hands out each entry stored under the value, as subjects may share one.
    for (auto [at, end] = m_subjectUniqueValues.equal_range(value); at != end; ++at)
        found.push_back(at->second);
    return found;
}

void CTheDocumentQZH::ClearSubjectIndexCache()
{
    m_subjectNameKeys.clear();
    m_subjectUniqueValues.clear();
    m_subjectUniqueValuesStale = true;
}

// Drops one subject's name key but the whole unique-value index: that is keyed by value, so the
// entry of the subject's old value cannot be found by its id. The next FindSubjectsByUniqueValue
// pays with a walk over the list.
void CTheDocumentQZH::InvalidateSubjectIndexes(const CObjectID& subject)
{
    m_subjectNameKeys.erase(subject);
    m_subjectUniqueValues.clear();
    m_subjectUniqueValuesStale = true;
}

// --- Height indicators -----------------------------------------------------------------------

void CTheDocumentQZH::SetHeightSettings(const HeightSettings& settings)
{
    m_heightSettings = settings;
    SetModified();
    HeightSettingsChangeEvent changed;
    FireOnDocument(changed);
}
