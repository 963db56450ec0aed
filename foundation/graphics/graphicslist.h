#pragma once

#include "foundation/records/keyedlist.h"

#include <QString>

#include <cstdint>

class Archive;

// What the job file keeps of one graphic beside its picture stream.
struct GraphicRecord {
    QString Name;
    QString Source;
    // The job-file back end stores 0.
    std::uint32_t Value = 0;

    bool operator==(const GraphicRecord& other) const = default;
};

// The job file's graphics by graphic id, in id order.
class CGraphicsList : public CKeyedList<GraphicRecord> {
public:
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // The shared record list form (u16 0x0100, u32 count, per entry the id, u16 0x0100, the
    // name, the source, u32 value and a reserved u32). Reading empties the list first, keeping
    // the changed flag, and fills it in place: an id read twice keeps its last record and
    // what was read before a failure stays.
    void Read(Archive& archive);
    void Write(Archive& archive) const;
};
