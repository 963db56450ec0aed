#pragma once

#include "foundation/archive/objectid.h"
#include "foundation/records/matchrecord.h"

#include <QString>

#include <cstdint>

// Where a match sends its image, as one value the operations can pass around and compare.
// Only folders, subjects and families have an id; a free-text match carries its words in
// Text instead, and any other kind keeps whatever note was stored with the match.
struct MatchTarget {
    std::int32_t Kind = MatchRecord::kUnmatched;
    CObjectID ObjectID;
    QString Text;

    static MatchTarget Folder(const CObjectID& folder) { return {MatchRecord::kFolder, folder, QString()}; }
    static MatchTarget Subject(const CObjectID& subject) { return {MatchRecord::kSubject, subject, QString()}; }
    static MatchTarget Family(const CObjectID& family) { return {MatchRecord::kFamily, family, QString()}; }
    static MatchTarget FreeText(const QString& text) { return {MatchRecord::kMiscellaneous, CObjectID(), text}; }

    friend bool operator==(const MatchTarget&, const MatchTarget&) = default;
};

// The kind and object of a match without its text, as the document reports it.
struct MatchTargetRef {
    std::int32_t Kind = MatchRecord::kUnmatched;
    CObjectID ObjectID;

    friend bool operator==(const MatchTargetRef&, const MatchTargetRef&) = default;
};

// The rules every back end applies to one record.
namespace match {

MatchTarget TargetOf(const MatchRecord& record);
// The target replaces the record's; the image link, the flags and the poses stay.
void SetTarget(MatchRecord& record, const MatchTarget& target);
// Matching by image number: as SetTarget, and the lock goes.
void SetTargetByNumber(MatchRecord& record, const MatchTarget& target);
// Unmatching: the lock, the primary flag, the poses and the target go; the image link stays.
void Unmatch(MatchRecord& record);
// Detaching: the lock, the primary flag, the poses and the image link go; the target stays.
void Detach(MatchRecord& record);
// A match without image carrying the target, no flags and no poses.
MatchRecord NewRecord(const CObjectID& matchId, const MatchTarget& target);

bool HasImage(const MatchRecord& record);
bool IsMatched(const MatchRecord& record);
// Neither an image nor a target.
bool IsEmpty(const MatchRecord& record);
bool IsLocked(const MatchRecord& record);
bool IsPrimary(const MatchRecord& record);

} // namespace match
