#pragma once

#include <cstdint>

// How many copies of a group page to print. A new record is all zero.
struct CGroupCopies {
    // Where the number of copies comes from: 0 the subjects in the photo, 1 the subjects in
    // the folder (one copy each), 2 what each subject ordered, 3 the fixed ExplicitCopies.
    std::uint32_t CopiesFrom = 0;
    std::int16_t ExplicitCopies = 0;
    // Printed in addition.
    std::int16_t ExtraCopies = 0;
    // Carried with the other fields and never changed by the program.
    std::uint32_t Reserved = 0;
};
