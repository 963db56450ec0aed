#pragma once

#include "foundation/objectid.h"

#include <QString>

#include <cstdint>
#include <map>

class Archive;

// What the job file keeps of one graphic beside its picture stream.
struct GraphicRecord {
    QString Name;
    QString Source;
    // The job-file back end stores 0.
    std::uint32_t Value = 0;

    bool operator==(const GraphicRecord& other) const = default;
};

// The job file's graphics by graphic id, in id order. Unknown ids and iterators past the
// end raise CMyException (E_INVALIDARG, E_HANDLE); a failed call changes nothing.
class CGraphicsList {
    using Map = std::map<CObjectID, GraphicRecord>;

public:
    class Iterator {
    public:
        bool IsValid() const { return m_valid; }
        // Copies the id and the record at the iterator.
        void GetRecord(CObjectID& id, GraphicRecord& record) const;

    private:
        friend class CGraphicsList;

        bool m_valid = false;
        Map::const_iterator m_entry{};
    };

    const GraphicRecord& Get(const CObjectID& id) const;
    // Inserts or replaces.
    void Set(const CObjectID& id, const GraphicRecord& record);
    void Remove(const CObjectID& id);
    bool Contains(const CObjectID& id) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    Iterator Begin() const;
    Iterator Next(const Iterator& at) const;

    // Set by every change and by every entry read; the owner clears it once it has saved.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // The shared record list form (u16 0x0100, u32 count, per entry the id, u16 0x0100, the
    // name, the source, u32 value and a reserved u32). Reading empties the list first, keeping
    // the changed flag, and fills it in place: an id read twice keeps its last record and
    // what was read before a failure stays.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

private:
    Iterator At(Map::const_iterator entry) const;

    Map m_entries;
    bool m_changed = false;
};
