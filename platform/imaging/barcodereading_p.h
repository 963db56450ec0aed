#pragma once

#include <QImage>
#include <QString>

namespace qyvImage::detail {

// The text of the first barcode zxing-cpp finds in the pixels (engine layout); empty when it
// finds none.
QString FindBarcodeText(const QImage& pixels);

} // namespace qyvImage::detail
