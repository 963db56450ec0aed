/*
 * Encodes a QImage in memory through GraphicsMagick. The pixels are reduced to 8-bit grey or RGB,
 * packed without row padding, handed to the library with the file type and resolution, and the
 * resulting blob is copied out. Library exceptions end here and become an HRESULT.
 */
#include "imaging/magickwriter_p.h"

#include "imaging/imaginglog.h"

#include <Magick++.h>

#include <QImage>

#include <cmath>
#include <mutex>

namespace qyvImage::detail {

HRESULT EncodeWithMagick(const QImage& pixels, const char* magick, QByteArray* bytes)
{
    // The library keeps process-wide tables that must be set up once, before the first image.
    static std::once_flag started;
    // Concurrent first callers wait here until the set-up has finished.
    std::call_once(started, [] { Magick::InitializeMagick(nullptr); });

    const bool grey = pixels.format() == QImage::Format_Grayscale8;
    // RGB888 stores its bytes in the order red, green, blue, which is what the "RGB" map below
    // tells the library to expect.
    const QImage source = pixels.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (source.isNull())
        return E_OUTOFMEMORY;
    const int components = grey ? 1 : 3;
    // The library takes rows without the padding a QImage may keep at each row's end.
    const qsizetype rowBytes = qsizetype(source.width()) * components;
    // A colour row 5 pixels wide takes 15 bytes here, while QImage aligns its rows to 16.
    QByteArray rows(rowBytes * source.height(), Qt::Uninitialized);
    for (int y = 0; y < source.height(); ++y)
        std::copy_n(reinterpret_cast<const char*>(source.constScanLine(y)), rowBytes, rows.data() + y * rowBytes);
    try {
        Magick::Image image(unsigned(source.width()), unsigned(source.height()), grey ? "I" : "RGB", Magick::CharPixel,
                            rows.constData());
        // A blob has no file name to take the type from, so it must be set before the write.
        image.magick(magick);
        image.depth(8);
        if (grey)
            image.type(Magick::GrayscaleType);
        if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
            image.resolutionUnits(Magick::PixelsPerInchResolution);
            // Rounding matters: 11811 dots per metre × 0.0254 is 299.9994, which truncation would
            // turn into 299 instead of 300.
            image.density(Magick::Geometry(unsigned(std::lround(pixels.dotsPerMeterX() * 0.0254)),
                                           unsigned(std::lround(pixels.dotsPerMeterY() * 0.0254))));
        }
        Magick::Blob blob;
        image.write(&blob);
        *bytes = QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    } catch (const std::exception& error) {
        qCWarning(lcImaging) << "GraphicsMagick could not write" << magick << ":" << error.what();
        return E_FAIL;
    }
    return bytes->isEmpty() ? E_FAIL : S_OK;
}

} // namespace qyvImage::detail
