#pragma once

#include <cstdint>

// The kind of objects a details page lists, as the bulk field operations and their
// remembered choices know a level by.
enum DetailsPageKind : std::int32_t {
    kFolderPage = 1,
    kSubjectPage = 2,
    kFamilyPage = 4,
};
