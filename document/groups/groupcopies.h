#pragma once

#include <cstdint>

class Archive;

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

    void Clear() { *this = CGroupCopies(); }
    // All four fields zero, Reserved included.
    bool IsEmpty() const { return *this == CGroupCopies(); }

    friend bool operator==(const CGroupCopies&, const CGroupCopies&) = default;
};

// The stored form: schema word 0x0100 (any word of high byte 1 is read), then the fields.
Archive& ReadGroupCopies(Archive& archive, CGroupCopies& copies);
Archive& WriteGroupCopies(Archive& archive, const CGroupCopies& copies);
