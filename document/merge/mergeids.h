#pragma once

#include "foundation/archive/objectid.h"

class CTheDocument;

// The id a new object made by a merge is stored under. A job file keeps the id the record
// brings, so an id it already uses for another object (taken), or none at all, is replaced
// by a fresh one; other back ends give the object an id of their own and take it as it is.
CObjectID IdForNewObject(const CTheDocument& target, const CObjectID& id, bool taken);
