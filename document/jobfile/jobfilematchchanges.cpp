// The changes of the job file's matches: each stores into the match table, raises its match
// events and marks the job modified.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/matchevents.h"
#include "document/images/matchstore.h"

namespace {

// The table as the operations shared by both back ends see it: an id the table lacks fails.
class JobFileMatchStore : public MatchStore {
public:
    explicit JobFileMatchStore(CTheDocumentQZH& backEnd)
        : m_backEnd(backEnd)
    {
    }

    // Returned by value, so a shared operation edits its own copy and nothing changes in the table
    // until WriteMatch.
    MatchRecord ReadMatch(const CObjectID& matchId) override { return m_backEnd.GetMatchTable().GetEntry(matchId); }
    void WriteMatch(const CObjectID& matchId, const MatchRecord& record) override
    {
        // UpdateMatchEntry also fires the MatchChangedEvent and marks the job modified, so each
        // write through this store brings both with it.
        m_backEnd.UpdateMatchEntry(matchId, record);
    }
    std::vector<CObjectID> MatchesOfTarget(const MatchTarget& target) override
    {
        // The ids are gathered in full before the caller gets them, so writes that move entries
        // within the target index cannot disturb the walk.
        return m_backEnd.CollectMatchesOf(target);
    }
    void FireMatchEvent(Event& event) override { m_backEnd.FireMatchEvent(event); }

private:
    CTheDocumentQZH& m_backEnd;
};

} // namespace

// Ends in one of three ways: the first entry with the number gets the target, an empty entry just
// before the number's place is filled, or a new entry is put in. With entries numbered 1, 2 and 5,
// number 3 lands on 5: an empty entry between 2 and 5 takes it, otherwise a new one is inserted
// before 5. A number above all others is appended, unless an empty entry closes the list.
void CTheDocumentQZH::MatchByNumber(std::int32_t number, const MatchTarget& target)
{
    CMatchTable& table = GetMatchTable();
    CMatchTable::Iterator at = table.LowerBoundNumber(number);
    if (at.IsValid() && at.GetEntry().ImageNumber == number) {
        // A copy, because UpdateMatchEntry stores the whole record: the fields that the target
        // does not touch must go back as they were.
        MatchRecord entry = at.GetEntry();
        match::SetTargetByNumber(entry, target);
        UpdateMatchEntry(entry.MatchID, entry);
        return;
    }
    // An empty entry just before where the number belongs takes it, the first of a run of them.
    for (CMatchTable::Iterator before = table.Prev(at); before.IsValid() && match::IsEmpty(before.GetEntry());
         before = table.Prev(before))
        at = before;
    MatchRecord entry = match::NewRecord(NewObjectId(), target);
    entry.ImageNumber = number;
    if (at.IsValid() && match::IsEmpty(at.GetEntry())) {
        // The empty entry keeps its own id, so an id already handed out for it still finds it; the
        // new id made above is dropped.
        entry.MatchID = at.GetEntry().MatchID;
        UpdateMatchEntry(entry.MatchID, entry);
        return;
    }
    // Taken before the table changes, for the event: the id of the entry that will follow the new
    // one, or an empty id when it goes to the end.
    const CObjectID before = at.IsValid() ? at.GetEntry().MatchID : CObjectID();
    if (at.IsValid())
        table.Insert(at, entry);
    else
        table.Append(entry);
    MatchAddedEvent added(entry.MatchID, before);
    FireMatchEvent(added);
    SetModified();
}

// With an id, the shared operation changes that match. With an empty id a new match without image
// is appended, and two events follow: the first tells that the entry exists, the second that it
// has a target. Both are fired after Append, so a handler that looks up the id finds the entry.
void CTheDocumentQZH::MatchImageWithTarget(const CObjectID& matchId, const MatchTarget& target)
{
    JobFileMatchStore store(*this);
    if (!matchId.isEmpty()) {
        match::MatchWithTarget(store, matchId, target);
        return;
    }
    const MatchRecord entry = match::NewRecord(NewObjectId(), target);
    GetMatchTable().Append(entry);
    MatchAddedEvent added(entry.MatchID, CObjectID());
    FireMatchEvent(added);
    MatchedWithEvent matched(entry.MatchID);
    FireMatchEvent(matched);
    SetModified();
}

void CTheDocumentQZH::SetMatchText(const CObjectID& match, const QString& text)
{
    JobFileMatchStore store(*this);
    match::SetText(store, match, text);
}

