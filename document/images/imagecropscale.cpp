/*
 * Keeps crop offsets and scale within range and on a grid of hundredths, and applies them to a
 * rectangle. The constructor and Adjust both go through StoreSnapped, which takes all three values
 * or none; after a refusal the constructor clamps, while Adjust leaves the record as it was.
 * Compose clamps before it constructs, so its values pass the range test.
 */
#include "document/images/imagecropscale.h"

#include <algorithm>

namespace {

// Hundredths, halves away from zero; the truncation is what the stored values were made by.
double RoundToHundredths(double value)
{
    const double scaled = value * 100.0;
    // The cast cuts towards zero, so the half carries the value's sign: 0.125 becomes 0.13 and
    // -0.125 becomes -0.13.
    return static_cast<double>(static_cast<std::int64_t>(scaled > 0 ? scaled + 0.5 : scaled - 0.5)) / 100.0;
}

bool IsWithin(double value, double low, double high)
{
    return value >= low && value <= high;
}

} // namespace

bool ImageCropScale::StoreSnapped(double cropX, double cropY, double scale)
{
    const double roundedX = RoundToHundredths(cropX);
    const double roundedY = RoundToHundredths(cropY);
    const double roundedScale = RoundToHundredths(scale);
    // The rounded values are tested, not the given ones: a scale of 0.146 becomes 0.15 and passes.
    if (!IsWithin(roundedScale, kMinScale, kMaxScale) || !IsWithin(roundedX, -kMaxOffset, kMaxOffset)
        || !IsWithin(roundedY, -kMaxOffset, kMaxOffset))
        return false;
    CropX = roundedX;
    CropY = roundedY;
    Scale = roundedScale;
    return true;
}

ImageCropScale::ImageCropScale(double cropX, double cropY, double scale)
{
    if (StoreSnapped(cropX, cropY, scale))
        return;
    // One value out of range leaves the others unrounded too: offset 0.123 with scale 6 is stored
    // as 0.123 and 5.
    CropX = std::clamp(cropX, -kMaxOffset, kMaxOffset);
    CropY = std::clamp(cropY, -kMaxOffset, kMaxOffset);
    Scale = std::clamp(scale, kMinScale, kMaxScale);
}

bool ImageCropScale::IsIdentity() const
{
    return CropX == 0.0 && CropY == 0.0 && Scale == 1.0 && !HasTrim;
}

bool ImageCropScale::Adjust(double dx, double dy, double factor)
{
    return StoreSnapped(CropX + dx, CropY + dy, Scale * factor);
}

ImageCropScale ImageCropScale::Compose(double dx, double dy, double factor) const
{
    ImageCropScale composed(std::clamp(CropX + dx, -kMaxOffset, kMaxOffset),
                            std::clamp(CropY + dy, -kMaxOffset, kMaxOffset),
                            std::clamp(Scale * factor, kMinScale, kMaxScale));
    // The constructor leaves the trim off, so it has to be copied over.
    composed.HasTrim = HasTrim;
    composed.TrimX = TrimX;
    composed.TrimY = TrimY;
    return composed;
}

QRect ApplyCropToRect(const ImageCropScale& crop, const QRect& rect)
{
    const int width = rect.width();
    const int height = rect.height();
    const QRect moved = rect.translated(static_cast<int>(width * crop.CropX), static_cast<int>(height * crop.CropY));
    // Half the growth goes on each side, which keeps the centre. A 200 x 100 rectangle at (10, 10)
    // with CropX 0.25 and scale 1.5 moves to x 60, then grows by 50 and 25 a side to 300 x 150 at
    // (10, -15).
    const int dx = static_cast<int>(width * (crop.Scale - 1.0) * 0.5);
    const int dy = static_cast<int>(height * (crop.Scale - 1.0) * 0.5);
    return QRect(moved.x() - dx, moved.y() - dy, width + 2 * dx, height + 2 * dy);
}
