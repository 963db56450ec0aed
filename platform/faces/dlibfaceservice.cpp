/*
 * Finds faces in an image and fits the 68 landmark points to each. CreateDlibFaceService loads the
 * landmark model once, and the service shares it read-only with the capturers it makes, which keep
 * it alive even after the service is gone. A capture turns the image grey, enlarges it when small
 * faces are wanted, runs the detector and then the predictor, and scales the results back to the
 * original image. Each face leaves as a DlibSample, the type the eye estimator expects.
 */
#include "faces/dlibfaceservice.h"

#include "faces/dlibsample.h"
#include "faces/eyeopenness.h"
#include "faces/lbphrecognizer.h"
#include "faces/tiledfacedetector.h"

#include <dlib/image_processing.h>
#include <dlib/opencv/cv_image.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace facesdk {

namespace {

const char* const kPredictorFile = "shape_predictor_68_face_landmarks.dat";

// The detector's window: faces smaller than this are found only in an enlarged image.
constexpr double kDetectorWindow = 80.0;
constexpr double kMaxUpscale = 2.0;

// The detector's confidence c (the SVM's margin: 0 is its own threshold, most faces lie
// between 0 and 3) as a score: 0.6 + c / 5, clipped to 0-1. The default threshold 0.6 is then
// the detector's own, and 0.5 and 0.4 keep the ever fainter faces of margins down to -0.5 and
// -1.
constexpr double kScoreAtZero = 0.6;
constexpr double kScorePerMargin = 0.2;

// Margin 1 gives 0.8 and margin 2 gives 1.0; stronger margins are clipped to the same 1.0.
double ScoreOfMargin(double margin)
{
    return std::clamp(kScoreAtZero + margin * kScorePerMargin, 0.0, 1.0);
}

// The inverse of ScoreOfMargin without the clipping: a threshold of 0.5 becomes margin -0.5, and 0
// becomes -3.
double MarginOfScore(double score)
{
    return (score - kScoreAtZero) / kScorePerMargin;
}

struct Models {
    dlib::shape_predictor predictor;
};

// Settings and detector belong to the single capturer; only the model is shared. Changing a
// parameter affects the later captures of this capturer alone.
class DlibCapturer : public Capturer {
public:
    explicit DlibCapturer(std::shared_ptr<const Models> models)
        : m_models(std::move(models))
    {
    }

    void setParameter(const std::string& name, double value) override
    {
        if (name == "min_size")
            m_minSize = value;
        else if (name == "score_threshold")
            m_scoreThreshold = value;
        else
            throw std::invalid_argument("Unknown capturer parameter " + name);
    }

    std::vector<RawSamplePtr> capture(const RawImage& image) override
    {
        std::vector<RawSamplePtr> samples;
        if (image.width <= 0 || image.height <= 0 || !image.rgb)
            return samples;
        // The matrix below wraps the caller's memory without knowing its length, so a short buffer
        // would be read past its end. The cast comes first so that the product is computed as
        // size_t and not as int.
        if (image.rgb->size() < static_cast<std::size_t>(image.width) * image.height * 3)
            throw std::invalid_argument("The raw image holds fewer pixels than its size");
        // No pixels are copied. cv::Mat takes only a non-const pointer, but this matrix is only
        // read from.
        const cv::Mat rgb(image.height, image.width, CV_8UC3, const_cast<unsigned char*>(image.rgb->data()));
        cv::Mat gray;
        cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
        // A minimum of 50 gives 80 / 50 = 1.6. A minimum of 20 would give 4 and is held to 2,
        // which brings the detector's window down to about 40 original pixels. The inner max keeps
        // a minimum of zero or less from spoiling the division. From 80 up the image keeps its
        // size.
        const double scale = m_minSize < kDetectorWindow ? std::min(kMaxUpscale, kDetectorWindow / std::max(m_minSize, 1.0)) : 1.0;
        if (scale != 1.0)
            cv::resize(gray, gray, cv::Size(), scale, scale, cv::INTER_LINEAR);
        // The view points into gray's pixels, so it must be made after the resize, which gives
        // gray new memory.
        const dlib::cv_image<unsigned char> view(gray);
        const std::vector<dlib::rect_detection> found = m_detector.detect(gray, MarginOfScore(m_scoreThreshold));
        for (const dlib::rect_detection& detection : found) {
            const dlib::rectangle& box = detection.rect;
            // The detector's box is in pixels of the enlarged image: at scale 1.6 a width of 96
            // becomes 60.
            const Rectangle rectangle{static_cast<int>(std::lround(box.left() / scale)),
                                      static_cast<int>(std::lround(box.top() / scale)),
                                      static_cast<int>(std::lround(box.width() / scale)),
                                      static_cast<int>(std::lround(box.height() / scale))};
            // Needed above all for minimums over 80, where the scale stays 1 and the detector
            // still reports smaller faces: with 120 set, a box of 90 is dropped here.
            if (std::min(rectangle.width, rectangle.height) < m_minSize)
                continue;
            // The predictor gets the box as detected, not the scaled rectangle, because it works
            // on the same enlarged view. Its points are scaled back below, without rounding.
            const dlib::full_object_detection parts = m_models->predictor(view, box);
            Shape68 shape;
            for (unsigned long i = 0; i < parts.num_parts() && i < shape.size(); ++i)
                shape[i] = {static_cast<float>(parts.part(i).x() / scale), static_cast<float>(parts.part(i).y() / scale)};
            samples.push_back(std::make_shared<DlibSample>(image, rectangle,
                                                           static_cast<float>(ScoreOfMargin(detection.detection_confidence)), shape));
        }
        return samples;
    }

private:
    std::shared_ptr<const Models> m_models;
    TiledFaceDetector m_detector;
    double m_minSize = kDetectorWindow;
    double m_scoreThreshold = kScoreAtZero;
};

class DlibFaceService : public FaceService {
public:
    explicit DlibFaceService(std::shared_ptr<const Models> models) : m_models(std::move(models)) {}

    CapturerPtr createCapturer() override { return std::make_shared<DlibCapturer>(m_models); }
    // Neither the recogniser nor the estimator is given the landmark model.
    RecognizerPtr createRecognizer() override { return CreateLbphRecognizer(); }
    FaceAttributesEstimatorPtr createFaceAttributesEstimator() override { return CreateEyeOpennessEstimator(); }

private:
    std::shared_ptr<const Models> m_models;
};

} // namespace

std::string DefaultModelFolder()
{
    return "/usr/share/dlib";
}

FaceServicePtr CreateDlibFaceService(const std::string& modelFolder)
{
    const std::filesystem::path folder(modelFolder);
    if (modelFolder.empty() || !folder.is_absolute())
        throw std::runtime_error("The face model folder \"" + modelFolder + "\" is not an absolute path");
    const std::filesystem::path file = folder / kPredictorFile;
    std::ifstream stream(file, std::ios::binary);
    // Tested here so that a missing file is reported with its path, not as a failed
    // deserialisation.
    if (!stream)
        throw std::runtime_error("Cannot open the face landmark model " + file.string());
    auto models = std::make_shared<Models>();
    // A short file ends the reading with dlib's serialization_error, a std::exception.
    dlib::deserialize(models->predictor, stream);
    // A predictor file can hold another number of points. With a 5-point model, capture would fill
    // only the first 5 entries of the shape, while the eye code reads entries 36 to 47.
    if (models->predictor.num_parts() != 68)
        throw std::runtime_error("The face landmark model " + file.string() + " does not give 68 points");
    return std::make_shared<DlibFaceService>(std::move(models));
}

} // namespace facesdk
