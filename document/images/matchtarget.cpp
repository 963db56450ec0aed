/*
 * Applies the matching rules to a single record in memory and answers questions about its state;
 * storing it and raising events are left to the callers. Whether a record is matched, locked or
 * has an image is worked out from its fields at each question.
 */
#include "document/images/matchtarget.h"

namespace match {

namespace {

// What the clearing rules take away besides the target or the image.
constexpr std::uint32_t kClearedFlags = MatchRecord::IsLocked | MatchRecord::IsPrimary;

} // namespace

MatchTarget TargetOf(const MatchRecord& record)
{
    return {record.Kind, record.ObjectID, record.Text};
}

void SetTarget(MatchRecord& record, const MatchTarget& target)
{
    record.Kind = target.Kind;
    record.ObjectID = target.ObjectID;
    record.Text = target.Text;
}

void SetTargetByNumber(MatchRecord& record, const MatchTarget& target)
{
    SetTarget(record, target);
    record.Flags &= ~MatchRecord::IsLocked;
}

void Unmatch(MatchRecord& record)
{
    // A default target has the kind kUnmatched with empty id and text, which is what IsMatched
    // then reports.
    SetTarget(record, MatchTarget());
    record.Flags &= ~kClearedFlags;
    record.Poses.clear();
}

void Detach(MatchRecord& record)
{
    // Both image fields must go, because HasImage takes either one as a link.
    record.ImageID.clear();
    record.ImageNumber = 0;
    record.Flags &= ~kClearedFlags;
    record.Poses.clear();
}

MatchRecord NewRecord(const CObjectID& matchId, const MatchTarget& target)
{
    MatchRecord record;
    record.MatchID = matchId;
    SetTarget(record, target);
    return record;
}

bool HasImage(const MatchRecord& record)
{
    // A record with an empty ImageID and ImageNumber 7 has an image; number 0 means none.
    return !record.ImageID.isEmpty() || record.ImageNumber != 0;
}

bool IsMatched(const MatchRecord& record)
{
    return record.Kind != MatchRecord::kUnmatched;
}

bool IsEmpty(const MatchRecord& record)
{
    return !HasImage(record) && !IsMatched(record);
}

bool IsLocked(const MatchRecord& record)
{
    return (record.Flags & MatchRecord::IsLocked) != 0;
}

bool IsPrimary(const MatchRecord& record)
{
    return (record.Flags & MatchRecord::IsPrimary) != 0;
}

} // namespace match
