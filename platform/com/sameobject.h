#pragma once

#include "com/unknown.h"

// Whether two interface pointers reach the same object: COM compares objects by the
// IUnknown each answers, since one object hands out a different pointer per interface.
// Null on either side is never the same object.
bool SameObject(IUnknown* a, IUnknown* b);
