#pragma once

#include "document/details/detailsfields.h"
#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <QString>

// What a details barcode sets: "field%value". The field is a name of the list (either case)
// or its 1-based position there; the value is the rest after the "%" (empty without one),
// always as text.
struct DetailAssignment {
    // Empty when the text names no field of the list.
    CObjectID FieldId;
    oleauto::Variant Value;
};

DetailAssignment ParseDetailAssignment(const DetailFields& fields, const QString& text);
