#include "foundation/events/applicationevents.h"

namespace {

EventSource*& ApplicationEventSource()
{
    static EventSource* source = nullptr;
    return source;
}

} // namespace

EventSource* GetApplicationEventSource()
{
    return ApplicationEventSource();
}

void SetApplicationEventSource(EventSource* source)
{
    ApplicationEventSource() = source;
}
