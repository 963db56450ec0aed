#pragma once

#include "foundation/objectid.h"

#include <QString>

#include <cstdint>
#include <map>

class Archive;

// One mask of the job: the code it was added with (the back end lists masks by it), a
// second text and a number, both kept and stored, empty and 0 for masks.
struct MaskRecord {
    QString Code;
    QString Text;
    std::uint32_t Number = 0;

    bool operator==(const MaskRecord& other) const = default;
};

// The job file's masks by mask id, in id order. The bitmaps and the links of images to
// masks are kept elsewhere. Unknown ids and invalid iterators raise CMyException
// (E_INVALIDARG, E_HANDLE); a failed call changes nothing.
class CMasks {
    using Map = std::map<CObjectID, MaskRecord>;

public:
    class Iterator {
    public:
        bool IsValid() const { return m_valid; }
        // Copies the id and the record at the iterator.
        void GetRecord(CObjectID& id, MaskRecord& record) const;

    private:
        friend class CMasks;

        bool m_valid = false;
        Map::const_iterator m_entry{};
    };

    // Stores the record under the id, replacing an earlier one.
    void Set(const CObjectID& id, const MaskRecord& record);
    const MaskRecord& Get(const CObjectID& id) const;
    void Remove(const CObjectID& id);
    bool Contains(const CObjectID& id) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // In id order: the first entry (invalid when there is none) and the one after.
    Iterator Begin() const;
    Iterator Next(const Iterator& at) const;

    // Set by every change and by every entry read; the owner clears it once it has saved.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // The shared record list form (u16 0x0100, u32 count, per entry the id, u16 0x0100, the
    // code, the text, u32 number and a reserved u32). Reading empties the table but keeps
    // the modified flag, then fills it in place: an id read twice keeps its last record and
    // what was read before a failure stays.
    void Read(Archive& archive);
    void Write(Archive& archive) const;

private:
    Iterator At(Map::const_iterator entry) const;

    Map m_entries;
    bool m_modified = false;
};
