#pragma once

#include "document/details/objectsorting.h"
#include "foundation/records/objectssort.h"

// A sort order of subjects (CTheDocument::SortSubjects). Kind 1 names a subject field or a
// sort token, kind 2 a field of the home folder; a key of kind 1 that names neither compares
// the subjects' name keys.
class CItemsSort : public CObjectsSort {};

// The order's keys resolved against the job's subject and folder fields, once per sort.
using SubjectSortKeys = ResolvedSortKeys;
