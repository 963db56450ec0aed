#pragma once

#include "document/images/matchtarget.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/matchrecord.h"

#include <QString>

#include <vector>

class Event;

// A back end's matches as the operations on one match use them. The back end decides what an
// id it does not hold gives (an empty record, or an error) and what else a write does (mark
// the job modified, defer the database write).
class MatchStore {
public:
    virtual ~MatchStore();

    virtual MatchRecord ReadMatch(const CObjectID& matchId) = 0;
    // Stores the changed record and raises MatchChangedEvent with its id.
    virtual void WriteMatch(const CObjectID& matchId, const MatchRecord& record) = 0;
    // The ids of the matches with the target's kind and object id, in the back end's order.
    virtual std::vector<CObjectID> MatchesOfTarget(const MatchTarget& target) = 0;
    // Raises an event of the matches on the back end's document.
    virtual void FireMatchEvent(Event& event) = 0;
};

// The operations on one existing match, written once for every back end.
namespace match {

// Replaces the target; MatchChangedEvent, then MatchedWithEvent.
void MatchWithTarget(MatchStore& store, const CObjectID& matchId, const MatchTarget& target);
// Replaces the text alone; MatchChangedEvent.
void SetText(MatchStore& store, const CObjectID& matchId, const QString& text);
// UnmatchingWithEvent before the record changes, MatchChangedEvent after.
void UnmatchMatch(MatchStore& store, const CObjectID& matchId);
void DetachMatch(MatchStore& store, const CObjectID& matchId);
// Nothing, and no event, when the lock is as asked.
void SetLocked(MatchStore& store, const CObjectID& matchId, bool locked);
// Making a match primary first takes the flag from every other match of the same target
// (a free text has none), each with its own event; the match's own event comes last.
void SetPrimary(MatchStore& store, const CObjectID& matchId, bool primary);

} // namespace match
