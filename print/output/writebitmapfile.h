#pragma once

#include "foundation/graphics/sharpenvalues.h"
#include "oleauto/variantvalue.h"

#include <QString>

#include <cstdint>

class CBitmapDC;

// Writes the page rendered into the bitmap DC to a file through the imaging engine: mirrored
// when asked, with the DC's resolution, through the LUT (an empty value for none) and the
// sharpening, turned clockwise by rotation quarter turns, then saved in the engine's file type
// code (imaging/interfaces.h). quality is a JPEG quality level (JpegQualityArgumentOfLevel),
// as the print settings and the printer plug-ins give it; only JPEG files use it. The DC gives
// its bitmap up in any case. Raises ComError on failure, naming the engine's interface that
// failed.
void WriteBitmapFile(CBitmapDC& dc, const QString& path, const oleauto::Variant& lut, const SharpenValues& sharpen,
                     std::int32_t fileType, std::int32_t quality, bool mirror, std::int32_t rotation);
