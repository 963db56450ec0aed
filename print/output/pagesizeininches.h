#pragma once

#include "render/rendercontext.h"

// A page's width and height in inches, held as the back ends measure pages: millimetres and
// twips are converted, every other unit is taken as inches.
struct PageInches {
    float width = 0.0f;
    float height = 0.0f;
};

PageInches PageSizeInInches(const FrameSize& size);
