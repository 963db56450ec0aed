#pragma once

#include <dlib/image_processing/frontal_face_detector.h>
#include <opencv2/core.hpp>

#include <memory>
#include <vector>

namespace facesdk {

class FhogScan;

// dlib's frontal face detector spread over every core, finding exactly what the detector alone
// finds. The detector scans each level of an image pyramid with a window of histogram cells;
// here each level is cut into tiles whose corners lie on the cell grid, each tile with a
// margin wide enough for a window and the cells around it, so that every window position
// sees the histograms the whole level gives it. Each position is taken from the one tile whose
// own part holds its centre, and the positions found go through the detector's own ordering
// and suppression of overlapping boxes.
class TiledFaceDetector {
public:
    // The side of a tile's own part, a multiple of the detector's 8-pixel cells. Each tile
    // scans its margin again, so smaller tiles spread one picture over more cores and cost
    // more work in all: with several pictures detected at once, as a run over many pages
    // does, the cores are busy without small tiles.
    static constexpr int kTileSide = 4096;

    // The build of the scan used: the one for this processor, or one named.
    enum class Instructions { Best, Baseline, Avx2 };

    // Whether this processor runs the scan built for AVX2 and FMA.
    static bool HasAvx2();

    // Avx2 on a processor without them is refused (std::invalid_argument).
    explicit TiledFaceDetector(int tileSide = kTileSide, Instructions instructions = Instructions::Best);
    ~TiledFaceDetector();
    TiledFaceDetector(TiledFaceDetector&&) noexcept;
    TiledFaceDetector& operator=(TiledFaceDetector&&) noexcept;

    // The faces of the grey picture, as dlib's detector gives them with the adjusted threshold.
    std::vector<dlib::rect_detection> detect(const cv::Mat& gray, double adjustThreshold) const;

private:
    using Detector = dlib::frontal_face_detector;

    int m_tileSide;
    // The pyramid's configuration and the suppression of overlapping boxes.
    Detector m_detector;
    std::unique_ptr<const FhogScan> m_scan;
    // The thresholds of the detector's filters.
    std::vector<double> m_thresholds;
};

} // namespace facesdk
