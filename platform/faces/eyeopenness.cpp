/*
 * Judges each eye open or closed by its height relative to its width, a ratio that does not depend
 * on the size of the face.
 */
#include "faces/eyeopenness.h"

#include "faces/dlibsample.h"

#include <algorithm>
#include <cmath>

namespace facesdk {

namespace {

constexpr double kOpenRatio = 0.12;
constexpr double kSureMargin = 0.06;

double Distance(const Point& a, const Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

EyeStateScore EstimateEye(const Shape68& s, int first)
{
    const double corners = Distance(s[first], s[first + 3]);
    // Coinciding corners would make the ratio divide by zero.
    if (corners <= 0.0)
        return {};
    const double ratio = (Distance(s[first + 1], s[first + 5]) + Distance(s[first + 2], s[first + 4])) / (2.0 * corners);
    // The score tells how sure the state is, not how wide the eye is open. Corners 30 apart and
    // lid distances of 4.5 give 9 / 60 = 0.15: opened, with score 0.5. Exactly 0.12 is opened with
    // score 0.
    const auto score = static_cast<float>(std::min(1.0, std::abs(ratio - kOpenRatio) / kSureMargin));
    return {ratio >= kOpenRatio ? EyeState::Opened : EyeState::Closed, score};
}

class EyeOpennessEstimator : public FaceAttributesEstimator {
public:
    EyesOpenness estimateEyesOpenness(const RawSample& sample) override
    {
        const Shape68& shape = AsDlibSample(sample).shape();
        return {EstimateEye(shape, 36), EstimateEye(shape, 42)};
    }
};

} // namespace

FaceAttributesEstimatorPtr CreateEyeOpennessEstimator()
{
    return std::make_shared<EyeOpennessEstimator>();
}

} // namespace facesdk
