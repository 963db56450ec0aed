#pragma once

#include "document/images/matchtarget.h"
#include "foundation/records/matchrecord.h"

class Event;

// A back end's match sequence as the shifts walk it: a cursor over the matches in sequence
// order, from the first to the end (the place after the last). The back end makes one for
// each operation, placed at the position of the match id the operation names.
class MatchSequence {
public:
    // What a shift does with an error while it moves targets: pass it on (once the moving is
    // closed), or stop moving there and keep what moved so far.
    enum class ErrorPolicy { PassOn, StopMoving };

    virtual ~MatchSequence();

    virtual bool AtEnd() const = 0;
    // The end of an empty sequence is its first position too.
    virtual bool AtFirst() const = 0;
    // Never asked at the end, nor before the first position.
    virtual void StepForward() = 0;
    virtual void StepBack() = 0;
    // The match at the cursor; never asked at the end.
    virtual MatchRecord Read() = 0;
    // Gives the match at the cursor the target (kind, object id and text; the image link, the
    // flags and the poses stay) and stores it, with the back end's events of a stored match.
    virtual void StoreTarget(const MatchTarget& target) = 0;
    // Makes a new match carrying the target, without image, flags or poses, just before the
    // cursor (at the end: after the last match), with the back end's events of a new match.
    virtual void MakeMatchBefore(const MatchTarget& target) = 0;

    // Raises an event of the matches on the back end's document.
    virtual void FireMatchEvent(Event& event) = 0;
    // Run after MatchMovingEvent, and before MatchMovedEvent on every exit of a shift.
    virtual void BeginMoving();
    virtual void EndMoving();
    virtual ErrorPolicy MovingErrors() const;
};
