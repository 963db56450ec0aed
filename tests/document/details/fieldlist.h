#pragma once

#include "document/details/detailsfields.h"

#include <QString>

#include <cstdint>
#include <vector>

// A job-scope definition of the name with the role and the type, without id: a back end gives
// it one when the list is stored.
inline DetailFieldDef NamedField(const char* name, std::uint32_t special = DetailSpecialNone,
                                 std::uint32_t type = DetailFieldText)
{
    DetailFieldDef field;
    field.Scope = DetailScopeJob;
    field.Name = QString::fromUtf8(name);
    field.Special = special;
    field.Type = type;
    return field;
}

// A field list of the definitions in order; a taken name or role fails as DetailFields::Add does.
inline DetailFields FieldList(const std::vector<DetailFieldDef>& definitions)
{
    DetailFields fields;
    for (const DetailFieldDef& definition : definitions)
        fields.Add(definition);
    return fields;
}
