/*
 * Merges imported details, or a single text, into what an object already holds, as a mode number
 * directs. The two modes that take everything assign the whole set at once, while the other two
 * walk the field list and copy value by value.
 */
#include "document/details/mergedetailvalues.h"

namespace {

bool IsBlank(const oleauto::Variant& value)
{
    return value.vt() == VT_EMPTY;
}

bool TakesText(std::int32_t mode, const QString& existing, const QString& imported)
{
    switch (mode) {
    case kLeaveExistingDetails:
        return existing.isEmpty();
    case kReplaceAllDetails:
        return true;
    case kFillBlankDetails:
        return existing.isEmpty() && !imported.isEmpty();
    case kUpdateDetails:
        return !imported.isEmpty();
    default:
        return false;
    }
}

} // namespace

bool MergeDetailValues(std::int32_t mode, const DetailFields& fields, DetailValues& existing,
                       const DetailValues& imported)
{
    switch (mode) {
    case kLeaveExistingDetails:
        if (!existing.IsEmpty())
            return false;
        existing = imported;
        return true;
    case kReplaceAllDetails:
        existing = imported;
        return true;
    case kFillBlankDetails:
    case kUpdateDetails: {
        bool changed = false;
        for (int i = 0; i < fields.GetCount(); ++i) {
            const CObjectID& id = fields.GetAt(i).Id;
            const oleauto::Variant& value = imported.GetValue(id);
            // Blank means VT_EMPTY alone, so a held value of any other type, even an empty text,
            // keeps mode 2 from filling the field.
            if (IsBlank(value) || (mode == kFillBlankDetails && !IsBlank(existing.GetValue(id))))
                continue;
            // Nothing is compared here, so copying an equal value still counts as a change, unlike
            // in MergeDetailText.
            existing.SetValue(id, value);
            changed = true;
        }
        return changed;
    }
    default:
        return false;
    }
}

bool MergeDetailText(std::int32_t mode, QString& existing, const QString& imported)
{
    if (!TakesText(mode, existing, imported) || existing == imported)
        return false;
    existing = imported;
    return true;
}
