/*
 * Turns a tag-code entry into text, treating a null entry as empty.
 */
#include "document/detailfieldset.h"

QString TagCodeText(const DetailTagCodes& codes, DetailTagCodeEntry entry)
{
    const TagCode& code = codes.Entries[static_cast<std::size_t>(entry)];
    return code.IsNull ? QString() : code.Text;
}