void CTheDocumentQZH::MatchImageWithFolder(const CObjectID& match, const CObjectID& folder)
{
    MatchImageWithTarget(match, MatchTarget::Folder(folder));
}

void CTheDocumentQZH::MatchImageWithSubject(const CObjectID& match, const CObjectID& subject)
{
    MatchImageWithTarget(match, MatchTarget::Subject(subject));
}

void CTheDocumentQZH::MatchImageWithFamily(const CObjectID& match, const CObjectID& family)
{
    MatchImageWithTarget(match, MatchTarget::Family(family));
}

void CTheDocumentQZH::MatchImageWithText(const CObjectID& match, QString text)
{
    MatchImageWithTarget(match, MatchTarget::FreeText(text));
}

void CTheDocumentQZH::DetachMatchImage(const CObjectID& match)
{
    JobFileMatchStore store(*this);
    match::DetachMatch(store, match);
}

void CTheDocumentQZH::UnmatchImage(const CObjectID& match)
{
    JobFileMatchStore store(*this);
    match::UnmatchMatch(store, match);
}

void CTheDocumentQZH::SetMatchLocked(const CObjectID& match, bool locked)
{
    JobFileMatchStore store(*this);
    match::SetLocked(store, match, locked);
}

void CTheDocumentQZH::SetPrimaryImage(const CObjectID& match, bool primary)
{
    JobFileMatchStore store(*this);
    match::SetPrimary(store, match, primary);
}

// An empty target takes the same path as a real one, so a number that has no entry yet gets one
// here too.
void CTheDocumentQZH::UnmatchNumber(std::int32_t number)
{
    MatchByNumber(number, MatchTarget());
}

void CTheDocumentQZH::MatchNumberWithFolder(std::int32_t number, const CObjectID& folder)
{
    MatchByNumber(number, MatchTarget::Folder(folder));
}

void CTheDocumentQZH::MatchNumberWithSubject(std::int32_t number, const CObjectID& subject)
{
    MatchByNumber(number, MatchTarget::Subject(subject));
}

void CTheDocumentQZH::MatchNumberWithFamily(std::int32_t number, const CObjectID& family)
{
    MatchByNumber(number, MatchTarget::Family(family));
}

void CTheDocumentQZH::MatchNumberWithText(std::int32_t number, QString text)
{
    MatchByNumber(number, MatchTarget::FreeText(text));
}

void CTheDocumentQZH::SetMonitorMismatched(bool monitor)
{
    m_attributes.MonitorMismatched = monitor;
    MonitorMismatchedChanged changed;
    FireMatchEvent(changed);
}

void CTheDocumentQZH::SetMatchTableLocked(bool locked)
{
    CMatchTable& table = GetMatchTable();
    // Setting the state the table already has fires no event and leaves the job unmodified.
    if (table.IsLocked() == locked)
        return;
    table.SetLocked(locked);
    MatchTableLockEvent event;
    FireMatchEvent(event);
    SetModified();
}

void CTheDocumentQZH::UnmatchAll()
{
    JobFileMatchStore store(*this);
    // GetMatchIds returns a list of its own, so the entries can be changed while the loop runs
    // over it.
    for (const CObjectID& match : GetMatchIds())
        match::UnmatchMatch(store, match);
    SetModified();
}

bool CTheDocumentQZH::RemoveEmptyMatches()
{
    CMatchTable& table = GetMatchTable();
    bool removed = false;
    // The loop has no step of its own, because RemoveEntry already returns the place to go on
    // from; stepping again would skip an entry. Of A (empty), B and C (empty), A and C go with one
    // event each, B stays, and the job is marked modified once.
    for (CMatchTable::Iterator at = table.Begin(); at.IsValid();) {
        if (!match::IsEmpty(at.GetEntry())) {
            at = table.Next(at);
            continue;
        }
        // The event takes the id now, while the entry can still be read, but is fired only after
        // the removal, so its handlers see the table without the entry.
        MatchRemovedEvent gone(at.GetEntry().MatchID);
        at = table.RemoveEntry(at);
        FireMatchEvent(gone);
        removed = true;
    }
    if (removed)
        SetModified();
    return false;
}

// A match that still holds something is left alone and answered with false; true means that the
// entry is gone and its event has been fired.
bool CTheDocumentQZH::RemoveEmptyMatch(const CObjectID& match)
{
    CMatchTable& table = GetMatchTable();
    if (!match::IsEmpty(table.GetEntry(match)))
        return false;
    table.Remove(match);
    MatchRemovedEvent gone(match);
    FireMatchEvent(gone);
    SetModified();
    return true;
}
