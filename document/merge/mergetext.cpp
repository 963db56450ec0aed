/*
 * Decides by mode whether an incoming text wins, then writes it only when it differs.
 */
#include "document/merge/mergetext.h"

#include "document/merge/mergedetailvalues.h"

namespace {

bool TakesIncoming(std::int32_t mode, const QString& target, const QString& incoming)
{
    switch (mode) {
    // With both texts empty this says yes, and the equality test in MergeText then reports no
    // change.
    case kLeaveExistingDetails: return target.isEmpty();
    case kReplaceAllDetails: return true;
    case kFillBlankDetails: return target.isEmpty() && !incoming.isEmpty();
    case kUpdateDetails: return !incoming.isEmpty();
    default: return false;
    }
}

} // namespace

bool MergeText(std::int32_t mode, QString& target, const QString& incoming)
{
    if (!TakesIncoming(mode, target, incoming) || target == incoming)
        return false;
    target = incoming;
    return true;
}
