#pragma once

#include "faces/faceservice.h"

namespace facesdk {

// Eyes from the eye aspect ratio of the landmark model's six points an eye: the two lid
// distances over twice the corner distance. Open eyes lie between 0.15 (narrow eyes, a smile)
// and 0.5, a shut lid at 0.1 and below: open from 0.12; the score grows from 0 at 0.12 to 1 at
// 0.06 or 0.18 and beyond, so a ratio near the threshold is an unsure one.
FaceAttributesEstimatorPtr CreateEyeOpennessEstimator();

} // namespace facesdk
