/*
 * Checks a look-up table handed over as an OLE array, copies it into four curves and runs pictures
 * through them. ReadCurves verifies the shape first, so its copying needs no bounds checks of its
 * own. ApplyCurves works on a detached copy and sends a colour channel through two tables in turn:
 * the common curve, then the one for that channel.
 */
#include "imaging/lookuptable_p.h"

#include <cstring>

namespace qyvImage::detail {
namespace {

constexpr std::uint32_t kLevels = 256;
constexpr std::uint32_t kCurves = 4;

bool HasTableShape(SAFEARRAY* array)
{
    if (!array || SafeArrayGetDim(array) != 2 || SafeArrayGetElemsize(array) != 1)
        return false;
    for (std::uint32_t dimension = 1; dimension <= 2; ++dimension) {
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        if (FAILED(SafeArrayGetLBound(array, dimension, &lower)) || FAILED(SafeArrayGetUBound(array, dimension, &upper)))
            return false;
        // Both bounds are inclusive, so 0 to 255 counts as 256, and so does 1 to 256. The sum is
        // done in 64 bits because extreme bounds would overflow 32.
        const std::int64_t count = std::int64_t(upper) - lower + 1;
        if (count != (dimension == 1 ? kLevels : kCurves))
            return false;
    }
    return true;
}

} // namespace

HRESULT ReadCurves(const VARIANT& table, Curves* curves)
{
    if (table.vt != (VT_ARRAY | VT_UI1) || !HasTableShape(table.parray))
        return E_INVALIDARG;
    void* data = nullptr;
    const HRESULT hr = SafeArrayAccessData(table.parray, &data);
    if (FAILED(hr))
        return hr;
    // The first dimension varies fastest: curve k is the k-th run of 256 bytes.
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::uint32_t k = 0; k < kCurves; ++k)
        std::memcpy((*curves)[k].data(), bytes + k * kLevels, kLevels);
    // Releases the lock SafeArrayAccessData took; nothing between the two calls may return early.
    SafeArrayUnaccessData(table.parray);
    return S_OK;
}

QImage ApplyCurves(const QImage& pixels, const Curves& curves)
{
    // A copy of its own, so that pixels shared with other pictures stay as they are.
    QImage result = pixels.copy();
    if (result.isNull())
        return result;
    const auto& common = curves[0];
    // Grey pixels are one byte with no channels, so curve 0 alone applies to them.
    if (result.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < result.height(); ++y) {
            std::uint8_t* line = result.scanLine(y);
            for (int x = 0; x < result.width(); ++x)
                line[x] = common[line[x]];
        }
        return result;
    }
    for (int y = 0; y < result.height(); ++y) {
        // Anything not grey is read as four-byte QRgb pixels, so a packed 24-bit image must not be
        // passed in.
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            // With common[10] = 20 and curves[1][20] = 35, a red of 10 becomes 35. Alpha passes
            // through unchanged.
            line[x] = qRgba(curves[1][common[qRed(pixel)]], curves[2][common[qGreen(pixel)]],
                            curves[3][common[qBlue(pixel)]], qAlpha(pixel));
        }
    }
    return result;
}

} // namespace qyvImage::detail
