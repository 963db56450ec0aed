#pragma once

#include "foundation/events/eventbus.h"

// Fired on the edited template's events whenever the designer's edited version or page
// changed, so that every window of the designer follows.
class DesignEditVersionChanged : public Event {};
// Around a batch of element changes: the view holds its per-change work until the end.
class DesignMultipleBegin : public Event {};
class DesignMultipleEnd : public Event {};
