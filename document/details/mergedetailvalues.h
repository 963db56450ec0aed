#pragma once

#include "document/details/detailsfields.h"
#include "document/details/detailsvalues.h"

#include <QString>

#include <cstdint>

// How imported details meet the details an object already has, in the details import and in
// the transfers between jobs: 0 leave them (the imported values are taken only when the
// object has none), 1 replace them all, 2 fill only the fields that are blank, 3 update every
// field the imported values set.
enum ExistingDetailsMode : std::int32_t {
    kLeaveExistingDetails = 0,
    kReplaceAllDetails = 1,
    kFillBlankDetails = 2,
    kUpdateDetails = 3,
};

// The mode a fresh profile starts with.
constexpr std::int32_t kDefaultExistingDetailsMode = kFillBlankDetails;

// Merges the imported values into the existing ones by the mode; modes 2 and 3 only touch
// fields of the list. True when anything was set; mode 0 over an object without values
// answers true even when nothing is imported, as the values are then taken as they are.
bool MergeDetailValues(std::int32_t mode, const DetailFields& fields, DetailValues& existing,
                       const DetailValues& imported);

// The same rules for one text (a label): 0 takes the imported text when the existing one is
// empty, 1 always, 2 when the existing one is empty and the imported one is not, 3 when the
// imported one is not empty. True when the text now differs from what it was.
bool MergeDetailText(std::int32_t mode, QString& existing, const QString& imported);
