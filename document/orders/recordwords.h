#pragma once

#include <QString>

#include <cstdint>

class Archive;

// The words in front of the orders' stored records, and the counts between them.
namespace orders {

// The word of a record's lines and parts; readers take exactly this one.
constexpr std::uint16_t kRecordWord = 0x0100;

// Reads a schema word; unless its high byte is the version, raises Archive::BadSchema placed
// at the source name and line given.
std::uint16_t ReadSchemaOfVersion(Archive& archive, int version, const char* source, int line);
// Reads a record word; any but kRecordWord raises Archive::BadSchema at the place given.
void ReadRecordWord(Archive& archive, const char* source, int line);

// Fields as the records keep them: a 16-bit number read back sign-extended, a 32-bit number,
// a double and an archive string.
std::int32_t ReadSigned16(Archive& archive);
void WriteSigned16(Archive& archive, std::int32_t value);
std::int32_t ReadInt32(Archive& archive);
double ReadDouble(Archive& archive);
QString ReadText(Archive& archive);

// A count of records as a u32.
std::uint32_t ReadCount(Archive& archive);
void WriteCount(Archive& archive, std::int64_t count);

} // namespace orders
