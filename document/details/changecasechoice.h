#pragma once

#include "document/details/detailspagekind.h"

#include <QString>

#include <cstdint>

// How a text field of many objects is re-cased, as the change-case dialog leaves it for its
// page.
struct ChangeCaseChoice {
    // The field to re-case, by the name the user picked; "{name}" lets the names of folders and
    // families be re-cased too, since they are not detail fields.
    QString Field;
    // The dialog's radio index (upper, lower, name case); an index it never gives is left
    // alone rather than guessed at.
    std::int32_t Rule = 0;
};

// The choice last stored for the page kind; an empty field with rule 0 when none was. Choices
// last for the run of the program.
ChangeCaseChoice GetChangeCaseChoice(DetailsPageKind page);
void SetChangeCaseChoice(DetailsPageKind page, const ChangeCaseChoice& choice);
