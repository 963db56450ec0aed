#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

#include <cstdint>

// How a transfer treats details the target already has: 0 leave them (the incoming values
// are taken only when the target has none), 1 replace them all, 2 fill only the fields that
// are blank, 3 update every field the incoming values set.
enum ExistingDetailsMode : std::int32_t {
    kLeaveExistingDetails = 0,
    kReplaceAllDetails = 1,
    kFillBlankDetails = 2,
    kUpdateDetails = 3,
};

// The details import's mode until its settings are kept: the mode it starts with.
constexpr ExistingDetailsMode kDefaultExistingDetailsMode = kFillBlankDetails;

// Merges the incoming values into the existing ones by the mode; modes 2 and 3 only touch
// fields of the list. True when anything was set.
bool MergeDetailValues(std::int32_t mode, const DetailFields& fields, DetailValues& existing,
                       const DetailValues& incoming);
