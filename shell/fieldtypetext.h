#pragma once

#include <QString>

#include <cstdint>

// The name a dialog shows for a detail field's type code (text 0, integer 1, real 2, date 3,
// currency 4, yes/no 5, graphic 6); empty for any other code.
QString FieldTypeText(std::uint32_t type);
