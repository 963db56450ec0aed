#pragma once

#include "jobfileimagefixture.h"

#include "document/images/imagesets.h"
#include "document/images/matchshiftcases.h"
#include "foundation/records/matchrecord.h"

#include <QString>

#include <cstdint>
#include <vector>

// A new job file with individual images, whose match table the tests fill and read; its match
// events are written down by the log under the names the tests gave the entries.
class JobFileMatches : public JobFileImages {
protected:
    JobFileMatches() { document.Connect(&log); }

    // The table holds the written sequence (matchshiftcases.h): each match named by its id,
    // linked to the image number given for it, else the n-th to number n. The job reads as
    // not modified and nothing is logged.
    void Load(const char* written, const std::vector<std::int32_t>& numbers = {})
    {
        std::vector<MatchRecord> entries;
        for (const WrittenMatch& match : ParseSequence(written)) {
            MatchRecord entry = match::NewRecord(match.name, match.target);
            const std::size_t at = entries.size();
            entry.ImageNumber = at < numbers.size() ? numbers[at] : static_cast<std::int32_t>(at) + 1;
            entry.Flags = match.flags;
            entries.push_back(entry);
        }
        SetEntries(entries);
    }

    // The table written as Load takes it; entries the tests did not name read "X".
    QString Written()
    {
        std::vector<WrittenMatch> matches;
        for (const MatchRecord& entry : Entries())
            matches.push_back({log.names.count(entry.MatchID) ? log.names.at(entry.MatchID) : QStringLiteral("X"),
                               match::TargetOf(entry), entry.Flags});
        return WriteSequence(matches);
    }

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

    // The image numbers of the entries in list order.
    std::vector<std::int32_t> EntryNumbers()
    {
        std::vector<std::int32_t> numbers;
        for (const MatchRecord& entry : Entries())
            numbers.push_back(entry.ImageNumber);
        return numbers;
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
        for (const MatchRecord& entry : entries) {
            table.Append(entry);
            log.names[entry.MatchID] = entry.MatchID;
        }
        backEnd.SetModified(false);
        log.lines.clear();
    }

    void InsertIndividualImages(int count)
    {
        for (int i = 0; i < count; ++i)
            Insert(kIndividualImages);
    }

    MatchEventLog log;
};

// Entries are equal in every stored field (the image id is not stored).
inline bool SameStoredEntry(const MatchRecord& left, const MatchRecord& right)
{
    return left.MatchID == right.MatchID && left.ImageNumber == right.ImageNumber && left.Kind == right.Kind
        && left.ObjectID == right.ObjectID && left.Text == right.Text && left.Flags == right.Flags
        && left.Poses == right.Poses;
}
