#pragma once

#include "document/images/chromakey.h"
#include "document/images/imagecropscale.h"
#include "foundation/graphics/colorcorrection.h"

// What the job-file back end gives every image it creates; the "Apply to new" commands change
// it for the rest of the run. Never saved.
struct NewImageDefaults {
    ImageCropScale cropScale;
    CColorCorrection colorCorrection;
    ImageChromaKey chromaKey;
};

// The one instance of the process, made on first use. User-interface thread only.
NewImageDefaults& GetNewImageDefaults();
