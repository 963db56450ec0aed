/*
 * Small typed reads and writes shared by the code that stores records. Each read returns its
 * value, so it can stand inside an expression, and an exception from the archive passes straight
 * through.
 */
#include "orders/recordwords.h"

#include "foundation/archive/archive.h"

namespace orders {

std::uint16_t ReadSchemaOfVersion(Archive& archive, int version, const char* source, int line)
{
    // Only the high byte is compared: for version 11 both 0x0B00 and 0x0B07 pass, and the caller
    // gets the whole word.
    const std::uint16_t word = archive.ReadWord();
    if ((word >> 8) != version)
        throw Archive::BadSchema(source, line);
    return word;
}

void ReadRecordWord(Archive& archive, const char* source, int line)
{
    if (archive.ReadWord() != kRecordWord)
        throw Archive::BadSchema(source, line);
}

std::int32_t ReadSigned16(Archive& archive)
{
    // Read as signed before it is widened, so 0xFFFF comes back as -1 and not 65535.
    std::int16_t value = 0;
    archive.Read16(value);
    return value;
}

// The low 16 bits are what the record has room for.
void WriteSigned16(Archive& archive, std::int32_t value)
{
    archive.Write16(static_cast<std::int16_t>(value));
}

std::int32_t ReadInt32(Archive& archive)
{
    std::int32_t value = 0;
    archive.Read32(value);
    return value;
}

double ReadDouble(Archive& archive)
{
    double value = 0;
    archive.Read64(value);
    return value;
}

QString ReadText(Archive& archive)
{
    QString text;
    archive.ReadString(text);
    return text;
}

std::uint32_t ReadCount(Archive& archive)
{
    std::uint32_t count = 0;
    archive.Read32(count);
    return count;
}

void WriteCount(Archive& archive, std::int64_t count)
{
    archive.Write32(static_cast<std::uint32_t>(count));
}

} // namespace orders
