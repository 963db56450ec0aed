#pragma once

#include "document/groupnames/face.h"

#include <QString>

#include <cstdint>

// One name place of a group photo as the names editor holds it: the detected face (or a box
// drawn by hand, or none), how it is named and where it stands in the rows. A plain value.
struct GroupNameFace {
    // Naming states.
    static constexpr std::int32_t StatusNone = 0;
    static constexpr std::int32_t StatusRecognized = 1;
    static constexpr std::int32_t StatusMatched = 2;
    static constexpr std::int32_t StatusText = 3;
    static constexpr std::int32_t StatusIgnored = 4;

    GroupNameFace() = default;
    GroupNameFace(std::int32_t row, std::int32_t position);

    // A width or a height of exactly 0 means the place has no box on the photo.
    bool hasBox() const;
    // The subject key the place is named with: the proposed one while recognised, the bound one
    // while matched, none otherwise.
    QString boundKey() const;

    Face face;
    QString id;
    std::int32_t row = -1;      // -1: in no row
    std::int32_t position = -1; // -1: no place in the row
    std::int32_t status = StatusNone;
    QString recognizedKey;
    QString matchedKey;
    QString text;
    QString prefix;
    QString suffix;
};
