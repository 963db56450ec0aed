#pragma once

// The largest head angles, in turns, of a face that is kept when faces are stored with an
// image: a face turned as far as a limit or further is dropped. A limit of 0 or less switches
// its test off. The application's options load them at start-up and save them at exit.
// User-interface thread only.
struct FaceCaptureLimits {
    double maxPitch = 1.0 / 9;
    double maxYaw = 1.0 / 12;
    double maxRoll = 5.0 / 72;
};

FaceCaptureLimits& GetFaceCaptureLimits();
