/*
 * Reads colour samples out of a VARIANT, either as a list of pixels or as one mean colour. Both
 * ways lead through ArrayPixels when the sample is an array, and a plain colour is treated as a
 * single pixel. Failure shows as -1 or as an empty list.
 */
#include "chromakey/samplecolor.h"

#include "oleauto/safearray.h"

namespace chromakey {
namespace {

// The array a sample holds, directly or by reference; null for any other sample.
SAFEARRAY* ArrayOf(const VARIANT& sample)
{
    // VT_ARRAY and VT_BYREF are flag bits beside the element type, hence the masks.
    if (sample.vt & VT_ARRAY)
        return (sample.vt & VT_BYREF) ? (sample.pparray ? *sample.pparray : nullptr) : sample.parray;
    return nullptr;
}

// The pixels of a two-dimensional 4-byte array; false for any other shape.
bool ArrayPixels(SAFEARRAY* array, std::vector<std::uint32_t>& pixels)
{
    VARTYPE type = VT_EMPTY;
    if (!array || SafeArrayGetDim(array) != 2 || FAILED(SafeArrayGetVartype(array, &type))
        || (type != VT_I4 && type != VT_UI4))
        return false;
    std::uint64_t count = 1;
    for (std::uint32_t dim = 1; dim <= 2; ++dim) {
        std::int32_t low = 0;
        std::int32_t high = 0;
        if (FAILED(SafeArrayGetLBound(array, dim, &low)) || FAILED(SafeArrayGetUBound(array, dim, &high)) || high < low)
            return false;
        // Bounds are inclusive, so 0 to 9 makes ten. Widening first keeps the difference from
        // overflowing with a very low lower bound.
        count *= std::uint64_t(std::int64_t(high) - low + 1);
    }
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data)))
        return false;
    const auto* elements = static_cast<const std::uint32_t*>(data);
    // The pixels are copied while the array is locked, as the data pointer is good only until the
    // unaccess call.
    pixels.assign(elements, elements + count);
    SafeArrayUnaccessData(array);
    return true;
}

// Divisions round down, so red 255 and red 0 average to 127. The top byte is left out, which keeps
// a real mean from ever being -1.
std::int32_t Mean(const std::vector<std::uint32_t>& pixels)
{
    if (pixels.empty())
        return -1;
    std::uint64_t sums[3] = {};
    for (const std::uint32_t pixel : pixels) {
        for (int c = 0; c < 3; ++c)
            sums[c] += (pixel >> (8 * c)) & 0xFF;
    }
    const std::uint64_t n = pixels.size();
    return std::int32_t(sums[0] / n + 256 * (sums[1] / n) + 65536 * (sums[2] / n));
}

} // namespace

std::int32_t AverageSampleColor(SAFEARRAY* array)
{
    std::vector<std::uint32_t> pixels;
    if (!ArrayPixels(array, pixels))
        return -1;
    return Mean(pixels);
}

std::int32_t SampleColor(const VARIANT& sample)
{
    if (sample.vt & VT_ARRAY)
        return AverageSampleColor(ArrayOf(sample));
    switch (sample.vt) {
    case VT_I4: return sample.lVal;
    // 0xFFFFFFFF turns into -1 here and so counts as no colour.
    case VT_UI4: return std::int32_t(sample.ulVal);
    case VT_I4 | VT_BYREF: return sample.plVal ? *sample.plVal : -1;
    case VT_UI4 | VT_BYREF: return sample.pulVal ? std::int32_t(*sample.pulVal) : -1;
    default: return -1;
    }
}

std::vector<std::uint32_t> SamplePixels(const VARIANT& sample)
{
    std::vector<std::uint32_t> pixels;
    if (sample.vt & VT_ARRAY) {
        // The result can be ignored: ArrayPixels fills the list only after its last check, so a
        // failure leaves it empty.
        ArrayPixels(ArrayOf(sample), pixels);
        return pixels;
    }
    const std::int32_t colour = SampleColor(sample);
    if (colour != -1)
        pixels.push_back(std::uint32_t(colour) & 0xFFFFFF);
    return pixels;
}

} // namespace chromakey
