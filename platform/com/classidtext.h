#pragma once

#include "com/unknown.h"

#include <QString>

constexpr HRESULT CO_E_CLASSSTRING = win::detail::code(0x800401F3);

// The registry's spelling of a class id: upper-case hex in 8-4-4-4-12 groups, in braces.
QString ClassIdText(const CLSID& classId);

// Reads a class id written as "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (hex digits of either
// case); CO_E_CLASSSTRING, with *clsid unchanged, for any other text.
HRESULT CLSIDFromString(const QString& text, CLSID* clsid);
