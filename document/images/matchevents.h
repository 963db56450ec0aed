#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/events/eventbus.h"

#include <utility>

// The events of the matches between images and subjects, families, folders or texts. A match
// is named by its match id (the SQL store's image id, the job file's match entry id).

class MatchEvent : public Event {
public:
    explicit MatchEvent(CObjectID matchId)
        : MatchID(std::move(matchId))
    {
    }
    CObjectID MatchID;
};

// A stored match record changed.
class MatchChangedEvent : public MatchEvent {
    using MatchEvent::MatchEvent;
};
// An image was matched with a new target; follows the match's MatchChangedEvent.
class MatchedWithEvent : public MatchEvent {
    using MatchEvent::MatchEvent;
};
// A match is about to be cleared; the record is still as it was.
class UnmatchingWithEvent : public MatchEvent {
    using MatchEvent::MatchEvent;
};

// A new entry joined the job file's match table, before the entry BeforeID (empty: at the
// end).
class MatchAddedEvent : public MatchEvent {
public:
    MatchAddedEvent(CObjectID matchId, CObjectID beforeId)
        : MatchEvent(std::move(matchId)), BeforeID(std::move(beforeId))
    {
    }
    CObjectID BeforeID;
};

// An empty entry left the job file's match table.
class MatchRemovedEvent : public MatchEvent {
    using MatchEvent::MatchEvent;
};

// Bracket a shift of matches along the image sequence.
class MatchMovingEvent : public Event {};
class MatchMovedEvent : public Event {};
// Whether mismatched images are watched changed.
class MonitorMismatchedChanged : public Event {};
// The job file's match-table lock changed.
class MatchTableLockEvent : public Event {};
// Bracket the matches a job merge brings with its images.
class MatchMultipleBeginEvent : public Event {};
class MatchMultipleEndEvent : public Event {};
