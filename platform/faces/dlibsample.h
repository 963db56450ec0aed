#pragma once

#include "faces/faceservice.h"

#include <array>

namespace facesdk {

// The 68 points of the landmark model in its own order (jaw 0-16, brows 17-26, nose 27-35,
// eyes 36-47, mouth 48-67), in pixels of the captured image.
using Shape68 = std::array<Point, 68>;

// A face of the dlib capturer: its box, score and shape, and the image it was found in, which
// the recogniser cuts its chip from.
class DlibSample : public RawSample {
public:
    DlibSample(RawImage image, const Rectangle& rectangle, float score, const Shape68& shape);

    Rectangle getRectangle() const override;
    std::vector<Point> getLandmarks() const override;
    Angles getAngles() const override;
    float getScore() const override;

    const RawImage& image() const;
    const Shape68& shape() const;

private:
    RawImage m_image;
    Rectangle m_rectangle;
    float m_score;
    Shape68 m_shape;
    Angles m_angles;
};

// The samples of this service only; throws std::invalid_argument for another kind.
const DlibSample& AsDlibSample(const RawSample& sample);

// The 21 points from the 68. Each SDK point is one model point or the centre of an eye's six:
//   0-2 brow  17, 19, 21     3-5 brow  22, 24, 26
//   6-8 eye   36, 36-41, 39  9-11 eye  42, 42-47, 45
//   12 jaw 1   13-15 nose 31, 30, 35   16 jaw 15
//   17-19 mouth 48, 62, 54   20 chin 8
std::vector<Point> Landmarks21FromShape(const Shape68& shape);

// The centre of the six points of an eye (first 36 or 42).
Point EyeCentre(const Shape68& shape, int first);

// Yaw, pitch and roll in degrees of a generic head fitted to six of the points (nose tip, chin,
// the outer eye corners, the mouth corners) by a camera whose focal length is the image width.
// Zero for a face looking straight at the camera; roll grows as the head leans clockwise on
// the image, and a mirror image turns yaw and roll the other way.
Angles HeadAngles(const Shape68& shape, int width, int height);

} // namespace facesdk
