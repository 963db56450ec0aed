#pragma once

#include "document/images/chromakey.h"
#include "foundation/graphics/colorcorrection.h"
#include "imaging/interfaces.h"
#include "storage/comptr.h"

#include <cstdint>
#include <optional>

// The engine steps that turn a source bitmap into the images the document image cache keeps,
// in the order turn, key, correct.
namespace imageprocessing {

struct ProcessedImages {
    ComPtr<qyvImage::IImage> corrected;
    // None when no key applies.
    ComPtr<qyvImage::IImage> keyed;
};

// Whether the settings leave the source as it is: no correction step, the key off and no turn.
bool ChangesNothing(const CColorCorrection& correction, const ImageChromaKey& chromaKey, std::int32_t rotation);

// The processed images of the source under the settings (rotation in tenths of a degree);
// none when the engine cannot make them (see DocumentImageCache). Other engine failures are
// raised as ComError.
std::optional<ProcessedImages> Process(qyvImage::IImage* source, const CColorCorrection& correction,
                                       const ImageChromaKey& chromaKey, std::int32_t rotation);

// The five simple-key parameters of the settings, in the order the engine takes them.
struct SimpleKeyParameters {
    float hue;
    float hueRange;
    float hueSoftness;
    float first;
    float second;
};
SimpleKeyParameters SimpleKeyOf(const ImageChromaKey& chromaKey);

} // namespace imageprocessing
