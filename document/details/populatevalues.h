#pragma once

#include "document/details/changevaluescase.h"
#include "document/details/detailsfields.h"
#include "document/details/populatesettings.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

class PopulateInfoSource;

// The most whole values drawn for one object before the random values count as run out.
inline constexpr int kPopulateDrawsPerValue = 10000;

// The new value of each object of the list, in list order, by the settings: an object gets one
// when overwrite is on or it has no value (or an empty text). Sequential and random values
// are unique among themselves and, with overwrite off, the values the objects already have;
// fixed texts need not be, and one holding "@" is filled in for each object from the source
// made for it. Objects keeping their value have no entry. Nothing when no unique value is left
// to give: the counter passed the largest 32-bit number, or kPopulateDrawsPerValue random draws
// found none free (letters for an integer field, a length too short for the objects).
std::optional<FieldValueMap> GeneratePopulateValues(const PopulateSettings& settings, const DetailFieldDef& field,
                                                    const std::vector<CObjectID>& objects,
                                                    const FieldValueMap& current, PopulateInfoSource& sources);
