#pragma once

#include "faces/faceservice.h"

#include <string>

namespace facesdk {

// Where the landmark model comes with the system.
std::string DefaultModelFolder();

// The service over dlib and OpenCV: dlib's HOG frontal face detector and the 68-point shape
// predictor "shape_predictor_68_face_landmarks.dat" of the model folder, loaded at once.
// Throws std::runtime_error when the folder is empty or not absolute (a relative folder would
// read models from wherever the program happens to run) or the model cannot be read whole.
FaceServicePtr CreateDlibFaceService(const std::string& modelFolder);

} // namespace facesdk
