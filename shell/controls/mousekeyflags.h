#pragma once

#include <Qt>

// The key-state flags that come with every mouse message and, in the controls, with every key
// message: which buttons are down and whether Shift or Ctrl is held. Owners test them the way
// they test mouse flags everywhere (flags & MK_CONTROL).
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

// The flags for the buttons held and the modifiers of one Qt input event.
unsigned MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
