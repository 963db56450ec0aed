#pragma once

#include "jobfileimagefixture.h"

#include "document/images/imagesets.h"
#include "foundation/records/matchrecord.h"

#include <QString>

#include <cstdint>
#include <vector>

// A new job file with individual images, whose match table the tests fill and read.
class JobFileMatches : public JobFileImages {
protected:
    // An entry of the table as the tests write it.
    static MatchRecord Entry(const char* id, std::int32_t number, std::int32_t kind = MatchRecord::kUnmatched,
                             const char* object = "", std::uint32_t flags = 0)
    {
        MatchRecord entry;
        entry.MatchID = CObjectID(QString::fromLatin1(id));
        entry.ImageNumber = number;
        entry.Kind = kind;
        entry.ObjectID = CObjectID(QString::fromLatin1(object));
        entry.Flags = flags;
        return entry;
    }

    // The table's entries in list order.
    std::vector<MatchRecord> Entries()
    {
        std::vector<MatchRecord> entries;
        CMatchTable& table = backEnd.GetMatchTable();
        for (auto it = table.Begin(); it.IsValid(); it = table.Next(it))
            entries.push_back(it.GetEntry());
        return entries;
    }

    // The table holds exactly these entries, in this order.
    void SetEntries(const std::vector<MatchRecord>& entries)
    {
        CMatchTable& table = backEnd.GetMatchTable();
        table.Clear();
        for (const MatchRecord& entry : entries)
            table.Append(entry);
    }

    void InsertIndividualImages(int count)
    {
        for (int i = 0; i < count; ++i)
            Insert(kIndividualImages);
    }
};

// Entries are equal in every stored field (the image id is not stored).
inline bool SameStoredEntry(const MatchRecord& left, const MatchRecord& right)
{
    return left.MatchID == right.MatchID && left.ImageNumber == right.ImageNumber && left.Kind == right.Kind
        && left.ObjectID == right.ObjectID && left.Text == right.Text && left.Flags == right.Flags
        && left.Poses == right.Poses;
}
