#pragma once

#include "foundation/records/backgroundtable.h"

#include <QString>

#include <cstdint>
#include <tuple>

// What the job file keeps of one graphic beside its picture stream.
struct GraphicRecord {
    QString Name;
    QString Source;
    // The job-file back end stores 0.
    std::uint32_t Value = 0;

    bool operator==(const GraphicRecord& other) const = default;
};

// The fields in the order the list format stores them.
inline auto ListFields(GraphicRecord& record)
{
    return std::tie(record.Name, record.Source, record.Value);
}
inline auto ListFields(const GraphicRecord& record)
{
    return std::tie(record.Name, record.Source, record.Value);
}

// The job file's graphics by graphic id, in id order.
class CGraphicsList : public CKeyedList<GraphicRecord> {
public:
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }

    // The list format of the backgrounds (ReadBackgrounds, WriteBackgrounds): the name, the
    // source and the value in the places of the code, the text and the number.
    void Read(Archive& archive);
    void Write(Archive& archive) const;
};
