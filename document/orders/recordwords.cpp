/*
 * Reads and writes the fixed-width fields, counts and schema words of stored order records. The
 * Archive holds the position, so callers must read the fields in the order they were written. A
 * schema mismatch is raised at the caller's source place, after the word has been consumed.
 */
#include "document/orders/recordwords.h"

#include "foundation/archive/archive.h"

namespace orders {

std::uint16_t ReadSchemaOfVersion(Archive& archive, int version, const char* source, int line)
{
    const std::uint16_t word = archive.ReadWord();
    // Only the high byte is compared: for version 1 the words 0x0100 and 0x0105 pass and 0x0200
    // fails. The whole word is returned, so the caller can still look at the low byte.
    if ((word >> 8) != version)
        throw Archive::BadSchema(source, line);
    return word;
}

void ReadRecordWord(Archive& archive, const char* source, int line)
{
    if (archive.ReadWord() != kRecordWord)
        throw Archive::BadSchema(source, line);
}

namespace {

// A fixed-width number of the type's size.
template <typename T> T ReadNumber(Archive& archive)
{
    T value{};
    if constexpr (sizeof(T) == 2)
        archive.Read16(value);
    else if constexpr (sizeof(T) == 4)
        archive.Read32(value);
    else
        archive.Read64(value);
    return value;
}

} // namespace

std::int32_t ReadSigned16(Archive& archive)
{
    // Widening the 16-bit value keeps its sign: 0xFFFF comes back as -1.
    return ReadNumber<std::int16_t>(archive);
}

// The low 16 bits are what the record has room for.
void WriteSigned16(Archive& archive, std::int32_t value)
{
    archive.Write16(static_cast<std::int16_t>(value));
}

std::int32_t ReadInt32(Archive& archive)
{
    return ReadNumber<std::int32_t>(archive);
}

double ReadDouble(Archive& archive)
{
    return ReadNumber<double>(archive);
}

QString ReadText(Archive& archive)
{
    QString text;
    archive.ReadString(text);
    return text;
}

std::uint32_t ReadCount(Archive& archive)
{
    return ReadNumber<std::uint32_t>(archive);
}

void WriteCount(Archive& archive, std::int64_t count)
{
    archive.Write32(static_cast<std::uint32_t>(count));
}

} // namespace orders
