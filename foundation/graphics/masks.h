#pragma once

#include "foundation/records/keyedlist.h"

#include <QString>

#include <cstdint>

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
// masks are kept elsewhere.
class CMasks : public CKeyedList<MaskRecord> {
public:
    bool IsModified() const { return m_changed; }
    void SetModified(bool modified) { m_changed = modified; }

    // The shared record list form (u16 0x0100, u32 count, per entry the id, u16 0x0100, the
    // code, the text, u32 number and a reserved u32). Reading empties the table but keeps
    // the modified flag, then fills it in place: an id read twice keeps its last record and
    // what was read before a failure stays.
    void Read(Archive& archive);
    void Write(Archive& archive) const;
};
