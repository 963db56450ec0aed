#pragma once

#include "foundation/events/eventbus.h"

// What a template tells the windows connected to it of its file; a sink tells templates
// apart by the source it is connected to.
class DesignFileNewEvent : public Event {};
class DesignFileOpenEvent : public Event {};
class DesignFileSaveEvent : public Event {};
class DesignFileCloseEvent : public Event {};

// On the application's events: a template catalogue's templates changed (came, went, or
// changed their names or texts).
class DesignsChange : public Event {};
