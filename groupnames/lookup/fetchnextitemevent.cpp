/*
 * Gives the event the registered type that the lookup widget's event() tests for.
 */
#include "groupnames/lookup/fetchnextitemevent.h"

#include "foundation/files/registeredtypes.h"

FetchNextItemEvent::FetchNextItemEvent()
    : QEvent(FetchNextItemEventType())
{
}
