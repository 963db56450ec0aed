/*
 * Moves one column's three integers between the profile and ImportFieldPos through one table of
 * suffixes and member pointers, so reading and writing use the same value names.
 */
#include "document/details/importfieldpos.h"

#include "registry/profile.h"

namespace {

// The three parts of a column, by the suffix of their value names.
struct ColumnPart {
    const char* suffix;
    std::int32_t ImportFieldPos::*member;
};

constexpr ColumnPart kParts[] = {
    {"_From", &ImportFieldPos::From}, {"_To", &ImportFieldPos::To}, {"_No", &ImportFieldPos::No}};

} // namespace

ImportFieldPos ReadImportFieldPos(const QString& section, const QString& name)
{
    ImportFieldPos pos;
    for (const ColumnPart& part : kParts)
        pos.*part.member = GetProfileInt(section, name + QLatin1String(part.suffix), 0);
    return pos;
}

void WriteImportFieldPos(const QString& section, const QString& name, const ImportFieldPos& pos,
                         ZeroParts zeros)
{
    for (const ColumnPart& part : kParts) {
        const QString entry = name + QLatin1String(part.suffix);
        // With ZeroParts::Delete a part that is 0 has its value removed, so a number from an
        // earlier save cannot be read back: From 5, To 9, No 0 writes two values and deletes
        // "_No".
        if (pos.*part.member != 0 || zeros == ZeroParts::Write)
            WriteProfileInt(section, entry, pos.*part.member);
        else
            DeleteProfileValue(section, entry);
    }
}
