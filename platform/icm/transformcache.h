#pragma once

#include "icm/transform.h"

#include <memory>

namespace icm {

class Profile;

// The transform for drawing from source to target, proofed through proof when it is given,
// made once per (source, target, proof, intents) and then shared; profiles are told apart by
// their bytes, so a profile opened twice finds the same transform. None, logged, when the
// engine cannot link them.
std::shared_ptr<const Transform> DrawingTransform(const Profile& source, const Profile& target, const Profile* proof,
    Intent intent, Intent proofIntent);

} // namespace icm
