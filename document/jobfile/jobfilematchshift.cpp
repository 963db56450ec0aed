// The shifts of matches over the job file's match table: the shared algorithm walks the
// table's list, new matches are entries without image, and the job counts as modified once a
// shift has run.

#include "document/jobfile/thedocumentqzh.h"

#include "document/images/matchevents.h"
#include "document/images/matchsequence.h"
#include "document/images/matchshift.h"

namespace {

// A cursor over the table's list; the id that places it is the end when the table lacks it.
class JobFileMatchSequence : public MatchSequence {
public:
    // An empty id places the cursor at the end without a search.
    JobFileMatchSequence(CTheDocumentQZH& backEnd, const CObjectID& at)
        : m_backEnd(backEnd), m_table(backEnd.GetMatchTable()), m_at(at.isEmpty() ? m_table.End() : m_table.Find(at))
    {
    }

    bool AtEnd() const override { return !m_at.IsValid(); }
    bool AtFirst() const override { return m_at == m_table.Begin(); }
    void StepForward() override { m_at = m_table.Next(m_at); }
    void StepBack() override { m_at = m_table.Prev(m_at); }
    MatchRecord Read() override { return m_at.GetEntry(); }

    // Writes to the table directly and not through UpdateMatchEntry, which would mark the job
    // modified at every step; here the mark waits for EndMoving.
    void StoreTarget(const MatchTarget& target) override
    {
        MatchRecord entry = m_at.GetEntry();
        match::SetTarget(entry, target);
        m_table.Update(m_at, entry);
        MatchChangedEvent changed(entry.MatchID);
        FireMatchEvent(changed);
    }

    // With the cursor on B in the list A, B, C, the result is A, new, B, C and the event names B
    // as the follower. At the end the entry is appended and the follower's id is empty.
    void MakeMatchBefore(const MatchTarget& target) override
    {
        const MatchRecord entry = match::NewRecord(CTheDocumentQZH::NewObjectId(), target);
        // Read before the insertion, while the cursor surely stands on the entry that will follow
        // the new one.
        const CObjectID before = AtEnd() ? CObjectID() : m_at.GetEntry().MatchID;
        if (AtEnd())
            m_table.Append(entry);
        else
            m_table.Insert(m_at, entry);
        MatchAddedEvent added(entry.MatchID, before);
        FireMatchEvent(added);
    }

    void FireMatchEvent(Event& event) override { m_backEnd.FireMatchEvent(event); }
    void EndMoving() override { m_backEnd.SetModified(); }

private:
    CTheDocumentQZH& m_backEnd;
    // Must stay declared before m_at: members are initialised in this order, and the constructor
    // uses m_table to place m_at.
    CMatchTable& m_table;
    CMatchTable::Iterator m_at;
};

// Makes a cursor for a single call and hands back the algorithm's own answer, so no position is
// kept from one call to the next.
template <class Shift>
bool RunAt(CTheDocumentQZH& backEnd, const CObjectID& match, Shift shift)
{
    JobFileMatchSequence sequence(backEnd, match);
    return shift(sequence);
}

} // namespace

bool CTheDocumentQZH::CanShiftMatchesUp(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::CanShiftMatchesUp);
}

bool CTheDocumentQZH::CanShiftMatchRunUp(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::CanShiftMatchRunUp);
}

bool CTheDocumentQZH::CanShiftMatchesDown(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::CanShiftMatchesDown);
}

bool CTheDocumentQZH::CanShiftMatchRunDown(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::CanShiftMatchRunDown);
}

// Nothing is left to do after the shift: the cursor has stored the entries, fired their events and
// set the modified mark through its overrides.
bool CTheDocumentQZH::ShiftMatchesUp(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::ShiftMatchesUp);
}

bool CTheDocumentQZH::ShiftMatchRunUp(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::ShiftMatchRunUp);
}

bool CTheDocumentQZH::ShiftMatchesDown(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::ShiftMatchesDown);
}

bool CTheDocumentQZH::ShiftMatchRunDown(const CObjectID& match)
{
    return RunAt(*this, match, matchshift::ShiftMatchRunDown);
}
