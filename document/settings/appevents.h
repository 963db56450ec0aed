#pragma once

#include "foundation/events/eventbus.h"

#include <QString>

#include <utility>

// Events about the program as a whole rather than one job. They travel on one source of their
// own (GetApplicationEventSource) so that a view or service can hear of idle time, exit and
// option changes without knowing the application object that raises them.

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
