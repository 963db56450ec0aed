/*
 * Combines two id sets by mode and finds out whether anything changed by comparing the result with
 * a copy taken beforehand.
 */
#include "document/merge/mergeidsets.h"

#include "document/merge/mergedetailvalues.h"

#include <algorithm>

namespace {

bool SameIds(const CObjectIDSet& left, const CObjectIDSet& right)
{
    // The counts are compared first because std::equal reads as many ids from the right set as the
    // left one holds.
    return left.GetCount() == right.GetCount() && std::equal(left.begin(), left.end(), right.begin());
}

} // namespace

bool MergeIdSets(std::int32_t mode, CObjectIDSet& target, const CObjectIDSet& incoming)
{
    const CObjectIDSet before = target;
    switch (mode) {
    case kLeaveExistingDetails:
        if (target.IsEmpty())
            target = incoming;
        break;
    case kReplaceAllDetails:
        target = incoming;
        break;
    case kFillBlankDetails:
        if (target.IsEmpty() && !incoming.IsEmpty())
            target = incoming;
        break;
    case kUpdateDetails:
        for (const CObjectID& id : incoming)
            target.Insert(id);
        break;
    default:
        break;
    }
    // Under mode 3, adding {2} to {1, 2} changes nothing and gives false.
    return !SameIds(before, target);
}
