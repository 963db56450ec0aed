#pragma once

#include "foundation/events/eventbus.h"

// The events of one transfer between jobs, fired on the target document. Every
// MergeBeginEvent is matched by one MergeEndEvent, also when the transfer fails, so that
// listeners that hold their updates during a transfer always resume.
class MergeBeginEvent : public Event {};
class MergeEndEvent : public Event {};
