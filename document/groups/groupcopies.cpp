/*
 * Stores the copy settings as a schema word and four fields of 32, 16, 16 and 32 bits. Reader and
 * writer must keep this order and these widths, as nothing else separates the fields.
 */
#include "document/groups/groupcopies.h"

#include "foundation/archive/archive.h"

namespace {

constexpr char kSourceName[] = "groupcopies";
constexpr int kSchemaLine = 44;
constexpr std::uint16_t kSchema = 0x0100;

} // namespace

Archive& ReadGroupCopies(Archive& archive, CGroupCopies& copies)
{
    // 0x0123 passes like 0x0100, while 0x0200 throws before a field has changed.
    if ((archive.ReadWord() >> 8) != (kSchema >> 8))
        throw Archive::BadSchema(kSourceName, kSchemaLine);
    archive.Read32(copies.CopiesFrom);
    archive.Read16(copies.ExplicitCopies);
    archive.Read16(copies.ExtraCopies);
    archive.Read32(copies.Reserved);
    return archive;
}

Archive& WriteGroupCopies(Archive& archive, const CGroupCopies& copies)
{
    archive.WriteWord(kSchema);
    archive.Write32(copies.CopiesFrom);
    archive.Write16(copies.ExplicitCopies);
    archive.Write16(copies.ExtraCopies);
    archive.Write32(copies.Reserved);
    return archive;
}
