#pragma once

#include "foundation/archive/objectid.h"

#include <QString>

#include <cstdint>

// One match of an image: the target it is matched with (a folder, subject or family by
// id, or a free text), its flags and, in the job file, the image's pose texts.
struct MatchRecord {
    // Target kinds.
    static constexpr std::int32_t kUnmatched = 0;
    static constexpr std::int32_t kFolder = 1;
    static constexpr std::int32_t kSubject = 2;
    static constexpr std::int32_t kMiscellaneous = 3;
    static constexpr std::int32_t kFamily = 4;

    // Flags; the matching operations own the other bits.
    static constexpr std::uint32_t IsLocked = 0x0001;
    static constexpr std::uint32_t IsPrimary = 0x8000;

    CObjectID MatchID;            // the match's own id
    CObjectID ImageID;            // the linked image's id; kept in memory only
    std::int32_t ImageNumber = 0; // the linked image's number in its set; 0 for none
    std::int32_t Kind = kUnmatched;
    CObjectID ObjectID; // the matched folder, subject or family; empty for none
    QString Text;       // the free text of kind 3, else a text recorded with the match
    std::uint32_t Flags = 0;
    QString Poses; // the image's pose texts, each followed by a tab
};
