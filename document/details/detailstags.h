#pragma once

#include <QString>

#include <array>

class Archive;

// One tag code: a text, or no text at all.
struct TagCode {
    // Set: the entry has no text, and Text is ignored by comparison.
    bool IsNull = false;
    QString Text;

    bool operator==(const TagCode& other) const;
};

// The tag codes of one level: how its objects are identified, matched, sorted and named for
// the user. A record equal to a new one means the level has none.
struct DetailTagCodes {
    static constexpr int kEntryCount = 5;
    // The last entry is not part of the stored record.
    static constexpr int kStoredEntryCount = 4;

    // 0 loaded from the identifying code, 1 identifying, 2 matching, 3 sorting, 4 friendly.
    std::array<TagCode, kEntryCount> Entries;

    bool operator==(const DetailTagCodes& other) const = default;
};

Archive& ReadTagCode(Archive& archive, TagCode& entry);
// Reads entries 0 to 3 into the record; the others keep their values.
Archive& ReadDetailTagCodes(Archive& archive, DetailTagCodes& codes);
Archive& WriteDetailTagCodes(Archive& archive, const DetailTagCodes& codes);
