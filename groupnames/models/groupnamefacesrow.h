#pragma once

#include <QString>

#include <cstdint>

// One row of names of a group photo. The type comes from the stored row and goes back unchanged.
struct GroupNameFacesRow {
    QString title;
    std::int32_t type = 0;
};
