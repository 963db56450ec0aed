#pragma once

#include "document/details/objectsorting.h"
#include "foundation/records/objectssort.h"

// A sort order of families (CTheDocument::SortFamilies). Kind 1 names a family field or a
// sort token, kind 2 a field of the home folder; a key of kind 1 that names neither compares
// the families' names.
class CFamiliesSort : public CObjectsSort {};

// The order's keys resolved against the job's family and folder fields, once per sort.
using FamilySortKeys = ResolvedSortKeys;
