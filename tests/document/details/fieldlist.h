#pragma once

#include "document/details/detailsfields.h"

#include <vector>

// A field list of the definitions in order; a taken name or role fails as DetailFields::Add does.
inline DetailFields FieldList(const std::vector<DetailFieldDef>& definitions)
{
    DetailFields fields;
    for (const DetailFieldDef& definition : definitions)
        fields.Add(definition);
    return fields;
}
