#pragma once

#include "document/details/changecasechoice.h"
#include "foundation/archive/objectid.h"
#include "oleauto/variantvalue.h"

#include <map>
#include <vector>

using FieldValueMap = std::map<CObjectID, oleauto::Variant>;

// The re-cased text of each object's current value (its text form; no value gives an empty
// text) by the choice's rule, as a text value: upper or lower case by Unicode's case mapping,
// or name case (MakeNameCase). An unknown rule gives no entries.
FieldValueMap ChangeValuesCase(const ChangeCaseChoice& choice, const std::vector<CObjectID>& objects,
                               const FieldValueMap& current);
