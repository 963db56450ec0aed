#pragma once

#include <QString>

// The job's two height indicators: a one-letter code with the height it stands for, by which
// a one-letter height is placed on the straight line through the two.
struct HeightSettings {
    char16_t Code1 = 0; // 0: not set
    QString Height1;    // empty: not set
    char16_t Code2 = 0;
    QString Height2;
};
