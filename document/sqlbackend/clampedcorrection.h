#pragma once

#include "foundation/graphics/colorcorrection.h"

// The correction with each step held in its own range, but only once any step lies outside
// its range; a correction wholly in range comes back as it is.
CColorCorrection ClampedCorrection(CColorCorrection correction);
