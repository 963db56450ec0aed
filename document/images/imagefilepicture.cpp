/*
 * Reads image files through QImageReader, asking it for a scaled picture when the factor is not 1.
 * The two public readers differ only in the factor function they hand to ReadScaled, which calls
 * it once the reader has reported a usable size.
 */
#include "document/images/imagefilepicture.h"

#include "document/images/imageorientation.h"

#include <QImageReader>

#include <cmath>
#include <functional>

namespace {

QImage ReadScaled(const QString& path, const std::function<double(const QSize&)>& factorOf)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1)
        return {};
    const double factor = factorOf(size);
    if (factor != 1.0) {
        reader.setScaledSize(QSize(static_cast<int>(std::lround(size.width() * factor)),
                                   static_cast<int>(std::lround(size.height() * factor))));
    }
    return reader.read();
}

} // namespace

double BudgetFactor(const QSize& size, std::uint32_t budget)
{
    // A 4000 x 3000 picture takes 36,000,000 bytes; a budget of 9,000,000 gives sqrt(0.25) = 0.5,
    // so 2000 x 1500. Starting with 3.0 keeps the product out of int overflow.
    return std::sqrt(static_cast<double>(budget) / (3.0 * size.width() * size.height()));
}

QImage ReadFilePictureWithinBudget(const QString& path, std::uint32_t budget)
{
    return ReadScaled(path, [budget](const QSize& size) { return BudgetFactor(size, budget); });
}

QImage ReadFilePictureAtScale(const QString& path, double scale)
{
    return ReadScaled(path, [scale](const QSize&) { return scale; });
}

std::function<QImage()> FilePictureMaker(const QString& path, const ImageColorSettings& settings, bool oriented)
{
    // Captured by value, so the function can outlive the caller's arguments.
    return [path, settings, oriented] {
        const QImage picture = ReadFilePictureAtScale(path, 1.0);
        return picture.isNull() || !oriented ? picture : ApplyOrientationToQImage(picture, settings, 1);
    };
}
