#pragma once

#include "imaging/processinginterfaces.h"
#include "storage/comptr.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// A stand-in for the imaging engine that records what is asked of its images, so that tests
// can see the order of the steps and make any of them fail. Images are named: a source by
// the test, an image made by the engine by its source's name with "+" appended when it takes
// the copy (so the first copy of "a" is "a+", a copy of that "a++"). Calls are recorded as
// "<name>.<operation>". Images report the size they were given and copies that of their
// source; no pixels are kept.
namespace recordingengine {

struct Script {
    // Every call in order.
    std::vector<std::string> calls;
    // Operations (by name, "Rotate", "Copy", ...) that answer E_FAIL.
    std::set<std::string> failing;
    // Interfaces the engine's images do not offer: "rotate", "lut", "saturation",
    // "profile", "regions".
    std::set<std::string> missing;
    // What making an image answers: S_OK gives an image; with S_OK and noObject no image.
    HRESULT creation = S_OK;
    bool noObject = false;
    // The arguments of the last simple key and of the last turn with a fill colour.
    std::array<float, 5> simpleKey{};
    std::array<int, 3> fill{};
    float turn = 0;
};

// The script of the engine now installed (one per test program).
Script& TheScript();

// Makes this engine the one behind qyvImage::CLSID_Image, with an empty script.
void InstallRecordingEngine();
// Puts the real engine back.
void RestoreRealEngine();

// A source image of the test.
ComPtr<qyvImage::IImage> NewSource(const std::string& name, int width, int height);
// The name of an image of this engine; empty for none.
std::string NameOf(qyvImage::IImage* image);

} // namespace recordingengine
