#pragma once

#include <QString>

#include <cstdint>

namespace qyvImage {

// Writes the JPEG file at source again as a JPEG file at target, with the quality argument
// (as SaveToFile takes it for kFormatJpeg) and the resolution in dots per inch, decoding and
// encoding a few rows at a time: only the two compressed files and a band of pixels are ever
// in memory, where loading the picture and saving it holds every pixel at once. The file
// written is the one SaveToFile writes for the picture loaded whole, given that resolution
// and saved at 24 bits.
//
// False, with nothing written, whenever that cannot be promised or done: the source is not
// a JPEG file of YCbCr or grey pixels, it cannot be read, its decoding fails or warns, or
// the target cannot be written. The caller then takes the whole-picture way, which reports
// such troubles as it always has. Any thread.
bool RecodeJpegFile(const QString& source, const QString& target, std::int32_t quality, std::int32_t dotsPerInch);

} // namespace qyvImage
