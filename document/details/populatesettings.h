#pragma once

#include "document/details/detailspagekind.h"

#include <QString>

#include <cstdint>

// How a field of many objects is filled at once, as the populate dialog leaves it for its page.
struct PopulateSettings {
    // The field to fill, by the name the user picked; the braced pseudo-names let the label of
    // subjects and families, or the tags of folders, be filled like any field.
    QString Field;
    // 0 sequential number, 2 fixed text; any other value draws random values.
    std::int32_t Method = 0;
    // 0 letters and numbers, 1 letters only, 2 numbers only.
    std::int32_t RandomKind = 0;
    bool LeadingZeros = true;
    // Random letters in lower case as well.
    bool BothCases = false;
    std::int32_t Start = 0;
    // The width of padded numbers and the length of random values.
    std::int32_t Length = 8;
    QString Prefix;
    QString FixedText;
    // Replace values that are already set.
    bool Overwrite = false;
    // Which objects the page hands over.
    bool ThisFolderOnly = false;
    bool SelectedOnly = false;
};

// The settings last stored for the page kind, or the defaults above when none were. They last
// for the run of the program.
PopulateSettings GetPopulateSettings(DetailsPageKind page);
void SetPopulateSettings(DetailsPageKind page, const PopulateSettings& settings);
