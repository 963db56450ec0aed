#include "document/images/matchshift.h"

#include "document/images/documentimageslog.h"
#include "document/images/matchevents.h"
#include "document/images/matchsequence.h"

#include <QString>

#include <exception>

namespace matchshift {

namespace {

// A match a shift carries a target through: matched and not locked.
bool Carries(const MatchRecord& record)
{
    return match::IsMatched(record) && !match::IsLocked(record);
}

// The error's text for the log, copied while the error is still at hand.
QString Describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return QString::fromUtf8(caught.what());
    } catch (...) {
        return QStringLiteral("an unknown error");
    }
}

// The views hear MatchMovedEvent whatever happened, so that none stays in a moving state.
void CloseMoving(MatchSequence& sequence)
{
    sequence.EndMoving();
    MatchMovedEvent moved;
    sequence.FireMatchEvent(moved);
}

// Runs one moving of targets between MatchMovingEvent and MatchMovedEvent. An error that
// goes on leaves after the closing; should the closing fail as well, that second failure is
// logged and the first goes on.
template <class Moving>
void RunMoving(MatchSequence& sequence, Moving moving)
{
    MatchMovingEvent starting;
    sequence.FireMatchEvent(starting);
    try {
        sequence.BeginMoving();
        moving();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (sequence.MovingErrors() == MatchSequence::ErrorPolicy::PassOn) {
            try {
                CloseMoving(sequence);
            } catch (...) {
                qCWarning(lcDocumentImages).noquote()
                    << "closing a failed shift of matches failed:" << Describe(std::current_exception());
            }
            std::rethrow_exception(error);
        }
        qCWarning(lcDocumentImages).noquote() << "a shift of matches stopped:" << Describe(error);
    }
    CloseMoving(sequence);
}

// Gives the match at the cursor the carried target and hands back the one it had.
MatchTarget Swap(MatchSequence& sequence, const MatchRecord& record, const MatchTarget& carried)
{
    sequence.StoreTarget(carried);
    return match::TargetOf(record);
}

// From the cursor on: each carrying match takes the carried target and passes its own on;
// the first that does not carry, or the end, takes the last.
void ShiftTargetsDown(MatchSequence& sequence, MatchTarget carried)
{
    while (!sequence.AtEnd()) {
        const MatchRecord record = sequence.Read();
        if (!Carries(record)) {
            // An unmatched match takes the target even when locked; a matched, locked one
            // stays as it is and the target settles in a new match in front of it.
            if (match::IsMatched(record))
                sequence.MakeMatchBefore(carried);
            else
                sequence.StoreTarget(carried);
            return;
        }
        carried = Swap(sequence, record, carried);
        sequence.StepForward();
    }
    sequence.MakeMatchBefore(carried);
}

// The mirror of ShiftTargetsDown from the cursor back; the last target settles in a new match
// at the front, or just after a matched, locked one.
void ShiftTargetsUp(MatchSequence& sequence, MatchTarget carried)
{
    for (;;) {
        const MatchRecord record = sequence.Read();
        if (!Carries(record)) {
            if (match::IsMatched(record)) {
                sequence.StepForward();
                sequence.MakeMatchBefore(carried);
            } else {
                sequence.StoreTarget(carried);
            }
            return;
        }
        carried = Swap(sequence, record, carried);
        if (sequence.AtFirst()) {
            sequence.MakeMatchBefore(carried);
            return;
        }
        sequence.StepBack();
    }
}

// Leaves the cursor just before the position when there is an unlocked match there.
bool StepBeforeUnlocked(MatchSequence& sequence)
{
    if (sequence.AtFirst())
        return false;
    sequence.StepBack();
    return !match::IsLocked(sequence.Read());
}

bool AtUnlocked(MatchSequence& sequence)
{
    return !sequence.AtEnd() && !match::IsLocked(sequence.Read());
}

void ToRunEnd(MatchSequence& sequence)
{
    while (!sequence.AtEnd() && Carries(sequence.Read()))
        sequence.StepForward();
}

void ToRunStart(MatchSequence& sequence)
{
    while (!sequence.AtFirst()) {
        sequence.StepBack();
        if (!Carries(sequence.Read())) {
            sequence.StepForward();
            return;
        }
    }
}

} // namespace

bool CanShiftMatchesUp(MatchSequence& sequence)
{
    return StepBeforeUnlocked(sequence);
}

bool CanShiftMatchesDown(MatchSequence& sequence)
{
    return AtUnlocked(sequence);
}

bool ShiftMatchesUp(MatchSequence& sequence)
{
    if (!StepBeforeUnlocked(sequence))
        return false;
    RunMoving(sequence, [&sequence] { ShiftTargetsUp(sequence, MatchTarget()); });
    return true;
}

bool ShiftMatchesDown(MatchSequence& sequence)
{
    if (!AtUnlocked(sequence))
        return false;
    RunMoving(sequence, [&sequence] { ShiftTargetsDown(sequence, MatchTarget()); });
    return true;
}

bool CanShiftMatchRunUp(MatchSequence& sequence)
{
    ToRunEnd(sequence);
    return CanShiftMatchesUp(sequence);
}

bool ShiftMatchRunUp(MatchSequence& sequence)
{
    ToRunEnd(sequence);
    return ShiftMatchesUp(sequence);
}

bool CanShiftMatchRunDown(MatchSequence& sequence)
{
    ToRunStart(sequence);
    return CanShiftMatchesDown(sequence);
}

bool ShiftMatchRunDown(MatchSequence& sequence)
{
    ToRunStart(sequence);
    return ShiftMatchesDown(sequence);
}

} // namespace matchshift
