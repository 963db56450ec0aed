// Built twice: into the face library for every x86-64 processor, and with AVX2 and FMA into a
// shared library that exports nothing but its factory, so that neither build's copies of
// dlib's, OpenCV's or the standard library's templates ever stand in for the other's.
#include "faces/fhogscan.h"

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/opencv/cv_image.h>

#ifndef BREVANTO_FHOG_SCAN_FACTORY
#error "BREVANTO_FHOG_SCAN_FACTORY names the factory this build of the scan defines"
#endif

namespace facesdk {

namespace {

using Detector = dlib::frontal_face_detector;
using Scanner = Detector::image_scanner_type;

// The detector as dlib ships it, unpacked once: unpacking takes longer than a copy.
const Detector& Prototype()
{
    static const Detector detector = dlib::get_frontal_face_detector();
    return detector;
}

class DlibFhogScan : public FhogScan {
public:
    DlibFhogScan()
        : m_detector(Prototype())
    {
        Scanner scanner;
        scanner.copy_configuration(m_detector.get_scanner());
        for (unsigned long i = 0; i < m_detector.num_detectors(); ++i) {
            m_filters.push_back(scanner.build_fhog_filterbank(m_detector.get_w(i)));
            m_thresholds.push_back(m_detector.get_w(i)(scanner.get_num_dimensions()));
        }
    }

    std::vector<double> thresholds() const override { return m_thresholds; }

    std::vector<ScanHit> detectWhole(const cv::Mat& gray, double adjustThreshold) const override
    {
        // The detector keeps the picture's histograms while it scans: each scan has its own.
        Detector whole(m_detector);
        std::vector<dlib::rect_detection> found;
        whole(dlib::cv_image<unsigned char>(gray), found, adjustThreshold);
        std::vector<ScanHit> hits;
        hits.reserve(found.size());
        for (const dlib::rect_detection& face : found)
            hits.push_back({face.detection_confidence, face.weight_index, face.rect.left(),
                            face.rect.top(), face.rect.right(), face.rect.bottom()});
        return hits;
    }

    std::vector<ScanHit> scanLevel(const cv::Mat& part, double adjustThreshold) const override
    {
        Scanner scanner;
        scanner.copy_configuration(m_detector.get_scanner());
        scanner.set_max_pyramid_levels(1);
        scanner.load(dlib::cv_image<unsigned char>(part));
        std::vector<ScanHit> hits;
        std::vector<std::pair<double, dlib::rectangle>> found;
        for (std::size_t i = 0; i < m_filters.size(); ++i) {
            scanner.detect(m_filters[i], found, m_thresholds[i] + adjustThreshold);
            for (const auto& [score, box] : found)
                hits.push_back({score, static_cast<unsigned long>(i), box.left(), box.top(), box.right(), box.bottom()});
        }
        return hits;
    }

private:
    Detector m_detector;
    std::vector<Scanner::fhog_filterbank> m_filters;
    std::vector<double> m_thresholds;
};

} // namespace

// Seen from outside the shared library, which hides everything else.
[[gnu::visibility("default")]] std::unique_ptr<const FhogScan> BREVANTO_FHOG_SCAN_FACTORY()
{
    return std::make_unique<DlibFhogScan>();
}

} // namespace facesdk
