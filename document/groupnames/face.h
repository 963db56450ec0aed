#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointF>

#include <cstdint>
#include <optional>

// A point nobody has set: both coordinates not-a-number.
QPointF UnsetFacePoint();

// The centre of a feature and its two ends (for an eye its corners).
struct FaceLandmarkTriple {
    QPointF p = UnsetFacePoint();
    QPointF p1 = UnsetFacePoint();
    QPointF p2 = UnsetFacePoint();
};

// Landmarks of one face, 21 points in all: x is the offset from the face box's centre over the
// image width, y the same over the image height. NaN in a coordinate marks the point as unset.
struct FaceLandmarks {
    FaceLandmarkTriple le;  // left eye
    FaceLandmarkTriple re;  // right eye
    FaceLandmarkTriple leb; // left eyebrow
    FaceLandmarkTriple reb; // right eyebrow
    QPointF lel = UnsetFacePoint(); // left ear lobe
    QPointF rel = UnsetFacePoint(); // right ear lobe
    FaceLandmarkTriple n;   // nose
    FaceLandmarkTriple m;   // mouth
    QPointF c = UnsetFacePoint();   // chin
};

// How sure the estimator is that an eye is open (state 1) or closed (0); -1 when it was not
// estimated.
struct EyeEstimate {
    std::int32_t state = -1;
    double score = 0.0;
};

// The one-number column form of an eye estimate: +score open, -score closed, none (NULL)
// when not estimated. Reading gives "not estimated" for none and for exactly 0, so an open
// eye of score 0 does not come back.
std::optional<double> EyeEstimateToNumber(const EyeEstimate& estimate);
EyeEstimate EyeEstimateFromNumber(std::optional<double> number);

// One face found in an image: the template recognition compares, the box, the landmarks,
// the head angles and the eyes. A plain value. The box is in fractions of the image's size:
// its centre (captureX, captureY, y growing downwards) and its size; a width or height of 0
// is no box.
struct Face {
    // The engine's kind of template; 0 with no template.
    std::int32_t templateType = 0;
    // Opaque to everything but the engine that made it.
    QByteArray templateValue;
    double captureX = 0.0;
    double captureY = 0.0;
    double captureCX = 0.0;
    double captureCY = 0.0;
    FaceLandmarks landmarks;
    // Head angles in turns (degrees / 360).
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    EyeEstimate leftEye;
    EyeEstimate rightEye;

    // Key order on output: le, re, leb, reb (eye and brow triples), lel, rel (ear lobes), n, m
    // (nose and mouth triples), c (chin), each point as {"x", "y"}. A triple omits its unset
    // points; single points are always written, NaN and all.
    static QJsonObject toVariantMap(const FaceLandmarks& landmarks);
    // Never fails: a value that is not an object gives 21 unset points, a member that is not
    // an object unset points, a missing or non-numeric "x" or "y" 0.
    static FaceLandmarks fromVariantMap(const QJsonValue& value);
    // All 21 points flattened in declaration order, each triple giving p, p1, p2 in turn, so
    // that one transform can map the lot.
    static QList<QPointF> toPointList(const FaceLandmarks& landmarks);
    // Points past the list's end stay unset; points after the 21st are ignored.
    static FaceLandmarks fromPointList(const QList<QPointF>& points);
};

// A face box in the units of Face's capture members.
struct FaceBox {
    double x = 0.0;
    double y = 0.0;
    double cx = 0.0;
    double cy = 0.0;
};

// The box the landmarks imply: from ear lobe to ear lobe (wider as the head turns less),
// from the chin up past the eyes as far as the head's pitch stretches the chin-to-eye line.
// Unset landmarks give not-a-number values.
FaceBox FaceBoxFromLandmarks(const Face& face);

// Estimated crown: starting at the chin and heading through the point midway between the eyes,
// it lies 2 × (chin-to-eye-midpoint length) / cos(angle) out, angle in turns; unset when that
// cosine is 0. Landmark units.
QPointF FaceHeadTop(const FaceLandmarks& landmarks, double angle);
