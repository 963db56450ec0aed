/*
 * Supplies a sequence's defaults: empty moving hooks, and errors passed on.
 */
#include "document/images/matchsequence.h"

MatchSequence::~MatchSequence() = default;

void MatchSequence::BeginMoving() {}

void MatchSequence::EndMoving() {}

MatchSequence::ErrorPolicy MatchSequence::MovingErrors() const
{
    return ErrorPolicy::PassOn;
}
