#pragma once

#include "foundation/events/eventbus.h"

#include <typeinfo>

// Whether the event is of exactly that class: a sink answers each kind by its own class, not
// by a base it shares with others.
template <typename E>
bool IsEventOf(const Event& event)
{
    return typeid(event) == typeid(E);
}
