#pragma once

#include <QString>

#include <cstdint>
#include <map>

// What the package look-ups give of one package of the job's offer.
struct PackageTexts {
    QString Code;
    QString Name;
    QString Label; // "code: name"
    std::int32_t Sequence = 0; // the package's position in the offer
};

// Package key (exact, case-sensitive order) to its texts.
using PackageTextsMap = std::map<QString, PackageTexts>;
