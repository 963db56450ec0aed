#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The face library the engine works through: a service made from a model folder makes a
// capturer (faces with their landmarks, head angles and detection scores), a recogniser
// (templates, their comparison and search) and an estimator of the eyes. Only interfaces
// here, so that no caller sees the libraries underneath; failures are std::exception.
namespace facesdk {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Degrees.
struct Angles {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};

// Packed RGB, three bytes a pixel, rows top to bottom without gaps. Shared, so that the faces
// found in it can go on reading it after the capture.
struct RawImage {
    int width = 0;
    int height = 0;
    std::shared_ptr<const std::vector<unsigned char>> rgb;
};

// One face found by a capture.
class RawSample {
public:
    virtual ~RawSample();
    virtual Rectangle getRectangle() const = 0;
    // 21 points: brows (outer, centre, inner end, left brow first), eyes (outer corner,
    // centre, inner corner), the ear-side jaw points, nose (left wing, tip, right wing),
    // mouth (left corner, centre, right corner), chin.
    virtual std::vector<Point> getLandmarks() const = 0;
    virtual Angles getAngles() const = 0;
    // How sure the detector is, 0 to 1.
    virtual float getScore() const = 0;
};
using RawSamplePtr = std::shared_ptr<RawSample>;

class Capturer {
public:
    virtual ~Capturer();
    // "min_size": the smallest face looked for, pixels; "score_threshold": the lowest
    // detection score kept, 0 to 1. Another name throws.
    virtual void setParameter(const std::string& name, double value) = 0;
    virtual std::vector<RawSamplePtr> capture(const RawImage& image) = 0;
};

class Template {
public:
    virtual ~Template();
    virtual void save(std::ostream& stream) const = 0;
};
using TemplatePtr = std::shared_ptr<const Template>;

// Distance: how far apart two templates are; score: how alike, 0 to 1.
struct MatchResult {
    double distance = 0.0;
    double score = 0.0;
};

class TemplatesIndex {
public:
    virtual ~TemplatesIndex();
    virtual std::size_t size() const = 0;
};
using TemplatesIndexPtr = std::shared_ptr<const TemplatesIndex>;

struct SearchResult {
    std::size_t i = 0;
    MatchResult match;
};

class Recognizer {
public:
    virtual ~Recognizer();
    // The sample's template; none when the face gives none.
    virtual TemplatePtr processing(const RawSample& sample) = 0;
    // Throws for bytes that are not a template of this recogniser.
    virtual TemplatePtr loadTemplate(std::istream& stream) = 0;
    virtual MatchResult verifyMatch(const Template& first, const Template& second) = 0;
    virtual TemplatesIndexPtr createIndex(const std::vector<TemplatePtr>& templates) = 0;
    // The k entries nearest the template, nearest first.
    virtual std::vector<SearchResult> search(const Template& query, const TemplatesIndex& index, std::size_t k) = 0;
};
using RecognizerPtr = std::shared_ptr<Recognizer>;

enum class EyeState { NotComputed, Closed, Opened };

struct EyeStateScore {
    EyeState state = EyeState::NotComputed;
    // How sure the estimator is of the state, 0 to 1.
    float score = 0.0f;
};

// The eye on the image's left first.
struct EyesOpenness {
    EyeStateScore left;
    EyeStateScore right;
};

class FaceAttributesEstimator {
public:
    virtual ~FaceAttributesEstimator();
    virtual EyesOpenness estimateEyesOpenness(const RawSample& sample) = 0;
};

using CapturerPtr = std::shared_ptr<Capturer>;
using FaceAttributesEstimatorPtr = std::shared_ptr<FaceAttributesEstimator>;

class FaceService {
public:
    virtual ~FaceService();
    virtual CapturerPtr createCapturer() = 0;
    virtual RecognizerPtr createRecognizer() = 0;
    virtual FaceAttributesEstimatorPtr createFaceAttributesEstimator() = 0;
};
using FaceServicePtr = std::shared_ptr<FaceService>;

} // namespace facesdk
