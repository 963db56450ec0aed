/*
 * Reads and writes a line buffer that starts with a 16-bit byte count, with the pixels right
 * behind it.
 */
#include "imaging/rasterline.h"

#include <cstring>

namespace qyvImage {

std::uint16_t RasterLineByteCount(const std::uint8_t* raster)
{
    std::uint16_t count = 0;
    // Copied bytewise, since raster need not be aligned for 16 bits.
    std::memcpy(&count, raster, sizeof count);
    return count;
}

std::uint8_t* RasterLinePixels(std::uint8_t* raster)
{
    return raster + kRasterLineHeaderBytes;
}

const std::uint8_t* RasterLinePixels(const std::uint8_t* raster)
{
    return raster + kRasterLineHeaderBytes;
}

void SetRasterLineByteCount(std::uint8_t* raster, std::uint16_t count)
{
    std::memcpy(raster, &count, sizeof count);
}

} // namespace qyvImage
