#pragma once

#include "foundation/events/eventbus.h"

#include <QString>

#include <utility>

// The events of the application's own event source (GetApplicationEventSource, which the
// application object installs), which every frame, view or service that wants them connects a
// sink to.

// The user-interface thread has run out of work. A sink that wants another pass at once sets
// MoreIdle; otherwise the next pass comes when the queue empties again, at the latest after
// a quarter of a second.
class IdleTimeEvent : public Event {
public:
    bool MoreIdle = false;
};

// The program is about to end; a sink that must keep it running sets Veto.
class ExitingEvent : public Event {
public:
    bool Veto = false;
};

// The user changed the options; whoever shows something that depends on them reads them
// again.
class OptionsChange : public Event {};

// A parameter of the command line that began with "/" or "-", without that character.
class CmdLineParamEvent : public Event {
public:
    explicit CmdLineParamEvent(QString param)
        : Param(std::move(param))
    {
    }
    QString Param;
};
