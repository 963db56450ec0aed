#include "imaging/barcodereading_p.h"

// The reader hands its texts out as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace qyvImage::detail {

QString FindBarcodeText(const QImage& pixels)
{
    // The reader works on grey levels; converting once spares it every colour layout.
    const QImage grey = pixels.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return QString();
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return QString();
    return QString::fromStdString(result.text());
}

} // namespace qyvImage::detail
