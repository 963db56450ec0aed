/*
 * Checks a record's version and converts flags to and from single bytes.
 */
#include "foundation/archive/archivefields.h"

#include "foundation/archive/archive.h"

#include <cstdint>

void ReadVersion1Schema(Archive& archive, const char* sourceFile, int line)
{
    // The shift drops the low byte, so 0x0100 and 0x01FF both pass while 0x0200 throws.
    if ((archive.ReadWord() >> 8) != 1)
        throw Archive::BadSchema(sourceFile, line);
}

bool ReadFlag(Archive& archive)
{
    std::uint8_t flag = 0;
    archive.Read8(flag);
    return flag != 0;
}

void WriteFlag(Archive& archive, bool flag)
{
    archive.Write8(static_cast<std::uint8_t>(flag ? 1 : 0));
}
