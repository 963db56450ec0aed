#pragma once

#include <QRect>

#include <cstdint>

// The crop and scale of an image, its own or in one image view: the crop centre's offsets
// in fractions of the image's size and the cropped area's size relative to the image, with
// an aspect ratio (TrimX:TrimY) that applies while HasTrim is set.
struct ImageCropScale {
    static constexpr double kMinScale = 0.15;
    static constexpr double kMaxScale = 5.0;
    static constexpr double kMaxOffset = 1.5;

    // The identity: no offset, scale 1, no trim.
    ImageCropScale() = default;
    // As the back ends store them: offsets and scale snap to hundredths (halves rounding away
    // from zero) if the snapped values stay in range; otherwise the given values are clamped
    // into range. Trim off.
    ImageCropScale(double cropX, double cropY, double scale);

    // No offset, scale 1 and no trim.
    bool IsIdentity() const;
    // Moves by the offsets and multiplies the scale by the factor, snapped to hundredths as
    // above; false, and nothing changed, when the snapped values leave the range. The trim
    // stays as it is.
    bool Adjust(double dx, double dy, double factor);
    // This record moved by the offsets and its scale multiplied by the factor, each value
    // held at its end of the range when it leaves it, so that a change made to several images
    // at once reaches every one of them; snapped as the stored values are. The trim stays.
    ImageCropScale Compose(double dx, double dy, double factor) const;

    bool operator==(const ImageCropScale& other) const = default;

    double CropX = 0.0;
    double CropY = 0.0;
    double Scale = 1.0;
    bool HasTrim = false;
    std::int32_t TrimX = 1;
    std::int32_t TrimY = 1;

private:
    // Stores the values snapped to hundredths when they stay in range.
    bool StoreSnapped(double cropX, double cropY, double scale);
};

// The rectangle a picture drawn into rect covers once the crop is applied, as the images view
// shows it: moved by the offsets (a positive x to the right, a positive y down), then grown on
// every side by the scale's excess (a scale below 1 shrinks it); pixels cut towards zero.
QRect ApplyCropToRect(const ImageCropScale& crop, const QRect& rect);
