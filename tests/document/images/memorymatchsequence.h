#pragma once

#include "document/images/matchsequence.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/matchrecord.h"

#include <cstddef>
#include <vector>

class EventSource;

// A match sequence kept in a list of records, for the shift's tests and benchmark: stored
// targets raise MatchChangedEvent at once and new matches (ids "X1", "X2", ...)
// MatchAddedEvent, both on the event source when there is one.
class MemoryMatchSequence : public MatchSequence {
public:
    // Placed at the match of the id; the empty id and an id the list lacks are the end.
    MemoryMatchSequence(std::vector<MatchRecord>& matches, const CObjectID& at, EventSource* events);

    bool AtEnd() const override;
    bool AtFirst() const override;
    void StepForward() override;
    void StepBack() override;
    MatchRecord Read() override;
    void StoreTarget(const MatchTarget& target) override;
    void MakeMatchBefore(const MatchTarget& target) override;
    void FireMatchEvent(Event& event) override;
    void EndMoving() override;
    ErrorPolicy MovingErrors() const override { return policy; }

    // Storing throws CMyException E_FAIL once this many targets were stored; -1 never.
    int failAfterStores = -1;
    ErrorPolicy policy = ErrorPolicy::PassOn;
    int endings = 0;

private:
    std::vector<MatchRecord>& m_matches;
    std::size_t m_at;
    EventSource* m_events;
    int m_stores = 0;
    int m_made = 0;
};
