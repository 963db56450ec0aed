#pragma once

// Head-angle limits, in turns, for keeping a face when an image's faces are stored: a face at
// or beyond any limit is left out, and a limit <= 0 disables that check. Loaded with the
// application's options at start-up and saved at exit. User-interface thread only.
struct FaceCaptureLimits {
    double maxPitch = 1.0 / 9;
    double maxYaw = 1.0 / 12;
    double maxRoll = 5.0 / 72;
};

FaceCaptureLimits& GetFaceCaptureLimits();
