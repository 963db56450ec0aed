/*
 * Carries one found face and answers questions about it from its 68 points. The head angles are
 * worked out once, on construction, while the 21 landmarks are built anew at each call.
 * AsDlibSample leads from the general sample type back to the full shape.
 */
#include "faces/dlibsample.h"

#include <stdexcept>
#include <utility>

namespace facesdk {

// The angles must use m_image, since image has been moved from by then. This relies on m_image
// being declared before m_angles, as members are initialised in that order.
DlibSample::DlibSample(RawImage image, const Rectangle& rectangle, float score, const Shape68& shape)
    : m_image(std::move(image)), m_rectangle(rectangle), m_score(score), m_shape(shape),
      m_angles(HeadAngles(shape, m_image.width, m_image.height))
{
}

Rectangle DlibSample::getRectangle() const { return m_rectangle; }
std::vector<Point> DlibSample::getLandmarks() const { return Landmarks21FromShape(m_shape); }
Angles DlibSample::getAngles() const { return m_angles; }
float DlibSample::getScore() const { return m_score; }
const RawImage& DlibSample::image() const { return m_image; }
const Shape68& DlibSample::shape() const { return m_shape; }

const DlibSample& AsDlibSample(const RawSample& sample)
{
    // The pointer form of dynamic_cast gives null on a mismatch, where the reference form would
    // throw std::bad_cast.
    if (const auto* own = dynamic_cast<const DlibSample*>(&sample))
        return *own;
    throw std::invalid_argument("The face was not found by this face service");
}

// Reads entries first to first + 5. Six x values of 10, 12, 14, 16, 14 and 12 give 13.
Point EyeCentre(const Shape68& shape, int first)
{
    Point centre;
    for (int i = first; i < first + 6; ++i) {
        centre.x += shape[i].x / 6.0f;
        centre.y += shape[i].y / 6.0f;
    }
    return centre;
}

std::vector<Point> Landmarks21FromShape(const Shape68& s)
{
    // Callers know the points by position, so the order matters: the eye centres land at 7 and 10.
    return {s[17], s[19], s[21], s[22], s[24], s[26],
            s[36], EyeCentre(s, 36), s[39], s[42], EyeCentre(s, 42), s[45],
            s[1],  s[31], s[30], s[35], s[15],
            s[48], s[62], s[54], s[8]};
}

} // namespace facesdk
