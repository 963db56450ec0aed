/*
 * Looks up the application's source at each call and silently drops the event when there is none.
 */
#include "images/primatteevents.h"

#include "foundation/events/applicationevents.h"

void FireApplicationEvent(Event& event)
{
    if (EventSource* application = GetApplicationEventSource())
        application->Fire(event);
}
