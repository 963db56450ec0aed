/*
 * Merges detail values either as a whole or field by field, depending on the mode.
 */
#include "document/merge/mergedetailvalues.h"

namespace {

bool IsBlank(const oleauto::Variant& value)
{
    // Only a variant without a value is blank; an empty string counts as set.
    return value.vt() == VT_EMPTY;
}

} // namespace

bool MergeDetailValues(std::int32_t mode, const DetailFields& fields, DetailValues& existing,
                       const DetailValues& incoming)
{
    switch (mode) {
    case kLeaveExistingDetails:
        if (!existing.IsEmpty() || incoming.IsEmpty())
            return false;
        existing = incoming;
        return true;
    case kReplaceAllDetails:
        existing = incoming;
        // Reports a change even when both sides were equal.
        return true;
    case kFillBlankDetails:
    case kUpdateDetails: {
        bool changed = false;
        for (int i = 0; i < fields.GetCount(); ++i) {
            const CObjectID& id = fields.GetAt(i).Id;
            const oleauto::Variant& value = incoming.GetValue(id);
            // With A set in the target and A and B incoming, mode 2 takes only B, while mode 3
            // takes both.
            if (IsBlank(value) || (mode == kFillBlankDetails && !IsBlank(existing.GetValue(id))))
                continue;
            existing.SetValue(id, value);
            changed = true;
        }
        return changed;
    }
    default:
        return false;
    }
}
