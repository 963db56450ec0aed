#include "faces/dlibsample.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <vector>

namespace facesdk {

namespace {

// A generic head in millimetres, x to the image's right, y down, z away from the camera, the
// nose tip at the origin: the points of the model it stands for, in the same order.
const int kModelPoints[] = {30, 8, 36, 45, 48, 54};
const cv::Point3d kHead[] = {{0.0, 0.0, 0.0},       {0.0, 330.0, 65.0},
                             {-225.0, -170.0, 135.0}, {225.0, -170.0, 135.0},
                             {-150.0, 150.0, 125.0},  {150.0, 150.0, 125.0}};

} // namespace

Angles HeadAngles(const Shape68& shape, int width, int height)
{
    std::vector<cv::Point3d> head(std::begin(kHead), std::end(kHead));
    std::vector<cv::Point2d> image;
    for (const int i : kModelPoints)
        image.emplace_back(shape[i].x, shape[i].y);
    const double focal = width;
    const cv::Matx33d camera(focal, 0, width / 2.0, 0, focal, height / 2.0, 0, 0, 1);
    // The head starts in front of the camera, so that the fit does not find the mirror pose
    // behind it.
    cv::Vec3d rotation(0, 0, 0);
    cv::Vec3d translation(0, 0, focal);
    if (!cv::solvePnP(head, image, camera, cv::noArray(), rotation, translation, true))
        return {};
    cv::Matx33d matrix;
    cv::Rodrigues(rotation, matrix);
    cv::Matx33d r;
    cv::Matx33d q;
    // Degrees about x (pitch), y (yaw) and z (roll).
    const cv::Vec3d euler = cv::RQDecomp3x3(matrix, r, q);
    return {static_cast<float>(euler[1]), static_cast<float>(-euler[0]), static_cast<float>(euler[2])};
}

} // namespace facesdk
