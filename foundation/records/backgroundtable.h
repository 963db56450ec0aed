#pragma once

#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/keyedlist.h"

#include <QString>

#include <cstdint>
#include <tuple>

// One background of the job: the code shown to the user, a second text and a number, both
// kept and stored; this program writes the text empty and the number 0.
struct BackgroundRecord {
    QString Code;
    QString Text;
    std::uint32_t Number = 0;

    bool operator==(const BackgroundRecord& other) const = default;
};

// The fields of a record in the order the list format stores them.
inline auto ListFields(BackgroundRecord& record)
{
    return std::tie(record.Code, record.Text, record.Number);
}
inline auto ListFields(const BackgroundRecord& record)
{
    return std::tie(record.Code, record.Text, record.Number);
}

// The job file's backgrounds by background id, in id order.
using BackgroundTable = CKeyedList<BackgroundRecord>;

// The list format that the job file's backgrounds, masks and graphics share (little-endian):
// u16 schema word 0x0100, u32 count (read as signed: 0 or less is none), then per record in
// id order the id (CObjectID's form), u16 schema word 0x0100, two strings, a u32 and a
// reserved u32 (written 0, ignored when read). A reader needs version 1 of both schema
// words, else Archive::BadSchema; a short list raises Archive::EndOfFile. A record's three
// fields are those of ListFields(record), found by argument-dependent lookup.
//
// Reading replaces the table's records, keeping its changed flag until a record is read; an
// id read twice keeps its later record, and what was read before a failure stays.
template <class Record>
void ReadBackgrounds(Archive& archive, CKeyedList<Record>& table)
{
    constexpr std::uint16_t kVersion = 0x01;
    if ((archive.ReadWord() >> 8) != kVersion)
        throw Archive::BadSchema(__FILE__, __LINE__);
    table.m_entries.clear();
    std::int32_t count = 0;
    archive.Read32(count);
    for (std::int32_t i = 0; i < count; ++i) {
        CObjectID id;
        CObjectID::Read(archive, id);
        if ((archive.ReadWord() >> 8) != kVersion)
            throw Archive::BadSchema(__FILE__, __LINE__);
        Record record;
        auto [first, second, number] = ListFields(record);
        archive.ReadString(first);
        archive.ReadString(second);
        archive.Read32(number);
        std::uint32_t reserved = 0;
        archive.Read32(reserved);
        table.m_entries.insert_or_assign(id, record);
        table.m_changed = true;
    }
}

template <class Record>
void WriteBackgrounds(Archive& archive, const CKeyedList<Record>& table)
{
    constexpr std::uint16_t kSchema = 0x0100;
    archive.WriteWord(kSchema);
    archive.Write32(static_cast<std::uint32_t>(table.m_entries.size()));
    for (const auto& [id, record] : table.m_entries) {
        CObjectID::Write(archive, id);
        archive.WriteWord(kSchema);
        const auto [first, second, number] = ListFields(record);
        archive.WriteString(first);
        archive.WriteString(second);
        archive.Write32(number);
        archive.Write32(std::uint32_t{0});
    }
}
