#pragma once

#include "document/details/detailspagekind.h"

#include <QString>

#include <cstdint>

// How a text field of many objects is re-cased, as the change-case dialog leaves it for its
// page.
struct ChangeCaseChoice {
    // A detail field of the level by name, or "{name}" for the object's own name (folders and
    // families).
    QString Field;
    // 0 all upper case, 1 all lower case, 2 name case; any other value changes nothing.
    std::int32_t Rule = 0;
};

// The choice last stored for the page kind; an empty field with rule 0 when none was. Choices
// last for the run of the program.
ChangeCaseChoice GetChangeCaseChoice(DetailsPageKind page);
void SetChangeCaseChoice(DetailsPageKind page, const ChangeCaseChoice& choice);
