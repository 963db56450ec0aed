#pragma once

#include "document/groupnames/face.h"
#include "document/images/facecapturelimits.h"

#include <QList>
#include <QRect>

using ImageFaceList = QList<Face>;

// The faces stored with an image, and whether detection never ran on it.
struct StoredImageFaces {
    ImageFaceList faces;
    bool noFaceControls = true;
};

// The faces whose pitch, yaw and roll all stay under the limits that are switched on.
ImageFaceList FilterFacesByAngle(const ImageFaceList& faces, const FaceCaptureLimits& limits);

// New lists whose templates are enciphered or deciphered (EncodeFaceTemplate,
// DecodeFaceTemplate); everything else of each face is copied.
ImageFaceList EncodeFaceTemplates(const ImageFaceList& faces);
ImageFaceList DecodeFaceTemplates(const ImageFaceList& faces);

// The two boxes are one: each value equal within a relative 1e-12, as boxes that went
// through different arithmetic still name the same face.
bool SameFaceBox(const FaceBox& a, const FaceBox& b);

// The faces without those whose capture box (centre and size) is the given one.
ImageFaceList RemoveFaceByRect(const ImageFaceList& faces, const FaceBox& box);

// Faces found in the part of an image (in fractions of the part) in fractions of the whole
// image of the size: boxes rounded to 1e-4, landmarks scaled without rounding.
ImageFaceList MapFacesToImage(const ImageFaceList& faces, const QRect& part, const QSize& imageSize);

// The value rounded to so many decimal places, as face geometry is kept.
double RoundToDecimals(double value, int decimals);
