#pragma once

#include "foundation/archive/objectid.h"

#include <cstdint>

class CTheDocument;
struct CMergeData;

// A merge that carries orders (flag value 2) sets a pending retouch on the object of the
// target that an object of the source was merged into, when the source's object has one; a
// retouch pending in the target stays whatever the source holds. A job-file target takes
// the mark of subjects only. kind is the object's CObjectRef kind.
void CarryPendingRetouch(CTheDocument& source, CTheDocument& target, std::int32_t kind, const CObjectID& from,
                         const CObjectID& into, const CMergeData& data);
