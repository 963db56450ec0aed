#pragma once

#include <opencv2/core.hpp>

#include <memory>
#include <vector>

namespace facesdk {

// A window position the face detector's scan kept, in the pixels of the picture scanned.
struct ScanHit {
    // The filter's score: from a level's scan with its threshold not yet taken off, from the
    // whole detector the confidence dlib gives, with it taken off.
    double score;
    // The filter that found it.
    unsigned long filter;
    long left;
    long top;
    long right;
    long bottom;
};

// The histogram scan of dlib's frontal face detector: the work that takes nearly all of a
// detection's time. Its source is built once for every x86-64 processor and once more for
// those with AVX2 and FMA, into a library of its own that keeps the second build's copies of
// the library templates to itself; the detector picks one at run time. Only dlib and OpenCV
// values it makes itself cross this interface, so the two builds never share a template.
class FhogScan {
public:
    virtual ~FhogScan() = default;

    // The detector's filters and their thresholds, in the detector's order.
    virtual std::vector<double> thresholds() const = 0;
    // dlib's whole detector over the grey picture, with the adjusted threshold.
    virtual std::vector<ScanHit> detectWhole(const cv::Mat& gray, double adjustThreshold) const = 0;
    // One level's scan of the grey part with every filter, each filter's positions in the
    // detector's scanning order.
    virtual std::vector<ScanHit> scanLevel(const cv::Mat& part, double adjustThreshold) const = 0;
};

// The scan as built for every x86-64 processor.
std::unique_ptr<const FhogScan> MakeBaselineFhogScan();
// The scan as built for processors with AVX2 and FMA; only for those.
std::unique_ptr<const FhogScan> MakeAvx2FhogScan();

} // namespace facesdk
