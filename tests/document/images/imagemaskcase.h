#pragma once

#include <QSize>

#include <cstdint>

// One case of an image's mask bitmap, for the table each back end runs: whether the image's
// mask is on, whether the image names the mask, the kind asked for (1 the full bitmap) and
// the size of the bitmap that comes back (0 x 0 for none).
struct ImageMaskCase {
    const char* name;
    bool maskOn;
    bool linked;
    std::int32_t kind;
    QSize size;
};
