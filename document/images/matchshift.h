#pragma once

class MatchSequence;

// Moving the targets of a run of neighbouring matches one place later ("down") or earlier
// ("up") along a sequence. Only targets move; a locked match keeps its target and no target
// passes it. Each takes the sequence placed at the position of the operation's match and may
// leave the cursor anywhere. The Can forms only tell whether the shift would do anything.
namespace matchshift {

// The position itself.
bool CanShiftMatchesUp(MatchSequence& sequence);
bool CanShiftMatchesDown(MatchSequence& sequence);
bool ShiftMatchesUp(MatchSequence& sequence);
bool ShiftMatchesDown(MatchSequence& sequence);
// Up from the end of the run of matched, unlocked matches that starts at the position.
bool CanShiftMatchRunUp(MatchSequence& sequence);
bool ShiftMatchRunUp(MatchSequence& sequence);
// Down from the start of the run of matched, unlocked matches that ends just before it.
bool CanShiftMatchRunDown(MatchSequence& sequence);
bool ShiftMatchRunDown(MatchSequence& sequence);

} // namespace matchshift
