/*
 * Carries out the operations on one match against a back end's store. They read a record by value,
 * change that copy and hand it to WriteMatch, so the store keeps the old state until then.
 */
#include "document/images/matchstore.h"

#include "document/images/matchevents.h"

MatchStore::~MatchStore() = default;

namespace match {

void MatchWithTarget(MatchStore& store, const CObjectID& matchId, const MatchTarget& target)
{
    MatchRecord record = store.ReadMatch(matchId);
    SetTarget(record, target);
    store.WriteMatch(matchId, record);
    MatchedWithEvent event(matchId);
    store.FireMatchEvent(event);
}

void SetText(MatchStore& store, const CObjectID& matchId, const QString& text)
{
    MatchRecord record = store.ReadMatch(matchId);
    record.Text = text;
    store.WriteMatch(matchId, record);
}

void UnmatchMatch(MatchStore& store, const CObjectID& matchId)
{
    MatchRecord record = store.ReadMatch(matchId);
    UnmatchingWithEvent event(matchId);
    store.FireMatchEvent(event);
    Unmatch(record);
    store.WriteMatch(matchId, record);
}

void DetachMatch(MatchStore& store, const CObjectID& matchId)
{
    MatchRecord record = store.ReadMatch(matchId);
    Detach(record);
    store.WriteMatch(matchId, record);
}

void SetLocked(MatchStore& store, const CObjectID& matchId, bool locked)
{
    MatchRecord record = store.ReadMatch(matchId);
    if (IsLocked(record) == locked)
        return;
    // The return above leaves just the case where the flag differs from locked, so toggling it
    // gives the wanted value.
    record.Flags ^= MatchRecord::IsLocked;
    store.WriteMatch(matchId, record);
}

void SetPrimary(MatchStore& store, const CObjectID& matchId, bool primary)
{
    MatchRecord record = store.ReadMatch(matchId);
    if (primary && IsMatched(record) && !record.ObjectID.isEmpty()) {
        for (const CObjectID& other : store.MatchesOfTarget(TargetOf(record))) {
            // The store may list this match too. Were it already primary, clearing it here would
            // lose the flag: record would still show it set, and the last step would write
            // nothing.
            if (other == matchId)
                continue;
            MatchRecord otherRecord = store.ReadMatch(other);
            if (!IsPrimary(otherRecord))
                continue;
            otherRecord.Flags &= ~MatchRecord::IsPrimary;
            store.WriteMatch(other, otherRecord);
        }
    }
    // Does not depend on the search above: an unmatched or free-text match gets the flag as well,
    // with no other match touched.
    if (IsPrimary(record) != primary) {
        record.Flags ^= MatchRecord::IsPrimary;
        store.WriteMatch(matchId, record);
    }
}

} // namespace match
