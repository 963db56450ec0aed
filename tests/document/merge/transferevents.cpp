/*
 * Turns the events delivered to a recorder into a list of short strings, in order of arrival, so
 * that a test can compare a whole sequence at once. OnEvent hands the event to NameOf, which tries
 * the known classes in turn, and an event that matches none of them leaves no entry.
 */
#include "transferevents.h"

#include "document/details/detailevents.h"
#include "document/entityevents.h"
#include "document/images/imageevents.h"
#include "document/images/matchevents.h"
#include "document/merge/mergeevents.h"

namespace filecommandtest {
namespace {

template <class EventClass>
bool Is(Event& event)
{
    // The pointer form of the cast gives null on a mismatch instead of throwing, and it also
    // accepts classes derived from EventClass.
    return dynamic_cast<EventClass*>(&event) != nullptr;
}

// The first match wins, so a class has to be tested above any class it derives from, or its events
// would get the base's name.
const char* NameOf(Event& event)
{
    if (Is<MergeBeginEvent>(event)) return "begin";
    if (Is<MergeEndEvent>(event)) return "end";
    if (Is<DetailFileFieldsChangedEvent>(event)) return "job";
    if (Is<DetailFoldersFieldsChangedEvent>(event)) return "folders";
    if (Is<DetailItemsFieldsChangedEvent>(event)) return "items";
    if (Is<DetailFamiliesFieldsChangedEvent>(event)) return "families";
    if (Is<DetailFieldsChangedEvent>(event)) return "fields";
    if (Is<FolderMultipleBeginEvent>(event)) return "folders{";
    if (Is<FolderMultipleEndEvent>(event)) return "}folders";
    if (Is<ItemMultipleBeginEvent>(event)) return "items{";
    if (Is<ItemMultipleEndEvent>(event)) return "}items";
    if (Is<FamilyMultipleBeginEvent>(event)) return "families{";
    if (Is<FamilyMultipleEndEvent>(event)) return "}families";
    if (Is<MatchMultipleBeginEvent>(event)) return "matches{";
    if (Is<MatchMultipleEndEvent>(event)) return "}matches";
    if (Is<ImageMultipleBeginEvent>(event)) return "images{";
    if (Is<ImageMultipleEndEvent>(event)) return "}images";
    if (Is<ImageImportStartEvent>(event)) return "import{";
    if (Is<ImageImportStopEvent>(event)) return "}import";
    return nullptr;
}

} // namespace

// The result is true for unnamed events as well, so it does not tell whether something was
// recorded.
bool EventRecorder::OnEvent(EventSource* /*source*/, Event& event)
{
    if (const char* name = NameOf(event))
        events.push_back(name);
    return true;
}

} // namespace filecommandtest
