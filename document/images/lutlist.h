#pragma once

#include "document/images/lutentry.h"

#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

class Archive;

// The named look-up tables of one settings owner (import from disk, import from a hot source,
// image export, printing), kept in the profile section "LUTs" as one binary value. A settings
// dialog replaces a list while import workers look entries up in it, so every call takes the
// list's lock and hands out copies: an entry a worker holds stays whole whatever happens to
// the list after.
class LutList {
public:
    // Every list joins the process's set of live lists, which ReleaseLutLists empties.
    LutList();
    ~LutList();
    LutList(const LutList&) = delete;
    LutList& operator=(const LutList&) = delete;

    std::uint32_t GetCount() const;
    // A copy of the entry at index; an empty entry past the end.
    LutEntry GetAt(std::uint32_t index) const;
    // A copy of the first entry whose id is exactly id; an empty entry when there is none.
    LutEntry Find(const CObjectID& id) const;
    std::vector<LutEntry> GetEntries() const;

    void Clear();
    void Add(const LutEntry& entry);
    // Puts entries in place of the whole list at once.
    void Replace(std::vector<LutEntry> entries);

    // The value valueName of the section "LUTs". Loading keeps whatever could be read of a
    // damaged value and false says that something could not; a missing value leaves the list
    // as it is. Saving leaves the stored value as it was when the list cannot be written.
    bool LoadFromProfile(const QString& valueName);
    bool SaveToProfile(const QString& valueName) const;

private:
    mutable std::mutex m_lock;
    std::vector<LutEntry> m_entries;
};

// The stored list: u16 schema word (written 0x0100; any with high byte 1 is read), u32 count,
// then the entries. Another schema raises Archive::BadSchema with the list untouched. An entry
// that cannot be read, or whose table the engine cannot make, is left out; the end of the data
// ends the list, whatever the count says.
void ReadLutList(Archive& archive, LutList& list);
void WriteLutList(Archive& archive, const LutList& list);

// Empties every live list, letting all their tables go before the program ends.
void ReleaseLutLists();
