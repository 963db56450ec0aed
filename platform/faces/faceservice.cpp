/*
 * Defines the interfaces' virtual destructors out of line, so that their vtables and type
 * information are emitted only here.
 */
#include "faces/faceservice.h"

namespace facesdk {

RawSample::~RawSample() = default;
Capturer::~Capturer() = default;
Template::~Template() = default;
TemplatesIndex::~TemplatesIndex() = default;
Recognizer::~Recognizer() = default;
FaceAttributesEstimator::~FaceAttributesEstimator() = default;
FaceService::~FaceService() = default;

} // namespace facesdk
