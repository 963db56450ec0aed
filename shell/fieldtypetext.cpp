/*
 * Turns a field's type code into display text by using the code as an index into a table of string
 * ids.
 */
#include "shell/fieldtypetext.h"

#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <array>

QString FieldTypeText(std::uint32_t type)
{
    // The position is the code, so the order must stay.
    static constexpr std::array kTypeTexts = {IDS_FIELD_TYPE_TEXT,     IDS_FIELD_TYPE_INTEGER, IDS_FIELD_TYPE_REAL,
                                              IDS_FIELD_TYPE_DATE,     IDS_FIELD_TYPE_CURRENCY, IDS_FIELD_TYPE_YES_NO,
                                              IDS_FIELD_TYPE_GRAPHIC};
    return type < kTypeTexts.size() ? LoadStringResource(kTypeTexts[type]) : QString();
}
