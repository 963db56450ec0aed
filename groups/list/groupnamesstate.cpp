/*
 * Grades a page's names by walking its rows and stopping at the first place that rules out
 * completeness.
 */
#include "groups/list/groupnamesstate.h"

#include "document/groupnames/groupnames.h"

#include <set>

GroupNamesState GetGroupNamesState(const CGroupNames& names)
{
    if (names.IsEmpty())
        return kNamesNone;
    // One set serves all rows, so a subject in row 0 and again in row 2 counts as met twice.
    std::set<CObjectID> seen;
    for (std::int32_t row = 0; row < names.GetRowCount(); ++row) {
        const std::int32_t count = names.GetNameCount(row);
        if (count == 0)
            return kNamesIncomplete;
        for (std::int32_t position = 0; position < count; ++position) {
            const CGroupNames::NAME& place = names.GetName(row, position);
            if (place.SubjectID.isEmpty()) {
                // Without a subject, type 0 is unfilled and type 1 needs a text; other types count
                // as filled.
                if (place.Type == 0 || (place.Type == 1 && place.Text.isEmpty()))
                    return kNamesIncomplete;
            } else if (!seen.insert(place.SubjectID).second) {
                return kNamesIncomplete;
            }
        }
    }
    return kNamesComplete;
}
