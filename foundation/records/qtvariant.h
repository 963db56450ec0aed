#pragma once

#include "oleauto/variantvalue.h"

class QVariant;

// The OLE form of a Qt value, for Qt-side code that hands values to the document: integers
// (signed or unsigned) become VT_I4, floating values VT_R8, texts VT_BSTR and dates VT_DATE at
// midnight of the day. Any other type, an invalid value and a date beyond the OLE date range
// give VT_EMPTY.
oleauto::Variant QVariantToVariant(const QVariant& value);
