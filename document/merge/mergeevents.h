#pragma once

#include "foundation/events/eventbus.h"

// The events of one transfer between jobs, fired on the target document. Every
// MergeBeginEvent is matched by one MergeEndEvent, also when the transfer fails, so that
// listeners that hold their updates during a transfer always resume.
class MergeBeginEvent : public Event {};
class MergeEndEvent : public Event {};

// A level's field definitions were stored by a transfer.
class DetailFileFieldsChangedEvent : public Event {};
class DetailFoldersFieldsChangedEvent : public Event {};
class DetailItemsFieldsChangedEvent : public Event {};
class DetailFamiliesFieldsChangedEvent : public Event {};
