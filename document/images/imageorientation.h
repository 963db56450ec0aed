#pragma once

#include <QImage>

struct ImageColorSettings;

#include <cstdint>

// An image's quarter turns (1 a quarter to the left, 2 half a turn, 3 a quarter to the
// right) and flips applied to a picture (direction +1: turn, then flip) or taken off it
// (direction -1: the flips undone, then the turn), so that -1 gives back what +1 was given.
QImage ApplyOrientationToQImage(const QImage& image, std::int32_t orientation, bool flipHorizontal, bool flipVertical,
                                std::int32_t direction);

// The same with the turn and flips of the image's colour settings.
QImage ApplyOrientationToQImage(const QImage& image, const ImageColorSettings& settings, std::int32_t direction);
