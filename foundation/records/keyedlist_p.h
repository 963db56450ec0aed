#pragma once

#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"

#include <cstdint>
#include <map>
#include <tuple>

// The record list form that the job file shares between its masks, graphics and
// backgrounds: u16 schema word 0x0100, u32 count (read as signed, 0 or less is none), then
// per entry the id, u16 schema word 0x0100, two strings, a u32 and a reserved u32 (written
// 0, ignored when read); entries in id order. Both schema words must be of version 1. The
// record's three fields come from fieldsOf(record) as a tuple of references.
namespace keyedlist {

constexpr std::uint16_t kSchema = 0x0100;

// Empties the map and fills it in place, an id read twice keeping its last record; every
// entry read sets modified. What was read before a failure stays.
template <class Record, class FieldsOf>
void Read(Archive& archive, std::map<CObjectID, Record>& entries, bool& modified, FieldsOf fieldsOf,
          const char* sourceFile, int listLine, int entryLine)
{
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(sourceFile, listLine);
    entries.clear();
    std::int32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i) {
        CObjectID id;
        CObjectID::Read(archive, id);
        if ((archive.ReadWord() >> 8) != (kSchema >> 8))
            throw Archive::BadSchema(sourceFile, entryLine);
        Record record;
        auto [first, second, number] = fieldsOf(record);
        archive.ReadString(first);
        archive.ReadString(second);
        archive.Read32(number);
        std::uint32_t reserved = 0;
        archive.Read32(reserved);
        entries.insert_or_assign(id, record);
        modified = true;
    }
}

template <class Record, class FieldsOf>
void Write(Archive& archive, const std::map<CObjectID, Record>& entries, FieldsOf fieldsOf)
{
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [id, record] : entries) {
        CObjectID::Write(archive, id);
        archive.WriteWord(kSchema);
        const auto [first, second, number] = fieldsOf(record);
        archive.WriteString(first);
        archive.WriteString(second);
        archive.Write32(number);
        archive.Write32(std::uint32_t{0});
    }
}

} // namespace keyedlist
