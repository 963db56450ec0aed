#pragma once

#include "document/images/imagecolorsettings.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

// Pictures of image files as the Qt image reader gives them, at a size of their own.

// The factor that brings a picture of the size to about the budget of pixel bytes (width x
// height x 3); above 1 for a picture smaller than the budget.
double BudgetFactor(const QSize& size, std::uint32_t budget);

// The file's picture with each side times the factor its budget gives, rounded; null for an
// empty path, a file that cannot be read or a size below 1 x 1.
QImage ReadFilePictureWithinBudget(const QString& path, std::uint32_t budget);
// The same at the scale; a scale of 1 reads the file at its own size.
QImage ReadFilePictureAtScale(const QString& path, double scale);
// What reads the file's picture at its own size, turned and flipped as the settings say when
// oriented; it may run on any thread.
std::function<QImage()> FilePictureMaker(const QString& path, const ImageColorSettings& settings, bool oriented);
