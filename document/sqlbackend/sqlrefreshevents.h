#pragma once

#include "foundation/events/eventbus.h"

// The events of refreshing the open SQL job, fired on the document's event source in this
// order. A sink that cannot let the job's cached data go now sets Refused on the first one,
// and the refresh does not happen.
class FileOkToRefreshEvent : public Event {
public:
    bool Refused = false;
};

class FileRefreshBeginEvent : public Event {}; // the cached data is about to go
class FileRefreshEvent : public Event {};      // the cached data is gone; reload on next use
class FileRefreshEndEvent : public Event {};   // the refresh has ended
