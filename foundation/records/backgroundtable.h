#pragma once

#include "foundation/archive/archive.h"
#include "foundation/archive/objectid.h"
#include "foundation/records/keyedlist.h"

#include <QString>

#include <cstdint>
#include <tuple>

// A job background. Code is what the user sees; Text and Number are kept through load and
// save, though this program itself always writes "" and 0.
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

// Little-endian list layout used alike for the job file's backgrounds, masks and graphics:
//   u16 0x0100 (schema)
//   u32 count (signed when read; <= 0 means an empty list)
//   per record, ascending id: CObjectID, u16 0x0100 (schema), string, string, u32,
//   u32 reserved (0 on write, skipped on read)
// Either schema word with a version other than 1 throws Archive::BadSchema; running out of
// bytes throws Archive::EndOfFile. ListFields(record), found by argument-dependent lookup,
// supplies a record's three fields.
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
