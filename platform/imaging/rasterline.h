#pragma once

#include <cstddef>
#include <cstdint>

// A raster line, as the engine hands one to IBitmapProcessRaster::ProcessLine: a 16-bit count
// of pixel bytes (in the machine's byte order) followed by that many bytes, 3 per pixel.
namespace qyvImage {

constexpr std::size_t kRasterLineHeaderBytes = 2;

std::uint16_t RasterLineByteCount(const std::uint8_t* raster);
std::uint8_t* RasterLinePixels(std::uint8_t* raster);
const std::uint8_t* RasterLinePixels(const std::uint8_t* raster);
// Writes the count at the start of a line buffer.
void SetRasterLineByteCount(std::uint8_t* raster, std::uint16_t count);

} // namespace qyvImage
