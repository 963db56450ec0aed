#pragma once

#include <cstdint>

// How many copies of a group page to print. A new record is all zero.
struct CGroupCopies {
    // 0 one copy for every subject in the photo, 1 for every subject in the folder, 2 after
    // each subject's order, 3 ExplicitCopies copies.
    std::uint32_t CopiesFrom = 0;
    std::int16_t ExplicitCopies = 0;
    // Printed in addition.
    std::int16_t ExtraCopies = 0;
    // Carried with the other fields and never changed by the program.
    std::uint32_t Reserved = 0;
};
