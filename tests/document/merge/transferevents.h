#pragma once

#include "foundation/events/eventbus.h"

#include <string>
#include <vector>

namespace filecommandtest {

// Records the events of a transfer fired on the document it is connected to, each by a
// short name: "begin" and "end" of the merge, the changed definitions of a level ("job",
// "folders", "items", "families", "fields") and each phase's opening and closing
// ("folders{" ... "}folders", the same for items, families, matches, images and import).
class EventRecorder : public EventSink {
public:
    bool OnEvent(EventSource* source, Event& event) override;

    std::vector<std::string> events;
};

} // namespace filecommandtest
