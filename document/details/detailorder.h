#pragma once

#include "oleauto/variantvalue.h"

#include <QString>

#include <cstdint>

// How two values of a detail field of the type sort: -1 when a comes first, 0 when they are
// equal, 1 when b comes first. Texts compare by the user's collation ignoring case; an empty
// value sorts before any other; numbers, dates and amounts in numeric order; yes before no;
// graphics by their exact texts; unknown types, and values that do not convert, are equal.
int CompareDetailValues(const oleauto::Variant& a, const oleauto::Variant& b, std::uint32_t fieldType);

// Names typed or imported in capitals or all lower case are put into the case a name is
// printed in; "Mc" names keep their inner capital ("mcdonald o'neil-SMITH" gives
// "McDonald O'Neil-Smith").
QString MakeNameCase(const QString& text);
