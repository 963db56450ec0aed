#pragma once

#include "oleauto/variant.h"

#include <QImage>

#include <array>
#include <cstdint>

namespace qyvImage::detail {

// The four curves of a look-up table: 0 the common one, then red, green and blue.
using Curves = std::array<std::array<std::uint8_t, 256>, 4>;

// The curves of a table as ILookupTable::ApplyLut takes it; E_INVALIDARG for any other
// VARIANT, a failing array access as it is.
HRESULT ReadCurves(const VARIANT& table, Curves* curves);

// A copy of pixels (in the engine's layout) through the curves; null when it cannot be allocated.
QImage ApplyCurves(const QImage& pixels, const Curves& curves);

} // namespace qyvImage::detail
