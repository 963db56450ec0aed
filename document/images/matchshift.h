#pragma once

class MatchSequence;

// Realigning matches with the images after one was missed or doubled: the targets of a run of
// adjacent matches slide one step towards the end ("down") or the start ("up"). Flags, images
// and poses stay where they are, and a locked match is a wall no target crosses. The sequence
// arrives with its cursor on the operation's match; where the cursor ends is of no concern.
// The Can forms answer whether the shift would change anything, and change nothing.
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
